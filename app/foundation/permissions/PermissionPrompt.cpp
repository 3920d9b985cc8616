/*
 * Tallies the answers of one prompt: each answered permission is struck off a list and refusals
 * are kept in two flags, from which the outcome is read when the callers' task completes.
 */
#include "app/foundation/permissions/PermissionPrompt.h"

#include <algorithm>

namespace quor {

PermissionPrompt::PermissionPrompt(std::vector<std::string> permissions) : outstanding_(std::move(permissions)) {
  for (const auto& p : outstanding_) description_ += (description_.empty() ? "" : ", ") + p;
}

bool PermissionPrompt::Answer(const std::string& permission, PermissionResult answer) {
  auto it = std::find(outstanding_.begin(), outstanding_.end(), permission);
  if (it == outstanding_.end()) return false;
  // Only one entry goes, so a permission listed twice needs two answers.
  outstanding_.erase(it);
  if (answer == PermissionResult::DENIED) refused_ = true;
  if (answer == PermissionResult::PERMANENTLY_DENIED) refusedForGood_ = true;
  return true;
}

PermissionResult PermissionPrompt::Outcome() const {
  // The strongest refusal wins whatever the order: DENIED, PERMANENTLY_DENIED and SUCCESS together
  // give PERMANENTLY_DENIED.
  if (refusedForGood_) return PermissionResult::PERMANENTLY_DENIED;
  if (refused_) return PermissionResult::DENIED;
  return PermissionResult::SUCCESS;
}

void PermissionPrompt::Complete() { completion_.TrySetResult(Outcome()); }

void PermissionPrompt::GiveUp() {
  // Set before completing, because callers resume inside TrySetResult.
  givenUp_ = true;
  completion_.TrySetResult(PermissionResult::DENIED);
}

}  // namespace quor
