#include "platform/desktop/DesktopPlatform.h"

#include "engine/core/Log.h"
#include "engine/input/Keyboard.h"
#include "engine/render/CanvasRenderer.h"
#include "platform/Services.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/locale/DesktopDeviceLocale.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace platform {

DesktopPlatform InstallDesktopPlatform(const DesktopOptions& options) {
  DesktopPlatform out;
  engine::ContextStore& store = engine::RuntimeContext::Current().Store();
  out.screen = std::make_shared<engine::SimulatedScreen>(options.screenWidth, options.screenHeight, 160.0f);
  store.Set<engine::ScreenDriver>(out.screen);
  if (options.window && !SdlWindow::DisplayAvailable()) engine::Log::Info("No display; the app runs without a window.");
  if (options.window && SdlWindow::DisplayAvailable()) {
    // The renderer registers before the window, so each frame is drawn before it is shown.
    engine::CanvasRenderer& renderer = engine::CanvasRenderer::Get();
    out.window = SdlWindow::Open(*out.screen);
    if (out.window) {
      renderer.RequestFrames(true);
      out.window->SetFrameSource([&renderer] {
        const engine::Framebuffer& f = renderer.Output();
        return SdlWindow::Frame{f.Width(), f.Height(), f.Pixels().data(), f.Version()};
      });
    }
  }
  if (out.window) {
    store.Set<engine::PointerSource>(out.window);
    store.Set<engine::KeyboardSource>(out.window);
    // The keyboard samples the window's keys each frame; text fields read it only when it exists.
    engine::Keyboard::Get();
  }
  out.robot = std::make_shared<SimulatedRobot>();
  Services::Register<IBleCentral>(out.robot);
  out.permissions = std::make_shared<ScriptedPermissions>(31, "Desktop simulation / API-31");
  for (const char* p :
       {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT",
        "android.permission.ACCESS_FINE_LOCATION", "android.permission.CAMERA", "android.permission.RECORD_AUDIO"})
    out.permissions->SetGranted(p, true);
  Services::Register<IRuntimePermissions>(out.permissions);
  out.audio = std::make_shared<engine::MixingAudioOutput>(48000, 2);
  store.Set<engine::AudioOutput>(out.audio);
  out.audioDevice = std::make_shared<SdlAudioDevice>(out.audio);
  Services::Register<IDeviceLocale>(std::make_shared<DesktopDeviceLocale>(options.language));
  auto folders = std::make_shared<DesktopAppFolders>();
  Services::Register<IAppFolders>(folders);
  // The preferences live in the data folder too: one place holds everything the app keeps for the user.
  Services::Register<IPreferenceStore>(
      std::make_shared<SqlitePreferenceStore>(folders->DataFolder() / SqlitePreferenceStore::FileName));
  return out;
}

}  // namespace platform
