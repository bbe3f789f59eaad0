/*
 * Builds one hint record from its stage, its index and its three texts, which are taken by value
 * and moved into place.
 */
#include "game/hints/HintData.h"

#include <utility>

namespace tricklet {

HintData::HintData(int stage_, int hint_, std::string ja_, std::string en_, std::string zh_)
    : stage(stage_),
      hint(hint_),
      ja(std::move(ja_)),
      en(std::move(en_)),
      zh(std::move(zh_)),
      isSet(true),
      isWatched(false) {}

void HintData::setWatchedFlag() {
    isWatched = true;
}

}  // namespace tricklet
