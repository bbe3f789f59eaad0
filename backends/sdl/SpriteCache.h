#pragma once
#include <SDL2/SDL.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "backends/sdl/FrameBudget.h"
#include "backends/sdl/RasterPool.h"
#include "backends/sdl/RasterStrips.h"
#include "backends/sdl/ResizeWatch.h"
#include "backends/sdl/TextureAtlas.h"
#include "engine/cache/DiskCache.h"
#include "engine/core/Math.h"

namespace tricklet {

// SVG sprites rasterised at the pixel size they are drawn at and kept per size, so a
// sprite drawn large and small is sharp at both. Rasterising happens on worker threads
// (RasterPool), never on the frame that draws: a sprite whose raster is not ready is drawn
// scaled from another raster of it, or not at all, for the frame or two it takes. Only the
// first frame of a new screen (behind its fade, or the first picture at start-up) and
// renderers onto a picture wait for their rasters, so pictures never miss a sprite.
// While a sprite's size keeps changing (a tween) it is drawn scaled from the one raster it
// has, and rasterised at its new size once it rests.
// Rasters are kept for the screen that uses them and the one before (a retry reloads the
// same screen), within a memory budget, and on disk between runs (DiskCache).
// On a GPU renderer a large raster is kept as strips (RasterStrips), and the textures the
// cache lets go are destroyed a few at a time: a software GL spends milliseconds making or
// freeing a full-screen texture in one piece. There, too, a raster's long runs of identical
// rows are kept short (RowSpan): flat art, most of a room or a card, takes a fraction of its
// size in textures, in the pixels on their way and on disk.
// Pictures that arrive at run time (TextureStore) are decoded here too.
class SpriteCache {
  public:
    struct Raster {
        SDL_Texture* texture = nullptr;
        Vec2 native;  // the SVG's own size, for preserveAspect
        bool fallback = false;
        bool opaque = false;     // every pixel fully covered: drawn without blending when untinted
        SDL_Point pixels{0, 0};  // the raster's own size
        SDL_Rect visible{0, 0, 0, 0};  // the part of the raster that shows (not fully transparent)
        // A large raster's textures, top to bottom; empty when `texture` is all of it. A
        // strip under opaque pictures for a while is let go (its texture null) until it shows
        // again; `texture` is then one of the others, or null when every strip is let go.
        std::span<const RasterStrip> strips{};
        // Where the strips keep the raster's rows (none: each row as it is, RowSpan).
        std::span<const RowSpan> spans{};
        // The raster's rows [opaqueTop, opaqueBottom) are fully opaque (the longest such run):
        // drawn upright at its own size and untinted in alpha, nothing under them shows.
        int opaqueTop = 0, opaqueBottom = 0;
        // Where its rows start in its texture: a small raster shares a page of the atlas
        // with others (`shared`), and is always blended there.
        SDL_Point at{0, 0};
        bool shared = false;
    };

    // `waitForRasters`: every frame waits for the rasters it draws (pictures, tests).
    explicit SpriteCache(SDL_Renderer* renderer, bool waitForRasters = true, DiskCache disk = {});
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite rasterised to cover `pixels` (output pixels). A sprite that cannot be
    // drawn (unknown name, missing or broken file) gets the fallback picture, and one log
    // line naming the file.
    // `owner` (the graphic drawing it) tells a sprite whose size is changing from the same
    // sprite drawn at several sizes.
    Raster sprite(const std::string& name, Vec2 pixels, const void* owner = nullptr);
    // The SVG's own size ({32, 32} for a sprite that cannot be drawn); rasterises nothing.
    Vec2 nativeSize(const std::string& name);
    // A picture of the TextureStore, or the fallback (logged once) when it is missing or
    // not a PNG of a sensible size.
    Raster picture(const std::string& name, Vec2* textureSize);
    // The plain white texture tinted for colour rectangles.
    SDL_Texture* white() const { return white_; }

    // Checks a sprite can be drawn: "" when it can, else an error naming the file.
    static std::string check(const std::string& name, const std::filesystem::path& contentRoot);
    // The raster size a drawn size is rounded up to (a public rule, for the tests).
    static int bucket(float pixels);

    // Told of each texture as it is let go (not when the cache itself goes): from then on
    // it is never drawn as what it was, and is destroyed within the next frames' upload time
    // or serves another raster of its size.
    std::function<void(SDL_Texture*)> onDestroy;

