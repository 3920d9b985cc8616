#pragma once

#include <string>

#include "app/foundation/binding/IPlainPropertyNotify.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// The bar drawn between a loop's two marker views. While a program plays it keeps its colour when
// the loop is running and dims otherwise.
class LoopBar : public engine::Component {
 public:
  struct Fields {
    engine::Color defaultColor = engine::Color::White();
    engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The inner image, which takes pointer hits only for an empty loop.
    engine::Ref<engine::Image> childImage;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(LoopBar, fields)

  // The loop's id.
  std::string Id;

  // Both set the default colour; the first is the look after a run, the second the normal look.
  void ChangeToDefaultColor();
  void RestoreDefaultColor();
  // The dimmed colour.
  void ChangeToInctiveColor();
  // The bar's own image.
  engine::Image* Image() const { return image_.Get(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  // NOLINTNEXTLINE(readability-identifier-naming): the handler keeps the name of the event it serves.
  void ProgramPlayer_PropertyChanged(Lumard::Binding::IPlainPropertyNotify* sender,
                                     const Lumard::Binding::PropertyChangedEventArgs& e);

  engine::Ref<engine::Image> image_;
  bool listens_ = false;
};

}  // namespace quor
