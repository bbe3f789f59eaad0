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
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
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

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
    auto key = std::make_tuple(&clip, clip.name, clip.samples.size(), clip.sampleRate);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_,
                          static_cast<Uint8>(channels_), rate_) < 0) {
        Debug::logErrorf("audio: cannot convert \"{}\": {}", clip.name, SDL_GetError());
        return nullptr;
    }
    Converted c;
    const size_t len = clip.samples.size() * sizeof(int16_t);
    c.bytes.reset(new Uint8[len * static_cast<size_t>(std::max(cvt.len_mult, 1))]);
    std::memcpy(c.bytes.get(), clip.samples.data(), len);
    cvt.buf = c.bytes.get();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::logErrorf("audio: cannot convert \"{}\": {}", clip.name, SDL_GetError());
        return nullptr;
    }
    const int size = cvt.needed ? cvt.len_cvt : cvt.len;
    c.chunk = Mix_QuickLoad_RAW(c.bytes.get(), static_cast<Uint32>(size));
    if (!c.chunk) return nullptr;
    return chunks_.emplace(std::move(key), std::move(c)).first->second.chunk;
}

void SdlAudioDevice::playOneShot(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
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
    Mix_HaltChannel(kLoopChannel);
    if (!chunk) return;
    Mix_Volume(kLoopChannel, mixVolume(volume));
    Mix_PlayChannel(kLoopChannel, chunk, -1);
}

void SdlAudioDevice::setLoopVolume(float volume) {
    Mix_Volume(kLoopChannel, mixVolume(volume));
}

void SdlAudioDevice::stopLoop() {
    Mix_HaltChannel(kLoopChannel);
}

}  // namespace tricklet
