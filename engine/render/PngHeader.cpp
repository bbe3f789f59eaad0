/*
 * Reads a picture's size by comparing and combining bytes at fixed offsets.
 */
#include "engine/render/PngHeader.h"

#include <algorithm>

namespace tricklet {

bool readPngSize(const uint8_t* b, size_t size, uint32_t& w, uint32_t& h) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t ihdr[4] = {'I', 'H', 'D', 'R'};
    if (size < kPngHeaderBytes || !std::equal(sig, sig + 8, b)) return false;
    if (!std::equal(ihdr, ihdr + 4, b + 12)) return false;
    // Big-endian: bytes 00 00 01 2C give 300. Zero or huge sizes still return true, so the caller
    // judges the range.
    w = (uint32_t{b[16]} << 24) | (uint32_t{b[17]} << 16) | (uint32_t{b[18]} << 8) | b[19];
    h = (uint32_t{b[20]} << 24) | (uint32_t{b[21]} << 16) | (uint32_t{b[22]} << 8) | b[23];
    return true;
}

}  // namespace tricklet
