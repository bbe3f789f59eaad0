#include "game/core/EndingOnlyRoom.h"

#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(EndingOnlyRoom);

void EndingOnlyRoom::reflect(Reflect<EndingOnlyRoom>&) {}

}  // namespace tricklet
