#pragma once

#include <memory>

#include "app/foundation/permissions/INativePermissionHandler.h"
#include "engine/events/Event.h"

namespace quor {

// The older event-based microphone permission: checks and requests return nothing and report through
// OnPermission. One object per run, made on first use with the handler of its platform (Android is
// the only one this build has).
class NativeMicrophonePermissions {
 public:
  // The object of this run, made on first read.
  static NativeMicrophonePermissions& Instance();

  // Raised with this object and whether "android.permission.RECORD_AUDIO" is granted, once per check or answer.
  engine::Event<NativeMicrophonePermissions*, bool> OnPermission;

  // Reports at once whether the permission is granted.
  void CheckMicrophonePermission();
  // Reports true at once when granted and false at once after a refusal for good; else prompts and
  // reports the answer.
  void RequestMicrophonePermission();

 private:
  NativeMicrophonePermissions();
  void Report(bool granted) { OnPermission.Raise(this, granted); }

  std::shared_ptr<INativePermissionHandler> handler_;
};

}  // namespace quor
