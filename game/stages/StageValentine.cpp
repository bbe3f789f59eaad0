#include "game/stages/StageValentine.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/reactive/Timer.h"

namespace tricklet {

void StageValentine::reflect(Reflect<StageValentine>& r) {
    r.base<StageBase>();
    r.required("startBtn", &StageValentine::startBtn)
        .required("windowBase", &StageValentine::windowBase)
        .required("fly", &StageValentine::fly)
        .required("tensai", &StageValentine::tensai)
        .required("animator", &StageValentine::animator);
    r.sets(kStart, kWindowOpen, kWindowClose, kFlyAppear, kFlyDrop, kFlyDropped);
}

void StageValentine::start() {
    onTap(startBtn, [this] {
        playSE("btn");
        startBtn->hide();
        changeRoom(DirType::R);
        set(kStart);
    });
    onTap(windowBase, [this] {
        const bool wasOpen = windowIsOpen;
        set(wasOpen ? kWindowClose : kWindowOpen);
        windowIsOpen = !windowIsOpen;
        if (wasOpen) elapsedSeconds = 0;
    });
    // Counted once a second, from now on, for as long as the stage exists.
    Timer::interval(*this, 0, 1, [this] { tick(); });
    pickUp(fly, IdFly);
    onDrop(tensai, IdFly, [this] {
        consumeDraggedItem();
        set(kFlyDrop);
        set(kFlyDropped, true);
    });
}

// While the window stands open and the fly is still about, it is called in after a count
// of seconds, and again every second until it is taken or the window is shut.
void StageValentine::tick() {
    if (!windowIsOpen || !fly->gameObject().activeSelf()) return;
    elapsedSeconds += 1;
    if (elapsedSeconds >= flyAppearTime) set(kFlyAppear);
}

}  // namespace tricklet
