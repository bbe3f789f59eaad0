#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace tricklet {

// The channel order of every texture made from the game's own pixels (rasters, texts,
// pictures) on `renderer`. A GPU renderer takes SDL_PIXELFORMAT_ABGR8888, bytes R, G, B, A
// in memory: GL's own order, which a software GL copies as it is, where ARGB8888 goes
// through a converting upload several times slower. The software renderer keeps
// SDL_PIXELFORMAT_ARGB8888, its screen's order, where its blits are fast. Either way alpha
// is the top byte of a pixel's word, so code reading only alpha works on both.
Uint32 textureFormatFor(SDL_Renderer* renderer);

// Whether pixels are made in `format`: SDL_PIXELFORMAT_ARGB8888 or SDL_PIXELFORMAT_ABGR8888.
constexpr bool isTextureFormat(Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888;
}

// An ARGB8888 pixel's word in `format` (one of the two above): red and blue swap places.
constexpr uint32_t inFormat(uint32_t argb, Uint32 format) {
    if (format != SDL_PIXELFORMAT_ABGR8888) return argb;
    return (argb & 0xff00ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
}

}  // namespace tricklet
