// Feeds arbitrary bytes to the user-action file reader. A clean rejection is a FormatException; any
// other exception, a crash, a sanitizer report, a hang or runaway memory is a finding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/robot/useraction/UserActionFile.h"
#include "engine/core/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    quor::UserAction action = quor::UserActionFile::Read(std::span<const std::uint8_t>(data, size));
    // What was read must write again, since storage rewrites actions it has read.
    (void)quor::UserActionFile::Write(action);
  } catch (const engine::FormatException&) {
  }
  return 0;
}
