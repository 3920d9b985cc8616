#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/robot/useraction/UserAction.h"

namespace quor {

// The user-action file: one MS-NRBF message holding the UserAction graph, with the class names,
// member names, member order and member types that other copies of the app read and write.
class UserActionFile {
 public:
  // The extension of action files; the file name is the action's Id.
  static constexpr std::string_view Extension = ".quor";
  // The library our writer names for the app's own classes; readers accept any.
  static constexpr std::string_view LibraryName = "Quor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  // The longest file written or read: about 85 minutes of recording at 30 samples per second in
  // every list. Reading one takes memory of about four times its size.
  static constexpr std::size_t MaxBytes = std::size_t{64} << 20;

  // The message for an action. Throws ArgumentException, before anything is produced, when the id or
  // name is not UTF-8 or a sample has no vector, and when the message would be longer than MaxBytes
  // (so every file written can be read back).
  static std::vector<std::uint8_t> Write(const UserAction& action);
  // The action a message holds. Throws engine::FormatException for a message longer than MaxBytes or
  // one that is malformed, holds no object ("UserAction was null"), holds another class at its root, or breaks the
  // layout of any object it reaches.
  static UserAction Read(std::span<const std::uint8_t> bytes);
};

}  // namespace quor
