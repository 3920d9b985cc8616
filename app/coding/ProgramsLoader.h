#pragma once

#include <string>
#include <vector>

#include "app/coding/ProgramData.h"

namespace quor {

// Reads the current profile's stored programs.
class ProgramsLoader {
 public:
  static constexpr const char* PROGRAM_KEY = "program";

  // The one loader of the runtime context, made on first use.
  static ProgramsLoader& Instance();

  // The stored programs in stored order; none when the key is absent, blank or null, and none after
  // one error line when the text cannot be read (the text itself stays in the store).
  std::vector<ProgramData> Load();
};

}  // namespace quor
