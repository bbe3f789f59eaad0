#pragma once
#include <SDL2/SDL.h>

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

#include "engine/cache/DiskCache.h"
#include "engine/core/Math.h"

namespace tricklet {

// One SVG rasterised at one size: ARGB8888 pixels (the screen's channel order), with what
// drawing wants to know of them.
struct RasterImage {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    bool opaque = false;           // every pixel fully covered
    SDL_Rect visible{0, 0, 0, 0};  // the part that is not fully transparent
    bool ok() const { return w > 0 && h > 0; }
};

// Rasterises `svg` to exactly `w` x `h` pixels (stretched to that shape). Thread-safe:
// SDL2_image's SVG loader keeps no state between calls. Empty on failure, with `error`.
RasterImage rasteriseSvg(const std::string& svg, Vec2 native, int w, int h, std::string& error);

// The worker threads that rasterise sprites, so the main thread only turns finished
// pictures into textures. Each job first asks the disk cache (keyed by the SVG's text and
// the raster size) and writes what it had to rasterise there for the next run.
class RasterPool {
  public:
    struct Job {
        uint64_t ticket = 0;
        std::shared_ptr<const std::string> svg;
        Vec2 native;
        int w = 0, h = 0;
    };
    struct Done {
        uint64_t ticket = 0;
        RasterImage image;
        bool rasterised = false;  // made now, not read from the disk cache
        std::string error;
    };

    // `threads` 0 picks from the machine's cores.
    explicit RasterPool(DiskCache disk = {}, int threads = 0);
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    uint64_t submit(std::shared_ptr<const std::string> svg, Vec2 native, int w, int h);
    // Finished jobs, oldest first; `wait` first waits until no job is queued or running.
    std::vector<Done> take(bool wait);
    size_t pending() const;
    const DiskCache& disk() const { return disk_; }

    // The disk cache's key for a raster.
    static std::string keyOf(const std::string& svg, int w, int h);

  private:
    void work();
    Done run(const Job& job) const;

    DiskCache disk_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    size_t running_ = 0;
    uint64_t next_ = 1;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tricklet
