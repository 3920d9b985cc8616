/*
 * Shows the simulated screen in an SDL window and turns window events into engine input.
 * SampleInput empties SDL's queue through Handle, which fills the pointer queue, the key list and
 * the scroll sum; Sample and Drain hand these out afterwards. Draw fits the window to the screen,
 * asks the frame source for a picture and presents it when something has changed. Window and
 * screen coordinates are linked by scale_: a window length is the screen length times scale_.
 */
#include "platform/desktop/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"
#include "engine/ui/SimulatedScreen.h"

namespace platform {
namespace {

// What a window event means for the pause state (see WindowPause).
std::optional<bool> PauseChange(WindowPause& pause, std::uint8_t windowEvent) {
  // Minimizing and focus are passed on separately. Other events give no value, so Handle
  // broadcasts nothing for them.
  switch (windowEvent) {
    case SDL_WINDOWEVENT_MINIMIZED: return pause.Minimized(true);
    case SDL_WINDOWEVENT_RESTORED: return pause.Minimized(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return pause.Focused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return pause.Focused(false);
    default: return std::nullopt;
  }
}

engine::KeyCode KeyOf(SDL_Keycode key) {
  using K = engine::KeyCode;
  // Letters and digits are mapped by distance, which needs both enumerations to list them in
  // sequence: SDLK_c is 2 after SDLK_a and gives A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<K>(static_cast<int>(K::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<K>(static_cast<int>(K::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_BACKSPACE: return K::Backspace;
    case SDLK_DELETE: return K::Delete;
    case SDLK_TAB: return K::Tab;
    case SDLK_RETURN: return K::Return;
    case SDLK_KP_ENTER: return K::KeypadEnter;
    case SDLK_ESCAPE: return K::Escape;
    case SDLK_SPACE: return K::Space;
    case SDLK_LEFT: return K::LeftArrow;
    case SDLK_RIGHT: return K::RightArrow;
    case SDLK_UP: return K::UpArrow;
    case SDLK_DOWN: return K::DownArrow;
    case SDLK_HOME: return K::Home;
    case SDLK_END: return K::End;
    case SDLK_PAGEUP: return K::PageUp;
    case SDLK_PAGEDOWN: return K::PageDown;
    case SDLK_LSHIFT: return K::LeftShift;
    case SDLK_RSHIFT: return K::RightShift;
    case SDLK_LCTRL: return K::LeftControl;
    case SDLK_RCTRL: return K::RightControl;
    case SDLK_LALT: return K::LeftAlt;
    case SDLK_RALT: return K::RightAlt;
    default: return K::None;
  }
}

engine::KeyModifiers ModifiersOf(Uint16 mod) {
  using M = engine::KeyModifiers;
  // The SDL masks cover the left and right keys together, so the side is lost here; KeyOf keeps
  // it.
  M out = M::None;
  if (mod & KMOD_SHIFT) out = out | M::Shift;
  if (mod & KMOD_CTRL) out = out | M::Control;
  if (mod & KMOD_ALT) out = out | M::Alt;
  if (mod & KMOD_GUI) out = out | M::Command;
  return out;
}

bool IsPortrait(engine::ScreenOrientation o) {
  return o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

bool SdlWindow::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wayland && *wayland);
}

// Returns null on failure, after releasing what it had acquired so far; the app then goes on
// without a window.
std::unique_ptr<SdlWindow> SdlWindow::Open(engine::SimulatedScreen& screen) {
  if (!DisplayAvailable()) {
    engine::Log::Info("No display; the app runs without a window.");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Warning(std::string("The window cannot open; the app runs without one: ") + SDL_GetError());
    return nullptr;
  }
  // Scale a tall phone screen down to fit the display, never up.
  float scale = 1;
  SDL_Rect usable{};
  // A tenth of the display stays free. A 1080 x 1920 screen on a usable 1920 x 1080 gives min(1,
  // 1.6, 0.50625), so the window is 547 x 972. If the bounds cannot be read, the scale stays 1.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    scale = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / static_cast<float>(screen.Width()),
                      0.9f * static_cast<float>(usable.h) / static_cast<float>(screen.Height())});
  }
  int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.Width()) * scale)));
  int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.Height()) * scale)));
  SDL_Window* window =
      SDL_CreateWindow("Quor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (!window) {
    engine::Log::Warning(std::string("The window cannot open; the app runs without one: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  // SDL's own choice of renderer comes first; software drawing is the fallback.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    engine::Log::Warning(std::string("The window has no renderer; the app runs without one: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Makes SDL send typed characters as SDL_TEXTINPUT, which Handle turns into key input.
  SDL_StartTextInput();
  return std::unique_ptr<SdlWindow>(new SdlWindow(screen, window, renderer, scale));
}

SdlWindow::SdlWindow(engine::SimulatedScreen& screen, SDL_Window* window, SDL_Renderer* renderer, float scale)
    : screen_(screen), window_(window), renderer_(renderer), scale_(scale) {
  // There is no pointer until the first mouse event says where it is.
  last_.present = false;
  if (auto* ctx = engine::RuntimeContext::TryCurrent()) ctx->AddSystem(*this);
}

SdlWindow::~SdlWindow() {
  // Deregistered first, so the context holds no pointer to a window that is being taken apart. The
  // texture belongs to the renderer and the renderer to the window, which sets the order below.
  if (auto* ctx = engine::RuntimeContext::TryCurrent()) ctx->RemoveSystem(*this);
  SDL_StopTextInput();
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::SampleInput() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

engine::PointerState SdlWindow::ToScreen(int x, int y, bool held) const {
  engine::PointerState s;
  s.present = true;
  s.held = held;
  s.position.x = static_cast<float>(x) / scale_;
  // Window y grows downwards from the top, screen y upwards from the bottom. At scale 0.5 with a
  // height of 1920, window point (100, 200) becomes (200, 1520).
  s.position.y = static_cast<float>(screen_.Height()) - static_cast<float>(y) / scale_;
  return s;
}

void SdlWindow::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      held_ = event.type == SDL_MOUSEBUTTONDOWN;
      // Each press and release is its own sample, so a click shorter than a frame still counts.
      pointerQueue_.push_back(ToScreen(event.button.x, event.button.y, held_));
      break;
    case SDL_MOUSEMOTION:
      // With clicks waiting, a move must queue behind them, or the pointer would jump ahead of its
      // own press. Otherwise only the latest position matters and replaces the last one.
      if (pointerQueue_.empty())
        last_ = ToScreen(event.motion.x, event.motion.y, held_);
      else
        pointerQueue_.push_back(ToScreen(event.motion.x, event.motion.y, held_));
      break;
    case SDL_MOUSEWHEEL: {
      // Turning the wheel away from the user moves the content up, as on a phone's swipe.
      float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // Several wheel events add up until Sample takes the sum.
      scroll_.x += event.wheel.preciseX * flip * kPixelsPerWheelNotch;
      scroll_.y += event.wheel.preciseY * flip * kPixelsPerWheelNotch;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& key = event.key.keysym;
      bool down = event.type == SDL_KEYDOWN;
      if (down && key.sym == SDLK_F2) {
        Rotate();
        break;
      }
      // Letters, digits and the space bar have codes too, so typing one gives a key event here
      // besides its text input.
      engine::KeyCode code = KeyOf(key.sym);
      if (code == engine::KeyCode::None) break;  // printable keys arrive as text input
      engine::KeyModifiers mods = ModifiersOf(key.mod);
      keys_.push_back(down ? engine::KeyboardEvent::Down(code, mods) : engine::KeyboardEvent::Up(code, mods));
      break;
    }
    case SDL_TEXTINPUT: keys_.push_back(engine::KeyboardEvent::Input(event.text.text)); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The user's resizing is carried back to the screen by dividing by the scale, with at
        // least one pixel per side.
        int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(event.window.data1) / scale_)));
        int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(event.window.data2) / scale_)));
        if (w != screen_.Width() || h != screen_.Height()) screen_.Resize(w, h);
        redraw_ = true;
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        redraw_ = true;
      } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
        // While the button is held the pointer stays present, so a drag across the edge is not cut
        // off.
        if (!held_) last_.present = false;
      } else if (std::optional<bool> paused = PauseChange(pause_, event.window.event)) {
        engine::CurrentWorld().BroadcastAppPause(*paused);
      }
      break;
    default: break;
  }
}

