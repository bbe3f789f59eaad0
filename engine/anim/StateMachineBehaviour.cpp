/*
 * Registers no fields, because the base behaviour has none to fill.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include "engine/data/Reflect.h"

namespace tricklet {

void StateMachineBehaviour::reflect(Reflect<StateMachineBehaviour>&) {}

}  // namespace tricklet
