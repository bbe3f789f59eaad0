#pragma once
#include <cstddef>
#include <cstdint>

namespace tricklet {

// Width and height from a PNG's signature and header chunk, before anything is decoded:
// false when the bytes do not start like a PNG. Pictures from outside are judged by this
// first, so a file claiming a huge size is refused without allocating for it.
bool readPngSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height);

// The bytes needed before readPngSize can answer.
inline constexpr size_t kPngHeaderBytes = 24;

}  // namespace tricklet
