/*
 * Registers a probe's two settable fields and has it journal its awake before it may destroy its
 * own object.
 */
#include "tests/engine/core/Probe.h"

#include "engine/data/Reflect.h"

namespace tricklet::test {

TRICKLET_REGISTER(Probe);

void Probe::reflect(Reflect<Probe>& r) {
    r.field("tag", &Probe::tag).field("destroySelfInAwake", &Probe::destroySelfInAwake);
}

void Probe::awake() {
    note("awake");
    if (destroySelfInAwake) destroy(&gameObject());
}

}  // namespace tricklet::test
