#include "backends/sdl/RasterPool.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "backends/sdl/SvgStretch.h"
#include "backends/sdl/VisibleBox.h"
#include "fmt/format.h"

namespace tricklet {

namespace {
// Raises when the way a raster is made or kept changes, so old cache entries are not reused.
constexpr int kRasterVersion = 2;

bool allOpaque(const std::vector<uint32_t>& px) {
    return std::all_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
}

// A cache entry: the size, the flags, the visible box and the number of row spans, then the
// spans and the rows they keep (the picture's every row when it has no spans).
struct EntryHead {
    int32_t w, h, opaque, vx, vy, vw, vh, spans;
};
struct EntrySpan {
    int32_t top, rows, kept, stretched;
};

static_assert(sizeof(EntryHead) % sizeof(uint32_t) == 0);
static_assert(sizeof(EntrySpan) % sizeof(uint32_t) == 0);
constexpr size_t kHeadWords = sizeof(EntryHead) / sizeof(uint32_t);
constexpr size_t kSpanWords = sizeof(EntrySpan) / sizeof(uint32_t);

// The most words the head and spans of an h-row picture's entry take: each long run of rows
// makes at most two spans.
size_t entryLeadWords(int h) {
    return kHeadWords + kSpanWords * (2 * static_cast<size_t>(std::max(h, 0)) / kMinRowRun + 1);
}

// Writes the entry from the picture's own memory: the head goes in front of the pixels for
// the write and out again (rasteriseSvg leaves room for it), rather than into a copy of a
// picture that may be a full screen's 8 MB.
void writeEntry(const DiskCache& disk, const std::string& key, RasterImage& img) {
    const EntryHead head{
        img.w,         img.h,         img.opaque ? 1 : 0, img.visible.x,
        img.visible.y, img.visible.w, img.visible.h,      static_cast<int32_t>(img.spans.size())};
    std::vector<uint32_t> words(kHeadWords + img.spans.size() * kSpanWords);
    std::memcpy(words.data(), &head, sizeof head);
    for (size_t i = 0; i < img.spans.size(); ++i) {
        const RowSpan& r = img.spans[i];
        const EntrySpan span{r.top, r.rows, r.kept, r.stretched ? 1 : 0};
        std::memcpy(words.data() + kHeadWords + i * kSpanWords, &span, sizeof span);
    }
    auto& px = img.pixels;
    px.insert(px.begin(), words.begin(), words.end());
    disk.write(key, reinterpret_cast<const uint8_t*>(px.data()), px.size() * sizeof(uint32_t));
    px.erase(px.begin(), px.begin() + static_cast<std::ptrdiff_t>(words.size()));
}

// Spans that follow each other from row 0 to the last of an h-row picture, keeping their
// rows in order: anything else is a damaged entry.
bool spansHold(const std::vector<RowSpan>& spans, int h) {
    int row = 0, kept = 0;
    for (const RowSpan& s : spans) {
        if (s.top != row || s.rows <= 0 || s.kept != kept) return false;
        row += s.rows;
        kept += s.keeps();
    }
    return row == h;
}

// The entry's picture, read straight into its pixels (the head and spans are the first
// words of the entry, moved out afterwards), or an empty one when it is not the size asked
// for (a damaged entry that happened to pass the checksum, or a hash collision).
RasterImage readEntry(const DiskCache& disk, const std::string& key, int w, int h) {
    const size_t rowWords = static_cast<size_t>(w);
    RasterImage img;
    size_t words = 0;
    const bool read = disk.read(key, [&](size_t size) -> void* {
        if (size % sizeof(uint32_t) != 0 || size < kHeadWords * sizeof(uint32_t) ||
            size >
                (kHeadWords + static_cast<size_t>(h) * (rowWords + kSpanWords)) * sizeof(uint32_t))
            return nullptr;
        words = size / sizeof(uint32_t);
        img.pixels.resize(words);
        return img.pixels.data();
    });
    if (!read || img.pixels.size() != words || words < kHeadWords) return {};
    EntryHead head{};
    std::memcpy(&head, img.pixels.data(), sizeof head);
    if (head.w != w || head.h != h || head.spans < 0 || head.spans > h) return {};
    const size_t lead = kHeadWords + static_cast<size_t>(head.spans) * kSpanWords;
    if (words < lead) return {};
    for (int i = 0; i < head.spans; ++i) {
        EntrySpan span{};
        std::memcpy(&span, img.pixels.data() + kHeadWords + static_cast<size_t>(i) * kSpanWords,
                    sizeof span);
        img.spans.push_back({span.top, span.rows, span.kept, span.stretched != 0});
    }
    if (!img.spans.empty() && !spansHold(img.spans, h)) return {};
    if (words - lead != static_cast<size_t>(keptRows(img.spans, h)) * rowWords) return {};
    img.pixels.erase(img.pixels.begin(), img.pixels.begin() + static_cast<std::ptrdiff_t>(lead));
    img.w = w, img.h = h;
    img.opaque = head.opaque != 0;
    img.visible = {std::clamp(head.vx, 0, w), std::clamp(head.vy, 0, h), std::clamp(head.vw, 0, w),
                   std::clamp(head.vh, 0, h)};
    return img;
}

// Every row again, for a renderer that draws the picture whole.
void keepEveryRow(RasterImage& img) {
    if (img.spans.empty()) return;
    const size_t rowWords = static_cast<size_t>(img.w);
    std::vector<uint32_t> rows(rowWords * static_cast<size_t>(img.h));
    for (const RowSpan& s : img.spans)
        for (int k = 0; k < s.rows; ++k) {
            const size_t from = static_cast<size_t>(s.keptRow(k)) * rowWords;
            std::memcpy(rows.data() + static_cast<size_t>(s.top + k) * rowWords,
                        img.pixels.data() + from, rowWords * sizeof(uint32_t));
        }
    img.pixels = std::move(rows);
    img.spans.clear();
}

// The visible box of a picture kept short: worked out on the rows kept, its top and
// bottom then the raster rows those stand for.
SDL_Rect visibleRows(const RasterImage& img) {
    const int kept = img.rowsKept();
    SDL_Rect box = visibleBox(img.pixels.data(), img.w, kept, img.w * 4);
    if (img.spans.empty() || box.w <= 0 || box.h <= 0) return box;
    // The raster rows kept row `k` stands for.
    const auto standsFor = [&](int k) {
        for (const RowSpan& s : img.spans)
            if (k >= s.kept && k < s.kept + s.keeps())
                return s.stretched ? std::pair{s.top, s.top + s.rows - 1}
                                   : std::pair{s.top + (k - s.kept), s.top + (k - s.kept)};
        return std::pair{0, img.h - 1};
    };
    const int top = standsFor(box.y).first, bottom = standsFor(box.y + box.h - 1).second;
    return {box.x, top, box.w, bottom + 1 - top};
}

// Why a picture in `format` is not made.
std::string notMadeIn(Uint32 format) {
    return fmt::format("rasters are not made in {}", SDL_GetPixelFormatName(format));
}

// Rows converted from the rasteriser's surface in one go (about a quarter of a megabyte at
// full width).
constexpr int kConvertRows = 64;

}  // namespace

void releasePages(void* buffer, size_t bytes) {
#if defined(__linux__)
    static const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    auto* first = static_cast<char*>(buffer);
    const size_t into = reinterpret_cast<uintptr_t>(first) % page;
    const size_t skip = into ? page - into : 0;  // to the first whole page
    if (bytes <= skip) return;
    const size_t length = (bytes - skip) / page * page;
    if (length > 0) madvise(first + skip, length, MADV_DONTNEED);
#else
    (void)buffer, (void)bytes;
#endif
}

void findOpaqueRows(RasterImage& img) {
    img.opaqueTop = img.opaqueBottom = 0;
    if (!img.ok()) return;
    if (img.opaque) {
        img.opaqueBottom = img.h;
        return;
    }
    const size_t rowWords = static_cast<size_t>(img.w);
    const auto opaqueRow = [&](int kept) {
        const uint32_t* px = img.pixels.data() + static_cast<size_t>(kept) * rowWords;
        return std::all_of(px, px + rowWords, [](uint32_t p) { return (p >> 24) == 0xff; });
    };
    int runTop = 0;
    const auto row = [&](int y, bool opaque) {
        if (!opaque)
            runTop = y + 1;
        else if (y + 1 - runTop > img.opaqueBottom - img.opaqueTop)
            img.opaqueTop = runTop, img.opaqueBottom = y + 1;
    };
    if (img.spans.empty()) {
        for (int y = 0; y < img.h; ++y) row(y, opaqueRow(y));
        return;
    }
    for (const RowSpan& s : img.spans) {
        if (s.stretched) {  // its rows are all one: the last stands for them
            row(s.top + s.rows - 1, opaqueRow(s.kept));
            continue;
        }
        for (int k = 0; k < s.rows; ++k) row(s.top + k, opaqueRow(s.keptRow(k)));
    }
}

Result<RasterImage> rasteriseSvg(const std::string& svg, Vec2 native, int w, int h, Uint32 format) {
    if (!isTextureFormat(format)) return fail(notMadeIn(format));
    RasterImage img;
    img.format = format;
    const std::string sized = stretchedSvg(svg, native, w, h);
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s || SDL_MUSTLOCK(s)) {
        std::string why = IMG_GetError();
        if (s) SDL_FreeSurface(s);
        return fail(std::move(why));
    }
    // Converted a band of rows at a time, and kept short as it goes (RowKeeper): the
    // surface gives back what is converted, so a full-screen raster is never held twice,
    // and flat art never whole. A surface already in `format` (SDL2_image's SVG surfaces are
    // R, G, B, A bytes, a GPU renderer's order) is kept from as it is.
    const size_t rowWords = static_cast<size_t>(s->w);
    const bool same = s->format->format == format && s->pitch % 4 == 0;
    std::vector<uint32_t> band(same ? 0 : rowWords * kConvertRows);
    // Room for every row and the cache entry's head in front (pages are used only as filled).
    img.pixels.reserve(rowWords * static_cast<size_t>(s->h) + entryLeadWords(s->h));
    RowKeeper keeper(s->w, img.pixels);
    for (int y = 0; y < s->h; y += kConvertRows) {
        const int rows = std::min(kConvertRows, s->h - y);
        auto* from = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        if (same) {
            for (int r = 0; r < rows; ++r)
                keeper.add(
                    reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(r) * s->pitch));
        } else if (SDL_ConvertPixels(s->w, rows, s->format->format, from, s->pitch, format,
                                     band.data(), s->w * 4) != 0) {
            std::string why = SDL_GetError();
            SDL_FreeSurface(s);
            return fail(std::move(why));
        } else {
            for (int r = 0; r < rows; ++r)
                keeper.add(band.data() + static_cast<size_t>(r) * rowWords);
        }
        releasePages(s->pixels, static_cast<size_t>(y + rows) * s->pitch);
    }
    img.w = s->w, img.h = s->h;
    SDL_FreeSurface(s);
    img.spans = keeper.finish();
    img.opaque = allOpaque(img.pixels);
    img.visible = visibleRows(img);
    return img;
}

