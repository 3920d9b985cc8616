#pragma once

#include <string>
#include <vector>

#include "app/foundation/permissions/PermissionResult.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace quor {

// One pending permission prompt: the permissions it asked for, the answers that came back so far
// and the completion its callers await. The platform answers a prompt with one callback per
// permission; the prompt decides only once every permission it asked for has been answered, so a
// prompt that grants one permission and refuses another is never taken for a success. A prompt that
// gets no answer for GIVE_UP_AFTER_MS is given up as DENIED (see StartPrompt).
class PermissionPrompt {
 public:
  // How long a prompt may stay unanswered before it is given up, in milliseconds of real time.
  static constexpr int GIVE_UP_AFTER_MS = 30000;

  // Starts a prompt for these permissions (at least one).
  explicit PermissionPrompt(std::vector<std::string> permissions);

  // The task every caller of this prompt awaits; all of them get the same outcome.
  engine::Task<PermissionResult> Task() const { return completion_.Task(); }

  // Records the answer for one permission of the prompt; an answer for a permission it did not ask
  // for, or a second answer for one already answered, is ignored (returns false).
  bool Answer(const std::string& permission, PermissionResult answer);

  // Whether every permission of the prompt has been answered.
  bool Answered() const { return outstanding_.empty(); }

  // The outcome of the answers so far: SUCCESS when every answer granted, PERMANENTLY_DENIED when
  // one refused for good, DENIED otherwise.
  PermissionResult Outcome() const;

  // Completes the callers' task with the outcome. Their continuations run inline, inside this call,
  // so the owner must forget the prompt before calling it.
  void Complete();

  // Completes the callers' task with DENIED and marks the prompt given up, so that answers that still
  // come for it are ignored. The owner must forget the prompt first, as for Complete.
  void GiveUp();
  // Whether the prompt was given up.
  bool GivenUp() const { return givenUp_; }

  // The permissions it asked for, as one text for the log.
  const std::string& Description() const { return description_; }

 private:
  std::vector<std::string> outstanding_;
  bool refused_ = false;
  bool refusedForGood_ = false;
  bool givenUp_ = false;
  std::string description_;
  engine::TaskCompletionSource<PermissionResult> completion_;
};

}  // namespace quor
