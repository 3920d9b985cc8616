#pragma once

#include <vector>

#include "app/coding/ProgramData.h"
#include "engine/events/Event.h"

namespace quor {

// Removes one program from the current profile's stored list.
class ProgramDeleter {
 public:
  static constexpr const char* PROGRAM_KEY = "program";

  // The one deleter of the runtime context, made on first use.
  static ProgramDeleter& Instance();

  // Removes the first stored program named like `program` and writes the list back (also when none
  // matched), the others as they were read; raises OnDelete and returns the list as read back. An
  // empty or unreadable list is returned as empty with nothing written and no event; a failure is
  // logged and gives an empty list.
  std::vector<ProgramData> Delete(const ProgramData& program);

  // Raised after every delete that wrote the list.
  engine::Event<> OnDelete;
};

}  // namespace quor
