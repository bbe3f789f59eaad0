#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tricklet {

// A large raster kept as a stack of textures, each a band of its rows. A GPU driver that
// lives in the process (a software GL) clears a new texture's memory page by page, and
// frees it the same way: for a full-screen picture that is milliseconds in one go, for a
// band of a megabyte half of one, so the work spreads over the frames of a fade.
// Every strip of rasters of one width has the same size, so a strip let go by one screen
// serves the next as it is.
// A strip's texture also holds the row just above and just below its own (the raster's edge
// row again at its top and bottom, as a texture's edge repeats when filtered), so a copy
// drawn scaled filters across the seams exactly as it would across one texture.
struct RasterStrip {
    SDL_Texture* texture = nullptr;
    int top = 0;          // the first raster row it stands for
    int rows = 0;         // how many it stands for
    int height = 0;       // its texture's
    bool padded = false;  // texture row k holds raster row top - 1 + k (else top + k)
    // Frames a frame's draws looked at it (`considered`) and found it would show (`shown`):
    // one considered and not shown lies under opaque pictures and is not drawn. A texture of
    // a strip may be let go (null) while the raster's others stay.
    long considered = -1;
    long shown = -1;

    // The raster row its texture row `k` holds, in a raster `h` rows high.
    int sourceRow(int k, int h) const;
    // The texture rows that hold something (those below are never drawn).
    int filledRows() const { return padded ? std::min(height, rows + 2) : rows; }
};

// Where a raster's rows are kept. Flat art (a wall, a sky, the middle of a card) has long
// runs of identical rows: such a run keeps three of them, its first, one drawn stretched
// over its inside and its last, so its textures take a few rows instead of hundreds and
// filtering across its edges reads the same rows it would in the whole raster. A raster's
// spans follow each other from row 0 to its last; none means every row is kept as it is.
struct RowSpan {
    int top = 0;             // the first raster row it stands for
    int rows = 0;            // how many
    int kept = 0;            // the kept row of its first raster row
    bool stretched = false;  // all of its rows are kept row `kept` (else one kept row each)
    // How many rows it keeps, and the kept row of its `k`-th row.
    int keeps() const { return stretched ? 1 : rows; }
    int keptRow(int k) const { return stretched ? kept : kept + k; }
};

// Runs of identical rows shorter than this are kept as they are: each run costs a draw's
// seam, and saves only its length less three rows.
constexpr int kMinRowRun = 16;

// Keeps a raster's rows short as they come, top to bottom, into `kept`: a picture is made
// a band of rows at a time, and its whole never needs to be in memory. `finish` gives the
// spans, or none when no run was worth keeping short (`kept` then holds every row).
class RowKeeper {
  public:
    RowKeeper(int w, std::vector<uint32_t>& kept, int minRun = kMinRowRun);
    void add(const uint32_t* row);
    std::vector<RowSpan> finish();

  private:
    const uint32_t* last() const;
    void keep(const uint32_t* row);
    void closeRun(int end);
    size_t w_;
    std::vector<uint32_t>& kept_;
    int minRun_;
    std::vector<RowSpan> spans_;
    int rows_ = 0;       // raster rows added
    int copyTop_ = 0;    // the first raster row of the span of rows kept one each being made
    int copyKept_ = 0;   // its kept row
    int runTop_ = 0;     // the first raster row of the run of identical rows the last is in
    bool long_ = false;  // that run is long: its inside is one stretched kept row
};
// How many rows the spans keep (`h` when there are none).
int keptRows(std::span<const RowSpan> spans, int h);

// The strips a w x h raster is cut into, of about `stripBytes` each (textures not made yet);
// a single one, the raster's own size, when it is smaller than two strips (or `stripBytes`
// is 0).
std::vector<RasterStrip> planStrips(int w, int h, size_t stripBytes);

// One strip's share of a copy: its texture's `src` drawn to `dst`, turned about `center`
// (from dst's corner), as SDL_RenderCopyExF takes them.
struct StripPiece {
    size_t strip = 0;
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    SDL_FPoint center{0, 0};
};

// Cuts one copy of the raster (`src` in raster pixels to `dst` on the output, turned about
// `center` from dst's corner, mirrored top to bottom when `flipY`) into the strips' pieces;
// the strips hold the rows `spans` keeps (all of them when there are no spans). Put
// together they cover `dst` as the one copy does, and turning each about its own centre
// turns the whole about the same point. A strip's pieces follow each other, so a renderer
// that batches copies from one texture draws them as one.
void cutIntoStrips(std::span<const RasterStrip> strips, std::span<const RowSpan> spans,
                   const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint center, bool flipY,
                   std::vector<StripPiece>& out);

}  // namespace tricklet