RasterPool::RasterPool(DiskCache disk, int threads, size_t budgetBytes)
    : disk_(std::move(disk)), budget_(budgetBytes) {
#if defined(__GLIBC__)
    // Rasters are big, short-lived buffers made on several threads. glibc would serve them
    // from per-thread heaps that it rarely gives back (its mapping threshold grows with each
    // large free), so a few screens' worth of them would stay resident; mapped buffers are
    // returned the moment they are freed.
    static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1; }();
    (void)once;
#endif
    if (threads <= 0) {
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        threads = std::clamp(cores - 1, 1, 4);
    }
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
    chorer_ = std::thread([this] { doChores(); });
}

RasterPool::~RasterPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    room_.notify_all();
    choresWake_.notify_all();
    for (auto& t : threads_) t.join();
    chorer_.join();
}

std::string RasterPool::keyOf(const std::string& svg, int w, int h, Uint32 format) {
    // ARGB8888's key is the one entries had before there were two formats.
    return fmt::format("{}-{}x{}-v{}{}", DiskCache::keyOf("raster", svg), w, h, kRasterVersion,
                       format == SDL_PIXELFORMAT_ARGB8888 ? "" : "-abgr");
}

uint64_t RasterPool::submit(std::shared_ptr<const std::string> svg, Vec2 native, int w, int h,
                            bool keepShort, Uint32 format) {
    uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = next_++;
        queue_.push_back({ticket, std::move(svg), native, w, h, keepShort, format});
    }
    wake_.notify_one();
    return ticket;
}

