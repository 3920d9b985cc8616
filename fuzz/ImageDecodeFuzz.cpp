// Feeds arbitrary bytes to the PNG and JPEG reader. A clean rejection is a FormatException; any other
// exception, a crash, a sanitizer report, a hang or runaway memory is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/Exceptions.h"
#include "engine/graphics/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto texture = engine::ImageCodec::Decode(std::span(data, size), "fuzz");
    // What was decoded is a whole texture of the size its header gave.
    if (texture->Pixels().size() != static_cast<std::size_t>(texture->Width()) * texture->Height() * 4) std::abort();
  } catch (const engine::FormatException&) {
  }
  return 0;
}
