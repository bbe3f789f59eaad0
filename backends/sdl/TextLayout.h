#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tricklet {

// Breaks a text into lines no wider than `width`: at spaces between Latin words, between
// any two CJK characters (but never before a closing mark such as 。or 」, nor after an
// opening one), at '\n' always, and inside a word only when the word alone is too wide.
// `measure` gives a string's width in the same unit as `width`.
std::vector<std::string> wrapLines(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure);

}  // namespace tricklet
