/*
 * Registers no fields and no calls: the component's presence on a room is the whole mark.
 */
#include "game/core/EndingOnlyRoom.h"

#include "engine/data/Reflect.h"

namespace tricklet {

void EndingOnlyRoom::reflect(Reflect<EndingOnlyRoom>&) {}

}  // namespace tricklet