std::vector<RasterPool::Done> RasterPool::take(bool wait, size_t room) {
    std::unique_lock lock(mutex_);
    std::vector<Done> out;
    auto move = [&](size_t limit) {
        size_t taken = 0, n = 0;
        for (; n < done_.size(); ++n) {
            const size_t bytes = done_[n].image.bytes();
            if (n > 0 && taken + bytes > limit) break;
            taken += bytes;
        }
        for (size_t i = 0; i < n; ++i) {
            held_ -= std::min(held_, done_[i].image.bytes());
            out.push_back(std::move(done_[i]));
        }
        done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(n));
        if (n > 0) room_.notify_all();
    };
    if (!wait) {
        if (room > 0) move(room);
        return out;
    }
    // Workers may be waiting for the room that taking what is done makes.
    for (;;) {
        move(SIZE_MAX);
        if (queue_.empty() && running_ == 0) break;
        idle_.wait(lock, [this] { return !done_.empty() || (queue_.empty() && running_ == 0); });
    }
    move(SIZE_MAX);
    return out;
}

size_t RasterPool::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void RasterPool::dispose(std::vector<uint32_t> pixels) {
    if (pixels.capacity() == 0) return;
    {
        std::lock_guard lock(mutex_);
        chores_.push_back({std::move(pixels)});
    }
    choresWake_.notify_one();
}

