#include "game/core/CoreLinks.h"

namespace tricklet {

CoreLinks& CoreLinks::current() {
    // Code wiring, made once like the type list, not state of a run.
    static CoreLinks links;
    return links;
}

}  // namespace tricklet