void SdlWindow::Rotate() {
  using O = engine::ScreenOrientation;
  // Either portrait orientation turns to LandscapeLeft, anything else to Portrait. Only the screen
  // changes here; Draw adapts the window.
  screen_.RotateDevice(IsPortrait(screen_.DeviceOrientation()) ? O::LandscapeLeft : O::Portrait);
}

engine::PointerState SdlWindow::Sample() {
  // One queued sample goes out per call, so a press and release from the same frame are seen in
  // two successive calls. With the queue empty, the last state is repeated.
  if (!pointerQueue_.empty()) {
    last_ = pointerQueue_.front();
    pointerQueue_.pop_front();
  }
  engine::PointerState out = last_;
  out.scrollDelta = scroll_;
  // Scrolling is a movement and not a state, so it is handed out once.
  scroll_ = {};
  return out;
}

std::vector<engine::KeyboardEvent> SdlWindow::Drain() {
  std::vector<engine::KeyboardEvent> out;
  // The swap leaves keys_ empty, so no event is delivered twice.
  out.swap(keys_);
  return out;
}

void SdlWindow::Draw() {
  // The window follows the screen when it turns (a rotated device swaps width and height).
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  int wantW = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen_.Width()) * scale_)));
  int wantH = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen_.Height()) * scale_)));
  // A difference of one pixel passes as rounding and does not resize the window again.
  if (std::abs(w - wantW) > 1 || std::abs(h - wantH) > 1) {
    SDL_SetWindowSize(window_, wantW, wantH);
    redraw_ = true;
  }
  Frame frame = frames_ ? frames_() : Frame{};
  // An unchanged picture is not presented again unless a resize or an uncovered window asked for
  // it.
  if (!redraw_ && frame.version == shownVersion_) return;
  if (frame.rgba && frame.width > 0 && frame.height > 0) {
    // The texture is kept while the frame size stays the same; only its pixels are replaced.
    if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
      textureWidth_ = frame.width;
      textureHeight_ = frame.height;
    }
    // The last argument is the length of a row in bytes, four per RGBA pixel.
    if (texture_) SDL_UpdateTexture(texture_, nullptr, frame.rgba, frame.width * 4);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Null rectangles stretch the whole picture over the whole window. Without pixels the window
  // stays black.
  if (texture_ && frame.rgba) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  shownVersion_ = frame.version;
  redraw_ = false;
  ++presented_;
}

}  // namespace platform
