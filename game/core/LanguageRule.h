#pragma once
#include <string>

#include "engine/core/Application.h"
#include "game/hints/HintLanguage.h"

namespace tricklet {

// The language of texts placed in code and in scenes: Japanese on a Japanese device,
// Chinese on any Chinese one (a bare "zh" too), English everywhere else.
enum class TextLanguage { Japanese, Chinese, English };

TextLanguage textLanguage(SystemLanguage lang);
// The same for the device the game runs on now.
TextLanguage textLanguage();

// One interface text in the device's language.
const std::string& localText(const std::string& ja, const std::string& zh, const std::string& en);

// The other form, for the per-stage tables (missions and hints), is tableLanguage() in
// game/hints/HintLanguage.h: there a bare "zh" reads English.

}  // namespace tricklet
