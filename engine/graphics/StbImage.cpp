// The implementation of Debian's stb image reader and writer, compiled once for the engine with
// only the PNG and JPEG readers, no file access of its own, and bounded allocations. This file is
// compiled without warnings (see engine/CMakeLists.txt): it is third-party code.
#include <cstddef>
#include <cstdlib>

namespace {

// The largest single allocation the decoder may make. The header check in ImageCodec keeps well-formed
// images far below it; the cap stops a malformed stream (a compression bomb) from asking for more.
constexpr std::size_t kAllocationLimit = std::size_t{768} << 20;

// Allocations come zeroed: the JPEG reader leaves the Huffman tables of ids that a file uses but never
// defines as they were allocated, and zeroed tables decode to an error instead of reading out of bounds.
void* BoundedMalloc(std::size_t size) { return size > kAllocationLimit ? nullptr : std::calloc(1, size); }

void* BoundedRealloc(void* p, std::size_t size) { return size > kAllocationLimit ? nullptr : std::realloc(p, size); }

}  // namespace

#define STBI_MALLOC(size) BoundedMalloc(size)
#define STBI_REALLOC(p, size) BoundedRealloc(p, size)
#define STBI_FREE(p) std::free(p)
// The decoder's internal checks must never abort the program on a malformed file; it reports errors itself.
#define STBI_ASSERT(x) ((void)0)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STBIW_MALLOC(size) std::malloc(size)
#define STBIW_REALLOC(p, size) std::realloc(p, size)
#define STBIW_FREE(p) std::free(p)
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