    // Before a frame is drawn: turns finished rasters into textures, for about
    // `uploadSeconds` of the main thread (FrameBudget); `wait` first waits for every raster
    // asked for so far, and turns them all.
    void collect(bool wait, double uploadSeconds = FrameBudget::kMostSeconds);
    bool waitsForRasters() const { return wait_; }
    // A new screen: rasters the screen before the last one used may go.
    void newScreen();
    // Asks for the raster of a sprite the next screen draws at `pixels`, while this one is
    // still up: it counts as the next screen's, so neither that screen's change nor the
    // budget takes it before the next screen has drawn.
    void prefetch(const std::string& name, Vec2 pixels);
    void endFrame();
    long frame() const { return frame_; }
    // A frame's draws of a raster kept as strips: `consider` it first (the strips not shown
    // afterwards are covered, not drawn, and let go once that has lasted kLetGoFrames), then
    // `show` each strip a draw needs, and `restoreShown` once all are shown, before drawing:
    // a strip let go and shown again has its texture back in that very frame, made from its
    // rows kept packed in memory (a megabyte strip of art packs to a few kilobytes).
    void consider(const Raster& raster);
    void show(const Raster& raster, size_t strip);
    void restoreShown();
    // Frames a strip stays under opaque pictures before its texture is let go: a cover that
    // goes away for a moment (a blink, a swap of rooms) does not cost the upload again.
    static constexpr long kLetGoFrames = 60;
    // Strips let go so far, and given their textures back (for the tests and benchmarks).
    int stripsLetGo() const { return stripsLetGo_; }
    int stripsRestored() const { return stripsRestored_; }
    size_t rasterCount() const { return rasters_.size(); }
    // Rasters made by rasterising an SVG (not read from the disk cache), finished so far.
    int rasterisations() const { return rasterisations_; }
    // The textures' memory: the rasters' own, and the atlas's pages whole (the room a
    // raster leaves there is memory still held).
    size_t bytes() const { return bytes_; }
    size_t textureBytes() const { return bytes_ + (atlas_ ? atlas_->bytes() : 0); }
    size_t pendingCount() const { return asked_.size(); }
    // The memory the rasters' textures may take before those not on the current screen give
    // way: a screen's pictures and the next one's, warmed during the fade. A GPU renderer
    // keeps their runs of rows short, so they take half what the software renderer's whole
    // rasters do. (Every byte of it is the process's own memory on a software GL.)
    static constexpr size_t kBudgetBytes = 16u << 20;
    static constexpr size_t kWholeRastersBudgetBytes = 32u << 20;
    void setBudgetBytes(size_t bytes) { budgetBytes_ = bytes; }
    // Rasters of at least twice this are cut into strips of about this size. Each strip is
    // a draw of its own on every frame, so they are not smaller. The software renderer
    // scales and turns each copy on a grid of its own, so it draws them whole: 0.
    static constexpr size_t kStripBytes = 1u << 20;
    void setStripBytes(size_t bytes) { stripBytes_ = bytes; }
    bool keepsStrips() const { return stripBytes_ > 0; }
    // The channel order of every texture the cache makes (textureFormatFor its renderer),
    // and of the rasters it asks for.
    Uint32 textureFormat() const { return format_; }
    // Textures let go and not destroyed yet (they go within the frames' upload time).
    size_t doomedCount() const { return doomed_.size(); }
    // The pages small rasters share on a GPU renderer (none on the software renderer, which
    // copies each picture on its own anyway); texts may share them too.
    TextureAtlas* atlas() { return atlas_.get(); }

