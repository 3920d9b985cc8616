#pragma once

#include <memory>

#include "app/coding/editor/views/DataHolder.h"
#include "app/foundation/binding/IPlainPropertyNotify.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// The view of one block of the drawn program. While a program plays it follows the runner's active
// blocks: the running blocks (and a running loop's markers, which share its id) keep their normal
// look, all others are dimmed. Kinds with parameters show them through the subclasses.
class Block : public DataHolder {
 public:
  struct LookFields {
    engine::Color defaultColor = engine::Color::White();
    engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
  };
  LookFields look;

  // Shows `newData`: keeps the record, takes the main image (half transparent for a preview) and
  // starts following the runner.
  virtual void Initialize(std::shared_ptr<BlockData> newData);
  // The dimmed look of a block that is not running.
  virtual void ChangeToInctive();
  // The normal look.
  virtual void ChangeToDefault();
  // On "ActiveBlocks": normal look when the runner's active list holds this view's id, else dimmed.
  // NOLINTNEXTLINE(readability-identifier-naming): the handler keeps the name of the event it serves.
  virtual void ProgramPlayer_PropertyChanged(Lumard::Binding::IPlainPropertyNotify* sender,
                                             const Lumard::Binding::PropertyChangedEventArgs& e);

  // The main image, taken at Initialize (absent before it).
  engine::Image* Image() const { return image_.Get(); }

  void CopyEditorFields(const engine::Component& source) override {
    DataHolder::CopyEditorFields(source);
    look = static_cast<const Block&>(source).look;
  }

 protected:
  void OnDestroy() override;
  // Subclasses that listen to their record hear of its changes here.
  // NOLINTNEXTLINE(readability-identifier-naming): as above, for the record's notification.
  virtual void Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify* sender,
                                    const Lumard::Binding::PropertyChangedEventArgs& e);
  // Starts listening to the record (the kinds that show its parameters call it).
  void ListenToData();

 private:
  engine::Ref<engine::Image> image_;
  bool listensToPlayer_ = false;
  bool listensToData_ = false;
};

}  // namespace quor
