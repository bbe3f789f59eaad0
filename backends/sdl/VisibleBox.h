#pragma once
#include <SDL2/SDL.h>

namespace tricklet {

// The smallest rectangle holding every pixel that is not fully transparent, of ARGB8888
// pixels `w` x `h` with `pitch` bytes a row; {0, 0, 0, 0} when nothing shows. A fully
// transparent pixel blended changes nothing, so copying only this part of a picture gives
// the same screen for less blending.
SDL_Rect visibleBox(const void* pixels, int w, int h, int pitch);

}  // namespace tricklet
