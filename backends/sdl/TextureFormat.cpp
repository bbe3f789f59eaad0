/*
 * Only a renderer that is not software and lists ABGR8888 gets that format; no renderer or a
 * failed query means ARGB8888.
 */
#include "backends/sdl/TextureFormat.h"

#include <algorithm>

namespace tricklet {

Uint32 textureFormatFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE))
        return SDL_PIXELFORMAT_ARGB8888;
    const Uint32* formats = info.texture_formats;
    // SDL's array holds 16 entries, so the search stops there.
    const Uint32* end = formats + std::min<Uint32>(info.num_texture_formats, 16);
    return std::find(formats, end, SDL_PIXELFORMAT_ABGR8888) != end ? SDL_PIXELFORMAT_ABGR8888
                                                                    : SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace tricklet