  private:
    struct Source {
        std::shared_ptr<const std::string> svg;  // the file's text, read once
        Vec2 native;
        bool ok = false;
    };
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        std::vector<RasterStrip> strips;        // a large raster's, else one: the raster whole
        std::vector<RowSpan> spans;             // where they keep its rows (RasterImage)
        int keptRows = 0;                       // the rows they hold
        std::vector<std::vector<char>> packed;  // each strip's rows (large rasters), LZ4
        TextureAtlas::Place place;              // a small raster's room on a shared page
        size_t bytes = 0;                       // of the textures it holds now
        long lastUsed = 0;
        long screen = 0;        // the last screen that drew it
        bool outgrown = false;  // the graphic that drew it last draws another size now
        bool opaque = false;
        SDL_Point pixels{0, 0};
        SDL_Rect visible{0, 0, 0, 0};
        int opaqueTop = 0, opaqueBottom = 0;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        Vec2 size;
    };
    const Source& source(const std::string& name);
    void warnOnce(const std::string& key, const std::string& message);
    Raster ready(const Entry& e, const Source& src);
    // Another raster of the sprite to draw scaled while its own is made: the one this
    // graphic drew last, else any of that sprite.
    const Entry* standIn(const std::string& name, const void* owner);
    void drop(std::map<Key, Entry>::iterator it);
    void doom(SDL_Texture* texture, int w, int h);
    // Lets go of each texture of `strips` (a raster `w` wide) and counts them out.
    void doomAll(std::span<const RasterStrip> strips, int w);
    // Gives up a raster's textures, or its room on the atlas's page (`place`).
    void giveUp(std::span<const RasterStrip> strips, const TextureAtlas::Place& place, int w);
    // Strips covered for kLetGoFrames of rasters still drawn lose their textures.
    void letGoCovered();
    // One let go at this size, to be used as it is (null when there is none).
    SDL_Texture* takeDoomed(int w, int h);
    // A new texture for a strip's rows (null when the renderer cannot make it).
    SDL_Texture* newTexture(int w, int h);
    // Makes a strip let go again from its packed rows; false when it cannot.
    bool remake(Entry& e, size_t strip);
    // The bytes of the textures the raster of `key` will make, when it arrives.
    size_t comingBytes(const Key& key) const;
    // Fills texture rows [from, to) of `strip` from the rows of a raster `w` x `h` (`rows`
    // points at raster row `first`), in runs of rows that follow each other.
    static void fillRows(const RasterStrip& strip, int from, int to, const uint32_t* rows,
                         int first, int w, int h);
    void ask(const Key& key, const Source& src);
    // The main thread's share of this frame's work on textures, in order: destroying those
    // let go, then making and filling new ones, until the frame's time for it is spent.
    struct Budget {
        Uint64 start = 0, limit = 0;
        bool all = false;  // everything now, however long it takes
        bool worked = false;
        bool spent() const;
    };
    struct Doomed {  // a texture let go
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    void destroyDoomed(Budget& budget);
    // One an arriving raster can use as it is.
    bool wanted(const Doomed& d) const;
    void upload(Budget& budget);
    // Makes the strips let go of rasters the next screen draws again, within the frame's time.
    void remakeSoon(Budget& budget);
    // Makes (or takes one let go at its size) the next texture of an upload; false when that
    // must wait for another frame.
    bool makeTexture(Budget& budget);
    void abandonUpload();
    void finishUpload();
    // Drops rasters until `incoming` more bytes fit the budget.
    void evict(size_t incoming);

    SDL_Renderer* renderer_;
    Uint32 format_;
    std::unique_ptr<TextureAtlas> atlas_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* fallback_ = nullptr;
    std::map<std::string, Source> sources_;
    bool wait_;
    std::unique_ptr<RasterPool> pool_;
    std::map<Key, Entry> rasters_;
    std::map<uint64_t, Key> pending_;  // by ticket
    std::set<Key> asked_;              // asked for and not yet drawable
    std::set<Key> prefetched_;         // of those, asked for the next screen
    bool missing_ = false;             // a strip shown this frame has no texture
    std::deque<Key> remakes_;          // kept rasters whose strips let go are wanted back
    struct Upload {
        Key key;
        RasterImage image;
        std::vector<RasterStrip> strips;  // one, unless the raster is large
        TextureAtlas::Place place;        // where a small one goes on a shared page
        size_t strip = 0;                 // the one being filled
        int rowsDone = 0;                 // of its texture's rows
        size_t textureBytes = 0;          // of the textures it makes
        // A large raster's strips are packed on a thread before their rows go up (and leave
        // memory).
        std::future<std::vector<std::vector<char>>> packing;
        std::vector<std::vector<char>> packed;
        // The first bytes of its pixels no texture still to be filled reads, and those given
        // back to the system (RasterPool::release) so far.
        size_t filledBytes = 0, releasedBytes = 0;
    };
    std::deque<Upload> uploads_;  // made, and being turned into textures
    size_t uploadBytes_ = 0;      // their pixels
    std::map<std::string, Picture> pictures_;
    std::deque<Doomed> doomed_;  // let go, to be destroyed
    size_t stripBytes_ = 0;
    size_t budgetBytes_ = kWholeRastersBudgetBytes;
    struct LastSize {
        std::string name;  // the sprite it draws: a graphic made where a gone one was is new
        ResizeWatch watch;
        Key drawn;  // the raster it drew last
        Key asked;  // the raster it asked for last (a tween waits for it)
    };
    std::map<const void*, LastSize> lastSize_;  // per graphic (by address)
    // The rows each raster made so far keeps, for what one asked for again will take.
    std::map<Key, int> keptSeen_;
    std::set<std::string> warned_;
    size_t bytes_ = 0;
    long frame_ = 0;
    long largeDestroyed_ = -1;  // the last frame that destroyed a large texture
    long screen_ = 0;
    long screenStart_ = 0;  // the frame it came up
    int rasterisations_ = 0;
    int stripsLetGo_ = 0, stripsRestored_ = 0;
};

}  // namespace tricklet