void RasterPool::release(void* buffer, size_t bytes) {
    if (!buffer || bytes == 0) return;
    {
        std::lock_guard lock(mutex_);
        // A release of the same buffer not done yet goes as far as this one instead.
        if (!chores_.empty() && chores_.back().buffer == buffer) {
            chores_.back().bytes = std::max(chores_.back().bytes, bytes);
            return;
        }
        chores_.push_back({{}, buffer, bytes});
    }
    choresWake_.notify_one();
}

void RasterPool::doChores() {
    std::unique_lock lock(mutex_);
    for (;;) {
        choresWake_.wait(lock, [this] { return stopping_ || !chores_.empty(); });
        if (stopping_) return;
        auto chores = std::move(chores_);
        chores_.clear();
        lock.unlock();
        for (Chore& c : chores)
            if (c.buffer) releasePages(c.buffer, c.bytes);
        chores.clear();  // the pixels disposed of
        lock.lock();
    }
}

RasterPool::Done RasterPool::run(const Job& job) const {
    Done done;
    done.ticket = job.ticket;
    if (!isTextureFormat(job.format)) {
        done.error = notMadeIn(job.format);
        return done;
    }
    const std::string key =
        disk_.enabled() ? keyOf(*job.svg, job.w, job.h, job.format) : std::string();
    // Kept short on disk whoever asks, and given back with every row to one that draws
    // pictures whole.
    const auto finish = [&] {
        if (!job.keepShort) keepEveryRow(done.image);
        findOpaqueRows(done.image);
    };
    if (disk_.enabled()) done.image = readEntry(disk_, key, job.w, job.h);
    if (done.image.ok()) {
        done.image.format = job.format;
        finish();
        return done;
    }
    Result<RasterImage> made = rasteriseSvg(*job.svg, job.native, job.w, job.h, job.format);
    if (made)
        done.image = std::move(made).value();
    else
        done.error = made.error();
    done.rasterised = true;
    if (!done.image.ok()) return done;
    if (disk_.enabled()) writeEntry(disk_, key, done.image);
    finish();
    return done;
}

void RasterPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const size_t bytes = bytesOf(queue_.front().w, queue_.front().h);
        if (held_ > 0 && held_ + bytes > budget_) {
            room_.wait(lock, [&] { return stopping_ || held_ == 0 || held_ + bytes <= budget_; });
            continue;  // the queue may have changed meanwhile
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        held_ += bytes;
        lock.unlock();
        Done done = run(job);
        lock.lock();
        --running_;
        // The picture stays until it is taken (a failed one is gone now).
        held_ -= std::min(held_, bytes - std::min(bytes, done.image.bytes()));
        room_.notify_all();
        done_.push_back(std::move(done));
        idle_.notify_all();
    }
}

}  // namespace tricklet
