/*
 * Hands a file to the opener program and reports how that program ended. Share starts the child,
 * and AnswerWhenEnded polls it by queueing itself again, so the main thread is not blocked while
 * the opener runs. Without a display, or when the start throws, the NotShared answer is queued too
 * and not given inside Share.
 */
#include "platform/gallery/DesktopShareSheet.h"

#include <memory>

#include "engine/core/Log.h"
#include "platform/MainThread.h"
#include "platform/process/ChildProcess.h"

namespace platform {

namespace {

// Looks at the opener every 50 ms on the main thread until it ended.
void AnswerWhenEnded(std::shared_ptr<ChildProcess> child, std::string opener, IShareSheet::ShareDone done) {
  RunLater(0.05, [child = std::move(child), opener = std::move(opener), done = std::move(done)]() mutable {
    // Each look passes the child, the name and the callback on to the next one, which keeps them
    // alive; moving out of the captures is why the lambda is mutable.
    if (child->IsRunning()) {
      AnswerWhenEnded(std::move(child), std::move(opener), std::move(done));
      return;
    }
    bool ok = child->ExitCode() == 0;
    if (!ok) engine::Log::Warning("[Share] {} ended with code {}.", opener, child->ExitCode().value_or(-1));
    done(ok ? ShareResult::Shared : ShareResult::NotShared, ok ? opener : std::string());
  });
}

}  // namespace

void DesktopShareSheet::Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                              ShareDone done) {
  engine::Log::Info("[Share] {} (subject \"{}\", text \"{}\")", file.string(), subject, text);
  const char* x = environment_("DISPLAY");
  const char* wayland = environment_("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  bool display = (x && *x) || (wayland && *wayland);
  if (!display) {
    engine::Log::Info("[Share] No display to open the file on.");
    RunLater(0, [done = std::move(done)] { done(ShareResult::NotShared, ""); });
    return;
  }
  try {
    AnswerWhenEnded(ChildProcess::Start({opener_, file.string()}), opener_, std::move(done));
  } catch (const std::exception& e) {
    engine::Log::Warning("[Share] Could not open the file: {}", e.what());
    RunLater(0, [done = std::move(done)] { done(ShareResult::NotShared, ""); });
  }
}

}  // namespace platform
