#pragma once

#include "app/foundation/binding/BindableComponentBase.h"

namespace quor {

// The stroke counter of the course being played; the scene's label follows Strokes.
class GolfStokesLeftController : public Lumard::Binding::BindableComponentBase {
 public:
  // Strokes used on the current course.
  int Strokes() const { return strokes_; }
  void Strokes(int value) { SetProperty(strokes_, value, "Strokes"); }
  // Counts one more stroke.
  void AddStroke() { Strokes(strokes_ + 1); }

  ENGINE_DESCRIBED(GolfStokesLeftController)

 private:
  int strokes_ = 0;
};

}  // namespace quor
