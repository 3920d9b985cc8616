#pragma once

#include <functional>

namespace quor {

// The platform half of the older event-based permission classes: it checks or asks for one
// permission and reports whether it is granted through `report`.
class INativePermissionHandler {
 public:
  using Report = std::function<void(bool granted)>;

  virtual ~INativePermissionHandler() = default;

  // Reports whether the permission is granted.
  virtual void Check(Report report) = 0;
  // Reports at once when the answer is known without a prompt, else once the prompt is answered.
  virtual void Request(Report report) = 0;
};

}  // namespace quor
