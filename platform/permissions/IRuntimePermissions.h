#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The user's answer to a synchronous permission request.
enum class PermissionAnswer { Denied = 0, Granted = 1, AskAgain = 2 };

// The phone's runtime permissions and the facts of its operating system.
class IRuntimePermissions {
 public:
  struct Callbacks {
    std::function<void(const std::string& permission)> granted;
    std::function<void(const std::string& permission)> denied;
    std::function<void(const std::string& permission)> deniedAndDontAskAgain;
  };

  virtual ~IRuntimePermissions() = default;

  // Whether the running build is a development run on the desktop, where nothing is asked.
  virtual bool IsEditor() const = 0;
  virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
  // Asks the user for one permission and returns the answer at once (a modal prompt).
  virtual PermissionAnswer RequestUserPermission(const std::string& permission) = 0;
  // Asks for several permissions in one prompt; one callback per permission answered, later, on the
  // main thread.
  virtual void RequestUserPermissions(const std::vector<std::string>& permissions, Callbacks callbacks) = 0;
  // The platform's API level (the build's SDK number).
  virtual int SdkLevel() const = 0;
  // The operating system's description text, for example "Android OS 12 / API-31 (...)".
  virtual std::string OperatingSystem() const = 0;
};

}  // namespace platform
