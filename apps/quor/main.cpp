/*
 * Parses the command line, builds a runtime context on the desktop platform, loads the first scene
 * of the list and runs frames until the frame limit or the window's quit request ends the loop.
 * Bad arguments return status 2 before the context is created, while --help exits with 0 from
 * inside the parser. The context has to come first, because the platform is installed and the
 * scene loaded with it in place.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Texture.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/SceneManager.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/locale/LocaleName.h"

namespace {

struct Options {
  long frames = -1;  // run until stopped
  platform::DesktopOptions desktop;
  long screenshotFrame = -1;  // write what the window shows after this frame
  std::string screenshotPath;
};

// "WxH" with both sides from 16 to 16384 pixels.
bool ParseSize(const char* text, int& width, int& height) {
  char* end = nullptr;
  // For "1920x1080" the first strtol stops at the x with 1920 and the second reads 1080 up to the
  // terminator; "1920" alone fails the test for x. Numbers too large for long saturate, so the
  // range check refuses them before they are narrowed to int. The outputs are written only when
  // both sides pass.
  long w = std::strtol(text, &end, 10);
  if (!end || *end != 'x') return false;
  long h = std::strtol(end + 1, &end, 10);
  if (!end || *end != '\0' || w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// An option that lacks its value fails the count test in its condition and falls through to the
// unknown argument message. When an option is repeated, the last one wins.
bool ParseOptions(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || n < 0) {
        std::fprintf(stderr, "quor: --frames takes a whole number of frames\n");
        return false;
      }
      out.frames = n;
    } else if (arg == "--screen" && i + 1 < argc) {
      if (!ParseSize(argv[++i], out.desktop.screenWidth, out.desktop.screenHeight)) {
        std::fprintf(stderr, "quor: --screen takes a size such as 1920x1080\n");
        return false;
      }
    } else if (arg == "--language" && i + 1 < argc) {
      out.desktop.language = argv[++i];
      if (!platform::LocaleName::Parse(out.desktop.language)) {
        std::fprintf(stderr, "quor: --language takes a locale name such as it or it_IT.UTF-8\n");
        return false;
      }
    } else if (arg == "--screenshot" && i + 2 < argc) {
      char* end = nullptr;
      long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || n < 0) {
        std::fprintf(stderr, "quor: --screenshot takes a frame number and a PNG path\n");
        return false;
      }
      out.screenshotFrame = n;
      out.screenshotPath = argv[++i];
    } else if (arg == "--no-window") {
      out.desktop.window = false;
    } else if (arg == "--help") {
      std::printf(
          "usage: quor [--frames N] [--screen WIDTHxHEIGHT] [--language LOCALE] [--no-window] [--screenshot FRAME "
          "PATH]\n");
      std::exit(0);
    } else {
      std::fprintf(stderr, "quor: unknown argument %s\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// What the simulated robot made of the frames it received, one line per change.
void PrintRobotState(const platform::SimulatedRobotState& s) {
  std::printf("[simulated robot] wheels left %+d right %+d | servos %.1f %.1f %.1f %.1f (steps %d %d %d %d) | led %d\n",
              s.leftWheel, s.rightWheel, s.servoAngles[0], s.servoAngles[1], s.servoAngles[2], s.servoAngles[3],
              s.servoSteps[0], s.servoSteps[1], s.servoSteps[2], s.servoSteps[3], s.led);
  std::fflush(stdout);
}

// Writes the last frame the renderer drew to a PNG file (for the window tests).
void SaveScreenshot(const std::string& path) {
  engine::CanvasRenderer* renderer = engine::CanvasRenderer::Find();
  if (!renderer || renderer->Output().Width() <= 0) {
    engine::Log::Warning("No frame was drawn; no screenshot is written.");
    return;
  }
  const engine::Framebuffer& f = renderer->Output();
  // An exception while copying or encoding the pixels becomes a warning, so a failed screenshot
  // does not end the run.
  try {
    auto pixels = f.Pixels();
    auto texture =
        engine::Texture::Create(f.Width(), f.Height(), std::vector<std::uint8_t>(pixels.begin(), pixels.end()));
    engine::ImageCodec::SavePng(*texture, path);
    engine::Log::Info("Screenshot written to {}", path);
  } catch (const std::exception& e) {
    engine::Log::Warning("The screenshot cannot be written: {}", e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;

  engine::RuntimeContext context(std::make_unique<engine::SystemClock>());
  platform::DesktopPlatform desktop = platform::InstallDesktopPlatform(options.desktop);
  desktop.robot->onStateChanged = PrintRobotState;
  context.Scenes().SetSceneList(quor::BuildSceneList());
  context.Scenes().LoadNow(0);

  // Frames are paced in real time at the target frame rate.
  auto next = std::chrono::steady_clock::now();
  // Frames count from 0 and a negative limit never ends the loop: --frames 3 runs frames 0, 1 and
  // 2, so --screenshot 3 would then write nothing.
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    context.RunFrame();
    // Taken before the quit test, so a quit requested during this frame still leaves the picture.
    if (frame == options.screenshotFrame) SaveScreenshot(options.screenshotPath);
    if (desktop.window && desktop.window->QuitRequested()) break;
    int rate = engine::Time::TargetFrameRate();
    if (rate > 0) {
      // The period is added to the previous deadline, not to the current time, so sleeping a
      // little too long does not add up; at a rate of 60 it is 16,666,666 ns.
      next += std::chrono::nanoseconds(1'000'000'000LL / rate);
      auto now = std::chrono::steady_clock::now();
      // After a slow frame the schedule restarts from now; otherwise the following frames would
      // run without sleep to catch up.
      if (next < now) next = now;
      std::this_thread::sleep_until(next);
    }
  }
  return 0;
}
