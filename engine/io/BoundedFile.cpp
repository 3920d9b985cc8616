/*
 * Reads a file in 64 KiB blocks, checking the total after each, so an overlong file costs at most
 * one block beyond the limit.
 */
#include "engine/io/BoundedFile.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "engine/core/Exceptions.h"

namespace engine {

std::string BoundedFile::ReadText(const std::filesystem::path& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::filesystem::filesystem_error("cannot open the file", path,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  std::string text;
  char buffer[65536];
  // The last block usually fails the read but still leaves its bytes in gcount: 70000 bytes arrive
  // as 65536, then 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // A file of exactly limit bytes passes.
    if (text.size() > limit)
      throw FormatException(fmt::format("The file {} is longer than {} bytes.", path.string(), limit));
  }
  if (in.bad())
    throw std::filesystem::filesystem_error("cannot read the file", path, std::make_error_code(std::errc::io_error));
  return text;
}

}  // namespace engine
