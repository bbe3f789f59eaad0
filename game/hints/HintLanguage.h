#pragma once
#include <string>

#include "engine/core/Application.h"

namespace tricklet {

class HintData;

// The column a per-stage text table (hints, missions) is read from. Stricter than the rule for
// texts placed in scenes: only a Chinese locale that names its script reads the Chinese column;
// a bare "zh" device reads English here, because the table's Chinese is Simplified and a
// script-less locale says nothing about which one the player reads.
enum class TableLanguage { Ja, En, Zh };

TableLanguage tableLanguage(SystemLanguage lang);

// The hint's text in the column `lang` selects.
const std::string& hintText(const HintData& hint, SystemLanguage lang);

}  // namespace tricklet
