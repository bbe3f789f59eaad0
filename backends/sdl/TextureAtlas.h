#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tricklet {

// Small pictures (the rasters of buttons, icons and items, and laid-out texts) kept side by
// side on a few shared textures, the pages, on a GPU renderer. A frame then switches textures
// far less: SDL sends a run of copies of one texture as one draw call, and a software GL
// spends tens of microseconds of the main thread on every draw call, where the copy itself
// costs two. Each picture has a border of its own edge pixels around it, so a copy filtered
// at its edge reads what it would from a texture of its own (clamped at the edge).
// Pages are cut into shelves, rows of pictures of about one height; what a picture leaves
// is used again by the next one that fits there, and a page left empty goes (but one).
class TextureAtlas {
  public:
    struct Place {
        SDL_Texture* texture = nullptr;  // the page
        SDL_Rect rect{0, 0, 0, 0};       // the picture on it, without the border
        explicit operator bool() const { return texture != nullptr; }
    };

    // Pages `side` pixels square, in `format` (a 32-bit one), at most `maxPages` of them.
    TextureAtlas(SDL_Renderer* renderer, Uint32 format, int side = kPageSide,
                 int maxPages = kMaxPages);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Whether a w x h picture is small enough to share a page: at most a quarter of one
    // (a larger one would leave too little room beside it).
    bool takes(int w, int h) const;
    // Whether placing a w x h picture now would first make a page (a texture made: as long
    // as an upload's frame takes).
    bool needsPage(int w, int h) const;
    // Room for a w x h picture; an empty place when it is not one `takes`, or no page has
    // room and no more may be made (the caller gives it a texture of its own), or the
    // renderer cannot make a page.
    Place reserve(int w, int h);
    // Fills rows [from, to) of a reserved picture, with their border, from `rows` (row
    // `from` first, `pitch` pixels apart). Every row is filled before the picture is drawn.
    void fill(const Place& place, int from, int to, const uint32_t* rows, int pitch);
    // The picture's room is free for others (it is not drawn any more).
    void release(const Place& place);

    int pages() const { return static_cast<int>(pages_.size()); }
    size_t bytes() const;
    int side() const { return side_; }

    static constexpr int kPageSide = 512;
    static constexpr int kMaxPages = 6;

  private:
    struct Shelf {
        int y = 0, h = 0;
        std::vector<std::pair<int, int>> free;  // [x0, x1), in order, never touching
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;  // top to bottom
        int top = 0;                 // the rows from here down hold no shelf
        int pictures = 0;
    };
    struct Spot {
        size_t shelf = 0;  // the page's shelves' count: a new shelf
        int x = 0;
        long left = 0;  // of the room it is in, once the picture is there
    };
    // The height of the shelf a picture `h` high (with its border) opens.
    static int shelfHeight(int h);
    // Where on `page` a picture `w` x `h` (with its border) goes on a shelf it has, or, when
    // `openShelf`, on a new one.
    std::optional<Spot> find(const Page& page, int w, int h, bool openShelf) const;
    // The page and spot a picture `w` x `h` (with its border) goes to, when one has room.
    std::optional<std::pair<size_t, Spot>> locate(int w, int h) const;
    Place take(Page& page, const Spot& spot, int w, int h);

    SDL_Renderer* renderer_;
    Uint32 format_;
    int side_, maxPages_;
    std::vector<Page> pages_;
    size_t recent_ = 0;  // the page placed on last: a screen's pictures, asked for one after
                         // another, go on one page, so its copies follow each other there
    std::vector<uint32_t> band_;  // rows with their border, on their way up
};

}  // namespace tricklet
