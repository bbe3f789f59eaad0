#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/RasterStrips.h"
#include "backends/sdl/TextureFormat.h"
#include "engine/cache/DiskCache.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace tricklet {

// One SVG rasterised at one size, in the channel order its textures take (TextureFormat.h),
// with what drawing wants to know of it.
struct RasterImage {
    int w = 0, h = 0;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;  // or SDL_PIXELFORMAT_ABGR8888
    // The rows `spans` keeps (every row, when there are no spans), top to bottom.
    std::vector<uint32_t> pixels;
    std::vector<RowSpan> spans;
    bool opaque = false;           // every pixel fully covered
    SDL_Rect visible{0, 0, 0, 0};  // the part that is not fully transparent
    // Raster rows [opaqueTop, opaqueBottom) are fully opaque: the longest such run.
    int opaqueTop = 0, opaqueBottom = 0;
    bool ok() const { return w > 0 && h > 0; }
    int rowsKept() const { return keptRows(spans, h); }
    size_t bytes() const {
        return static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(rowsKept(), 0)) *
               4;
    }
};

// Works out the picture's longest run of fully opaque rows (opaqueTop, opaqueBottom).
void findOpaqueRows(RasterImage& img);

// Rasterises `svg` to exactly `w` x `h` pixels (stretched to that shape) in `format`
// (isTextureFormat), its long runs of identical rows kept short (RowKeeper). Thread-safe:
// SDL2_image's SVG loader keeps no state between calls. Fails with SDL's reason.
Result<RasterImage> rasteriseSvg(const std::string& svg, Vec2 native, int w, int h,
                                 Uint32 format = SDL_PIXELFORMAT_ARGB8888);

// Gives the whole pages within the first `bytes` of a buffer back to the system before the
// buffer itself is freed, for a large picture used up a band at a time (converted, or
// uploaded): those pages read as zeros afterwards, so nothing may read them again. Large
// buffers are mappings of their own (see RasterPool's constructor), so this is what freeing
// them does, only sooner.
void releasePages(void* buffer, size_t bytes);

// The worker threads that rasterise sprites, so the main thread only turns finished
// pictures into textures. Each job first asks the disk cache (keyed by the SVG's text and
// the raster size) and writes what it had to rasterise there for the next run.
// The pictures being made and those made but not yet taken are held within a memory
// budget: a worker waits for room before it starts a large picture, so a screen asking
// for several full-screen backgrounds at once does not hold them all in memory at the same
// moment. A picture larger than the budget is made alone.
class RasterPool {
  public:
    struct Job {
        uint64_t ticket = 0;
        std::shared_ptr<const std::string> svg;
        Vec2 native;
        int w = 0, h = 0;
        bool keepShort = false;  // the picture's runs of rows kept short (RowKeeper)
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;  // of its pixels (isTextureFormat)
    };
    struct Done {
        uint64_t ticket = 0;
        RasterImage image;
        bool rasterised = false;  // made now, not read from the disk cache
        std::string error;
    };

    // `threads` 0 picks from the machine's cores.
    explicit RasterPool(DiskCache disk = {}, int threads = 0, size_t budgetBytes = kBudgetBytes);
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    // A picture in another `format` than isTextureFormat's two fails, saying so.
    uint64_t submit(std::shared_ptr<const std::string> svg, Vec2 native, int w, int h,
                    bool keepShort = false, Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    // Finished jobs, oldest first, at most `room` bytes of pixels of them (at least one);
    // `wait` takes every job, waiting until none is queued or running.
    std::vector<Done> take(bool wait, size_t room = SIZE_MAX);
    size_t pending() const;
    // Frees a taken picture's pixels on the pool's chores thread: giving a large buffer back
    // to the system costs the thread that frees it a millisecond or two.
    void dispose(std::vector<uint32_t> pixels);
    // Gives back the whole pages within the first `bytes` of a taken picture's pixels
    // (releasePages) on the chores thread: each time costs the thread that does it a flush
    // of every thread's address cache. Releases and disposals are done there in the order
    // they are asked for, so a release always comes before its buffer is freed: a buffer
    // must only be freed through dispose() once released.
    void release(void* buffer, size_t bytes);
    const DiskCache& disk() const { return disk_; }

    // The disk cache's key for a raster in `format` (the two formats' entries are apart).
    static std::string keyOf(const std::string& svg, int w, int h,
                             Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    // Pixels being made or made and not taken, at most: a full-screen picture at
    // 1080x1920 and a few small ones beside it. Finished pictures wait here for the slower
    // upload, so more room would only hold more of them.
    static constexpr size_t kBudgetBytes = 9u << 20;
    // A picture's pixels: what a job holds while it runs too (the rasteriser's surface is
    // given back as the picture is converted from it).
    static size_t bytesOf(int w, int h) {
        return static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4;
    }

  private:
    void work();
    Done run(const Job& job) const;
    void doChores();

    DiskCache disk_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_, room_, choresWake_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    // Pixels to free and pages to give back, in the order asked for, by a thread of their
    // own: one at a time keeps their order, and the workers' pictures do not hold them up.
    struct Chore {
        std::vector<uint32_t> pixels;  // freed; or else
        void* buffer = nullptr;        // the first `bytes` of it given back
        size_t bytes = 0;
    };
    std::vector<Chore> chores_;
    size_t running_ = 0;
    size_t budget_;
    size_t held_ = 0;  // bytes of the jobs running and of `done_`
    uint64_t next_ = 1;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    std::thread chorer_;  // doChores
};

}  // namespace tricklet
