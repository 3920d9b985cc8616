#pragma once

#include "app/coding/editor/views/DataHolder.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace quor {

class SpawnersDrawer;

// A palette item: it carries a new record of its kind (a new id per spawner) that a drag into the
// program copies. A dimmed spawner takes no pointer hits and cannot be dragged.
class Spawner : public DataHolder {
 public:
  struct SpawnerFields {
    engine::Color defaultColor = engine::Color::White();
    engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
  };
  SpawnerFields spawner;

  // Takes the image and group, keeps the page and makes the record: a new id and the kind.
  virtual void Initialize(SpawnersDrawer& page);
  // The normal look; the spawner takes pointer hits.
  virtual void ChangeToDefaultColor();
  // Puts a fresh copy of this spawner in its place in the page.
  virtual void CreateSpawner();
  // The dimmed look; the spawner takes no pointer hits.
  void ChangeToInctiveColor();

  void CopyEditorFields(const engine::Component& source) override {
    DataHolder::CopyEditorFields(source);
    spawner = static_cast<const Spawner&>(source).spawner;
  }

 protected:
  void OnDestroy() override;
  SpawnersDrawer* Page() const;

 private:
  engine::Ref<engine::Component> drawer_;
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace quor
