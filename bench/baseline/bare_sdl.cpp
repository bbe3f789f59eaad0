// The yardstick for the start-up and memory rows of the benchmark table: a program that
// does what the game must do before its first picture and nothing more. It links the same
// SDL libraries, opens the same window and sound device, draws a filled screen, one
// picture and one line of text, presents `--frames N` frames (default 1) and quits.
//
//   bare_sdl [--window-size WxH] [--frames N]
//
// The video, render and audio drivers come from SDL's environment variables, as for the
// game. It tells the start-up benchmark of its first present just as the game does, with
// the game's own report (backends/sdl/PresentReport, a few lines that need only the C
// library, built into this program too), so that both are timed the same way.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstring>

#include "backends/sdl/PresentReport.h"

namespace {
// A small picture made in memory, so the baseline reads no file but the font.
const char kSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<circle cx='32' cy='32' r='30' fill='#f08a3c'/></svg>";

struct Args {
    int w = 540, h = 960, frames = 1;
};

Args readArgs(int argc, char** argv) {
    Args a;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--window-size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &a.w, &a.h);
        else if (std::strcmp(argv[i], "--frames") == 0)
            std::sscanf(argv[i + 1], "%d", &a.frames);
    }
    return a;
}

// The accelerated renderer the game asks for first, else the software one.
SDL_Renderer* openRenderer(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The one line of text and the one picture the first frame shows (null when they fail).
SDL_Texture* makeText(SDL_Renderer* renderer, TTF_Font* font) {
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Start", SDL_Color{90, 60, 40, 255});
    SDL_Texture* text = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
    SDL_FreeSurface(s);
    return text;
}

SDL_Texture* makePicture(SDL_Renderer* renderer) {
    SDL_RWops* rw = SDL_RWFromConstMem(kSvg, sizeof kSvg - 1);
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 128, 128);
    SDL_RWclose(rw);
    SDL_Texture* picture = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
    SDL_FreeSurface(s);
    return picture;
}

void drawFrame(SDL_Renderer* renderer, const Args& a, SDL_Texture* picture, SDL_Texture* text) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 190, 226, 240, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect box{a.w / 4, a.h / 2, 128, 128};
    if (picture) SDL_RenderCopy(renderer, picture, nullptr, &box);
    if (text) {
        int tw = 0, th = 0;
        SDL_QueryTexture(text, nullptr, nullptr, &tw, &th);
        const SDL_Rect at{(a.w - tw) / 2, a.h * 3 / 4, tw, th};
        SDL_RenderCopy(renderer, text, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    const Args a = readArgs(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, a.w, a.h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = openRenderer(window);
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    const bool sound = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 48);
    SDL_Texture* text = makeText(renderer, font);
    SDL_Texture* picture = makePicture(renderer);
    for (int f = 0; f < a.frames; ++f) {
        drawFrame(renderer, a, picture, text);
        tricklet::PresentReport::firstPresent();
    }
    SDL_DestroyTexture(text);
    SDL_DestroyTexture(picture);
    if (font) TTF_CloseFont(font);
    if (sound) Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
