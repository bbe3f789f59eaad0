#include "backends/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"

namespace tricklet {
namespace {
constexpr int kGroup = 1;
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::logf("audio: no sound device ({}); playing silently", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        Debug::logf("audio: no sound device ({}); playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kOneShotChannels + 1);
    Mix_ReserveChannels(1);  // the loop's channel is never taken by a one-shot
    Mix_GroupChannels(1, kOneShotChannels, kGroup);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(rate, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int rate, Uint16 format, int channels)
    : rate_(rate), format_(format), channels_(channels), loopThread_([this] { prepareLoops(); }) {}

SdlAudioDevice::~SdlAudioDevice() {
    {
        const std::lock_guard lock(loopGuard_);
        closing_ = true;
        ++loopGeneration_;
        loopJob_.reset();
    }
    loopWake_.notify_all();
    loopThread_.join();
    reportFailures();
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<SdlAudioDevice::Converted> SdlAudioDevice::convert(const AudioClip& clip) const {
    const size_t len = clip.samples.size() * sizeof(int16_t);
    Converted c;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_,
                          static_cast<Uint8>(channels_), rate_) < 0)
        return std::nullopt;
    if (!cvt.needed) {
        // The device plays the clip's own format (the game's sounds all are): the library's
        // clips are played where they are, any other is copied (it may go while it plays).
        c.size = static_cast<Uint32>(len);
        if (clip.lastsTheRun) {
            c.samples = reinterpret_cast<const Uint8*>(clip.samples.data());
            return c;
        }
        c.bytes.reset(new Uint8[len]);
        std::memcpy(c.bytes.get(), clip.samples.data(), len);
        c.samples = c.bytes.get();
        return c;
    }
    // SDL converts in place through a wider form (floats) and needs room for it; the
    // result is kept at its own size, not the room's.
    std::unique_ptr<Uint8[]> room(new Uint8[len * static_cast<size_t>(std::max(cvt.len_mult, 1))]);
    std::memcpy(room.get(), clip.samples.data(), len);
    cvt.buf = room.get();
    cvt.len = static_cast<int>(len);
    if (SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    c.size = static_cast<Uint32>(cvt.len_cvt);
    c.bytes.reset(new Uint8[c.size]);
    std::memcpy(c.bytes.get(), room.get(), c.size);
    c.samples = c.bytes.get();
    return c;
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
    auto key = std::make_tuple(&clip, clip.name, clip.samples.size(), clip.sampleRate);
    {
        const std::lock_guard lock(chunksGuard_);
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
    }
    auto fail = [&](const char* why) {
        const std::lock_guard lock(chunksGuard_);
        failures_.push_back("audio: cannot convert \"" + clip.name + "\": " + why);
        return nullptr;
    };
    std::optional<Converted> c = convert(clip);
    if (!c) return fail(SDL_GetError());
    // The mixer only reads a chunk's samples.
    c->chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(c->samples), c->size);
    if (!c->chunk) return nullptr;
    const std::lock_guard lock(chunksGuard_);
    auto [at, made] = chunks_.try_emplace(std::move(key), std::move(*c));
    // Converted on both threads at once: the first one stays (try_emplace left `c` whole).
    if (!made) Mix_FreeChunk(c->chunk);
    return at->second.chunk;
}

void SdlAudioDevice::reportFailures() {
    std::vector<std::string> failures;
    {
        const std::lock_guard lock(chunksGuard_);
        failures.swap(failures_);
    }
    for (const auto& f : failures) Debug::logError(f);
}

void SdlAudioDevice::playOneShot(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
    reportFailures();
    if (!chunk || volume <= 0) return;
    // A free channel, or the one playing longest: a new sound is never dropped.
    int ch = Mix_GroupAvailable(kGroup);
    if (ch < 0) {
        ch = Mix_GroupOldest(kGroup);
        if (ch >= 0) Mix_HaltChannel(ch);
    }
    if (ch < 0) return;
    Mix_Volume(ch, mixVolume(volume));
    Mix_PlayChannel(ch, chunk, 0);
}

void SdlAudioDevice::playLoop(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
    reportFailures();
    const std::lock_guard lock(loopGuard_);
    ++loopGeneration_;
    loopJob_.reset();
    Mix_HaltChannel(kLoopChannel);
    if (chunk) startLoop(chunk, volume);
}

void SdlAudioDevice::playLoopFrom(const std::function<const AudioClip*()>& fetch, float volume) {
    reportFailures();
    {
        const std::lock_guard lock(loopGuard_);
        // The loop before stops now, as it would for a loop ready at once.
        Mix_HaltChannel(kLoopChannel);
        loopVolume_ = volume;
        loopJob_ = LoopJob{fetch, ++loopGeneration_};
    }
    loopWake_.notify_all();
}

void SdlAudioDevice::prepareLoops() {
    std::unique_lock lock(loopGuard_);
    for (;;) {
        loopWake_.wait(lock, [this] { return closing_ || loopJob_.has_value(); });
        if (closing_) return;
        const LoopJob job = std::move(*loopJob_);
        loopJob_.reset();
        lock.unlock();
        const AudioClip* clip = job.fetch();
        Mix_Chunk* chunk = clip ? chunkFor(*clip) : nullptr;
        lock.lock();
        // A later loop, a stop or the closing came meanwhile: this one is not wanted now.
        if (chunk && job.generation == loopGeneration_) startLoop(chunk, loopVolume_);
    }
}

void SdlAudioDevice::startLoop(Mix_Chunk* chunk, float volume) {
    Mix_Volume(kLoopChannel, mixVolume(volume));
    Mix_PlayChannel(kLoopChannel, chunk, -1);
}

void SdlAudioDevice::setLoopVolume(float volume) {
    const std::lock_guard lock(loopGuard_);
    loopVolume_ = volume;
    Mix_Volume(kLoopChannel, mixVolume(volume));
}

void SdlAudioDevice::stopLoop() {
    const std::lock_guard lock(loopGuard_);
    ++loopGeneration_;
    loopJob_.reset();
    Mix_HaltChannel(kLoopChannel);
}

}  // namespace tricklet
