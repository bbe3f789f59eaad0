#pragma once
#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// Marks a room of a stage that only an ending shows (the way home after a clear, say):
// the room arrows never offer it, so a player is not invited into an empty room before
// the puzzle is solved. The ending's own animation still pages there.
class EndingOnlyRoom : public Component {
  public:
    static void reflect(Reflect<EndingOnlyRoom>& r);
};

}  // namespace tricklet
