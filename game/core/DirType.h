#pragma once

namespace tricklet {

// Room paging direction: R to the next room (to the right), L to the previous one.
enum class DirType { R = 0, L = 1 };

}  // namespace tricklet
