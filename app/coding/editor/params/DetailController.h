#pragma once

#include <memory>
#include <vector>

#include "app/coding/BlockData.h"
#include "app/coding/BlockTypes.h"
#include "app/foundation/binding/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace quor {

// The second host of block panels: shows the panel of a record's kind in front of its siblings and
// hides again when closed. Its object is hidden while no panel is shown.
class DetailController : public Lumard::Binding::Singleton<DetailController> {
 public:
  // A panel template (its root carries a BlockDetail) and the kind of block it shows.
  struct DetailInfo {
    BlockType type = BlockType::NONE;
    engine::Template detail;
  };
  struct Fields {
    std::vector<DetailInfo> details;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    Singleton::CopyEditorFields(source);
    fields = static_cast<const DetailController&>(source).fields;
  }

  // Shows the panel of the record's kind with the record, replacing a panel already shown; a kind
  // without a panel is logged and leaves the host hidden.
  void OpenDetail(std::shared_ptr<BlockData> record);
  // Removes the shown panel and hides the host.
  void CloseDetail();

  // The panel's object while one is shown.
  engine::SceneObject* CurrentDetail() const { return currentDetail_.Get(); }

 protected:
  void SuccessfulAwake() override;

 private:
  engine::Ref<engine::Transform> transform_;
  engine::Ref<engine::SceneObject> currentDetail_;
  bool isOpening_ = false;
  bool isClosing_ = false;
};

}  // namespace quor
