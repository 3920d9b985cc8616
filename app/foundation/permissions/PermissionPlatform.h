#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/permissions/PermissionPrompt.h"
#include "app/foundation/permissions/PermissionResult.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "platform/MainThread.h"
#include "platform/Services.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace quor {

// The phone's runtime permissions of the current context; throws InvalidOperationException when
// none is registered.
inline platform::IRuntimePermissions& RuntimePermissions() {
  return platform::Services::Get<platform::IRuntimePermissions>();
}

// Whether this is a development run on the desktop, where no permission is asked and every request
// succeeds.
inline bool IsEditorRun() { return RuntimePermissions().IsEditor(); }

// Starts a prompt for `permissions` and keeps it in the implementation's `slot` while it is pending;
// returns the task its callers await. The prompt gets a callback set of its own, routed to the
// implementation's answer handler (permission, result): granted, denied and denied for good become
// SUCCESS, DENIED and PERMANENTLY_DENIED. The callbacks hold the implementation weakly, so an answer
// that comes after it is gone does nothing.
//
// A prompt that is still pending PermissionPrompt::GIVE_UP_AFTER_MS later (the platform lost it, or
// the user never answered) is given up as DENIED with a warning: otherwise every later request would
// join it and wait for ever. The next request then prompts again, and answers that still come for the
// given-up prompt are ignored, so they cannot decide a later one.
template <class Impl>
engine::Task<PermissionResult> StartPrompt(const std::shared_ptr<Impl>& impl,
                                           std::shared_ptr<PermissionPrompt> Impl::*slot,
                                           std::vector<std::string> permissions,
                                           void (Impl::*onAnswer)(const std::string&, PermissionResult)) {
  auto prompt = std::make_shared<PermissionPrompt>(permissions);
  (*impl).*slot = prompt;
  auto task = prompt->Task();

  std::weak_ptr<Impl> self = impl;
  // The prompt itself is held, not a weak handle: once given up and forgotten by the implementation,
  // it must still be known as given up when a late answer arrives.
  auto route = [self, prompt, onAnswer](PermissionResult answer) {
    return [self, prompt, onAnswer, answer](const std::string& permission) {
      if (prompt->GivenUp()) return;
      if (auto live = self.lock()) ((*live).*onAnswer)(permission, answer);
    };
  };
  platform::IRuntimePermissions::Callbacks callbacks{route(PermissionResult::SUCCESS), route(PermissionResult::DENIED),
                                                     route(PermissionResult::PERMANENTLY_DENIED)};

  std::weak_ptr<PermissionPrompt> pending = prompt;
  platform::RunLater(PermissionPrompt::GIVE_UP_AFTER_MS / 1000.0, [self, slot, pending] {
    auto live = self.lock();
    auto unanswered = pending.lock();
    if (!live || !unanswered || (*live).*slot != unanswered) return;  // answered meanwhile
    engine::Log::Warning(
        "The permission prompt for {} got no answer within {} s; it counts as DENIED and the next request prompts "
        "again.",
        unanswered->Description(), PermissionPrompt::GIVE_UP_AFTER_MS / 1000);
    ((*live).*slot).reset();  // forgotten first: the callers resume inside GiveUp and may ask again
    unanswered->GiveUp();
  });

  RuntimePermissions().RequestUserPermissions(permissions, std::move(callbacks));
  return task;
}

}  // namespace quor
