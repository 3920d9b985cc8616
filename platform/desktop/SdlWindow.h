#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/KeyboardSource.h"
#include "engine/ui/PointerSource.h"
#include "platform/desktop/WindowPause.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {
class SimulatedScreen;
}

namespace platform {

// The desktop window: it shows the renderer's framebuffer, scaled to fit the display, and turns the
// window system's input into the engine's. The mouse is the primary pointer, the wheel scrolls, the
// keyboard reaches the keyboard model (the focused widget; Escape is the back key), resizing the window resizes the
// screen, and F2 turns the simulated device between portrait and landscape. Minimising the window or
// moving the focus away pauses the app (the scene's components hear of it, as on a phone sent to the
// background) and coming back resumes it. Closing the window asks the app to quit; the app then ends
// its frame loop and tears down normally.
//
// It is a frame system: it reads the window's events in phase 1 and presents in phase 7, after the
// renderer (which must be registered before it) has drawn.
class SdlWindow : public engine::FrameSystem, public engine::PointerSource, public engine::KeyboardSource {
 public:
  struct Frame {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;  // premultiplied RGBA8, rows from the top, width * 4 bytes each
    std::uint64_t version = 0;           // changes whenever the pixels change
  };
  using FrameSource = std::function<Frame()>;
  // Screen pixels of content movement per notch of the mouse wheel.
  static constexpr float kPixelsPerWheelNotch = 40;

  // Opens a window titled "Quor" for `screen` (its size in screen pixels, scaled down to fit the
  // display), or returns null with a log line when there is no display.
  static std::unique_ptr<SdlWindow> Open(engine::SimulatedScreen& screen);
  // Whether the environment names a display (X11 or Wayland) to open a window on.
  static bool DisplayAvailable();
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Where the pixels to show come from (the renderer's framebuffer).
  void SetFrameSource(FrameSource source) { frames_ = std::move(source); }
  // Whether the user closed the window.
  bool QuitRequested() const { return quit_; }
  // How many frames were shown, for tests.
  std::uint64_t PresentedFrames() const { return presented_; }

  void SampleInput() override;
  void Draw() override;
  engine::PointerState Sample() override;
  std::vector<engine::KeyboardEvent> Drain() override;

 private:
  SdlWindow(engine::SimulatedScreen& screen, SDL_Window* window, SDL_Renderer* renderer, float scale);
  void Handle(const SDL_Event& event);
  // A window point in the screen's pixels (origin lower left, y up).
  engine::PointerState ToScreen(int x, int y, bool held) const;
  void Rotate();

  engine::SimulatedScreen& screen_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  float scale_;  // window pixels per screen pixel
  FrameSource frames_;
  std::uint64_t shownVersion_ = 0;
  bool redraw_ = true;  // the window needs the frame again (first frame, exposed, resized)
  std::uint64_t presented_ = 0;
  bool quit_ = false;
  bool held_ = false;
  engine::PointerState last_;
  std::deque<engine::PointerState> pointerQueue_;
  engine::Vector2 scroll_;  // wheel movement since the last sample
  std::vector<engine::KeyboardEvent> keys_;
  WindowPause pause_;
};

}  // namespace platform
