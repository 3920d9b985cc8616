#pragma once

#include <memory>
#include <string>

#include "app/foundation/permissions/INativePermissionHandler.h"

namespace quor {

// The Android handler of the older event-based permission classes, for one permission, with a
// refused-for-good flag of its own.
class AndroidPermissionHandler final : public INativePermissionHandler,
                                       public std::enable_shared_from_this<AndroidPermissionHandler> {
 public:
  // Makes a handler for the permission named `permission`.
  static std::shared_ptr<AndroidPermissionHandler> Create(std::string permission);

  // Reports at once whether the permission is granted.
  void Check(Report report) override;
  // Reports true at once when granted, false at once after a refusal for good; else prompts and
  // reports each answer of the prompt (true for granted).
  void Request(Report report) override;

 private:
  explicit AndroidPermissionHandler(std::string permission) : permission_(std::move(permission)) {}

  std::string permission_;
  bool dontAskAgain_ = false;
};

}  // namespace quor
