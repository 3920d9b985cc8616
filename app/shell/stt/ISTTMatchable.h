#pragma once

#include <optional>
#include <string>

namespace quor {

// Something a spoken phrase can be matched against: the phrase is compared with Name, and a match
// yields Id.
class ISTTMatchable {
 public:
  virtual ~ISTTMatchable() = default;
  // What a match yields.
  virtual std::string Id() const = 0;
  // The text a phrase is compared with; may be absent.
  virtual std::optional<std::string> Name() const = 0;
};

}  // namespace quor
