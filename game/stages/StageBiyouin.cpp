/*
 * Wires the salon's taps and drops to the animator: a drop changes the props on the spot, then
 * raises the flag or trigger that the animation follows. The tied rope on the chair and `kRopeSet`
 * have to change together, and so do the two cord objects and `kDryerCut`, since nothing here
 * compares them afterwards.
 */
#include "game/stages/StageBiyouin.h"

#include "engine/data/Reflect.h"

namespace tricklet {

void StageBiyouin::reflect(Reflect<StageBiyouin>& r) {
    r.base<StageBase>();
    r.required("startBtn", &StageBiyouin::startBtn)
        .required("hasami", &StageBiyouin::hasami)
        .required("rope", &StageBiyouin::rope)
        .required("ropeIsu", &StageBiyouin::ropeIsu)
        .required("dryer", &StageBiyouin::dryer)
        .required("isu", &StageBiyouin::isu)
        .required("dryerLine", &StageBiyouin::dryerLine)
        .required("dryerLineCut", &StageBiyouin::dryerLineCut)
        .required("animator", &StageBiyouin::animator);
    r.sets(kStart, kRopeCut, kRopeSet, kDryerCut);
}

void StageBiyouin::start() {
    pickUp(hasami, IdHasami);
    pickUp(rope, IdRope);
    onDrop(isu, IdRope, [this] {
        playSE("tanse");
        consumeDraggedItem();
        ropeIsu->show();
        set(kRopeSet, true);
    });
    // Undoes the rope drop: the tied rope goes and `kRopeSet` falls back to false. `kRopeCut` is
    // raised too, which tells a cut apart from a chair never tied.
    onDrop(ropeIsu, IdHasami, [this] {
        playSE("hasami");
        consumeDraggedItem();
        ropeIsu->hide();
        set(kRopeCut);
        set(kRopeSet, false);
    });
    onDrop(dryer, IdHasami, [this] {
        playSE("hasami");
        consumeDraggedItem();
        dryerLine->setActive(false);
        dryerLineCut->setActive(true);
        set(kDryerCut, true);
    });
    // The button stays and can be pressed again; the animator decides what a second press does.
    onTap(startBtn, [this] {
        playSE("btn");
        set(kStart);
    });
}

}  // namespace tricklet
