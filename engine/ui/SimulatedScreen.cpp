/*
 * Models a screen whose orientation follows a request or the held device after a countdown of
 * frames. Each change to the request, the device or the allowed rotations goes through Schedule,
 * which compares Target with the current orientation and starts, keeps or cancels the countdown.
 * SampleInput counts it down and performs the turn.
 */
#include "engine/ui/SimulatedScreen.h"

#include <utility>

#include "engine/core/RuntimeContext.h"

namespace engine {

namespace {
bool IsPortraitFamily(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
}  // namespace

SimulatedScreen::SimulatedScreen(int width, int height, float dpi)
    : context_(RuntimeContext::TryCurrent()),
      width_(width),
      height_(height),
      dpi_(dpi),
      current_(width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait),
      device_(current_) {
  if (context_) context_->AddSystem(*this);
}

SimulatedScreen::~SimulatedScreen() {
  // Uses the pointer stored at construction, so the context must outlive the screen.
  if (context_) context_->RemoveSystem(*this);
}

void SimulatedScreen::RequestOrientation(ScreenOrientation orientation) {
  requested_ = orientation;
  Schedule();
}

bool SimulatedScreen::AutorotateAllowed(ScreenOrientation orientation) const {
  int i = static_cast<int>(orientation);
  return i >= 0 && i < 4 && allowed_[i];
}

void SimulatedScreen::AllowAutorotate(ScreenOrientation orientation, bool allowed) {
  int i = static_cast<int>(orientation);
  if (i < 0 || i >= 4) return;
  allowed_[i] = allowed;
  Schedule();
}

void SimulatedScreen::RotateDevice(ScreenOrientation orientation) {
  if (orientation == ScreenOrientation::AutoRotation) return;
  device_ = orientation;
  Schedule();
}

void SimulatedScreen::Resize(int width, int height) {
  width_ = width;
  height_ = height;
}

ScreenOrientation SimulatedScreen::Target() const {
  // An explicit request ignores the allowed flags; they matter only under AutoRotation, where a
  // forbidden device orientation leaves the screen as it is.
  if (requested_ != ScreenOrientation::AutoRotation) return requested_;
  return AutorotateAllowed(device_) ? device_ : current_;
}

void SimulatedScreen::Schedule() {
  if (Target() == current_) {
    framesLeft_ = -1;
    return;
  }
  if (turnDelay_ == 0) {
    Turn(Target());
    return;
  }
  // A turn already pending keeps its countdown, so repeated requests do not postpone it.
  if (framesLeft_ < 0) framesLeft_ = turnDelay_;
}

void SimulatedScreen::SampleInput() {
  if (framesLeft_ < 0) return;
  // With a delay of 2 the first call leaves 1 and returns, and the second reaches 0 and turns.
  if (--framesLeft_ > 0) return;
  framesLeft_ = -1;
  // The target may have changed while the turn was pending; the screen goes where it points now.
  if (Target() != current_) Turn(Target());
}

void SimulatedScreen::Turn(ScreenOrientation to) {
  // Portrait 1080 x 1920 becomes 1920 x 1080 in landscape; a half turn within one family keeps the
  // size but still counts as a turn.
  if (IsPortraitFamily(to) != IsPortraitFamily(current_)) std::swap(width_, height_);
  current_ = to;
  ++turns_;
}

}  // namespace engine
