#pragma once

#include <memory>

#include "app/coding/ProgramData.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// One stored program in the load popup's list: its name, a tap that selects it, and a delete
// button that only the selected item shows.
class ProgramItem : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::Image> background;
    engine::Ref<engine::RichTextLabel> indexText;
    engine::Ref<engine::RichTextLabel> nameText;
    engine::Ref<engine::SceneObject> deleteButton;
    engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color activeColor = engine::Color::White();
    std::shared_ptr<engine::Sprite> inactiveSprite;
    std::shared_ptr<engine::Sprite> activeSprite;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(ProgramItem, fields)

  engine::Event<ProgramItem*> onProgramTap;
  engine::Event<> onProgramDelete;

  // Shows the program's name (as written, never as markup) with the delete button hidden.
  void Initialize(const ProgramData& data);
  // Raises onProgramTap with this item.
  void OnTapped() { onProgramTap.Raise(this); }
  // Raises onProgramDelete.
  void DeleteProgram() { onProgramDelete.Raise(); }
  // The selected look (texts, picture, delete button) or the plain one.
  void ChangeActive(bool isActive);

  const ProgramData& Data() const { return data_; }
  bool IsActive() const { return active_; }

 protected:
  void OnDestroy() override;

 private:
  ProgramData data_;
  bool active_ = false;
};

}  // namespace quor
