#pragma once
#include <string>

namespace tricklet {

// The completion-rate line of the title and stage select, in the device's language
// ("Complete Rate:35%"). A Chinese device without a script reads the Chinese line.
std::string completeRateText(int rate);

}  // namespace tricklet
