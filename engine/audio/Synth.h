#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundRecipe.h"

namespace tricklet {

// Renders a recipe into a clip. Deterministic: the noise of a sound is seeded from its
// name, so a clip is the same on every run and every machine.
class Synth {
  public:
    static AudioClip render(const SoundRecipe& recipe, int sampleRate);
};

}  // namespace tricklet
