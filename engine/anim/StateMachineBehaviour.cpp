#include "engine/anim/StateMachineBehaviour.h"

#include "engine/data/Reflect.h"

namespace tricklet {

TRICKLET_REGISTER(StateMachineBehaviour);

void StateMachineBehaviour::reflect(Reflect<StateMachineBehaviour>&) {}

}  // namespace tricklet
