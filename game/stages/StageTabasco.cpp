#include "game/stages/StageTabasco.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"

namespace tricklet {

void StageTabasco::reflect(Reflect<StageTabasco>& r) {
    r.base<StageBase>();
    r.required("eatBtn", &StageTabasco::eatBtn)
        .required("dogBtn", &StageTabasco::dogBtn)
        .field("eatNum", &StageTabasco::eatNum)
        .required("animator", &StageTabasco::animator)
        .required("omletImg", &StageTabasco::omletImg)
        .required("Tabasco2", &StageTabasco::Tabasco2)
        .field("omletSprite", &StageTabasco::omletSprite);
    r.sets(kEat, kEatNum, kPetDog);
}

void StageTabasco::start() {
    onTap(eatBtn, [this] {
        playSE("btn");
        lockTouches();
        eatBtn->hide();
        eatOmlet();
    });
    onTap(dogBtn, [this] {
        eatBtn->hide();
        lockTouches();
        set(kPetDog);
    });
    // Each bite's clip reports its end; the button comes back until the plate is empty.
    OnAnimDone().subscribe(*this, [this](const std::string&) {
        if (eatNum < 4) eatBtn->show();
    });
}

void StageTabasco::resetStage() {
    Debug::log("called");
    StageBase::resetStage();
}

void StageTabasco::eatOmlet() {
    ++eatNum;
    set(kEat);
    set(kEatNum, eatNum);
    if (eatNum >= 4) {
        eatNum = 4;
        Tween::delayedCall(*this, 0.5f, [this] { omletImg->gameObject().setActive(false); });
        return;
    }
    if (eatNum == 3) Tabasco2->setActive(false);
    const int bites = eatNum;
    Tween::delayedCall(*this, 0.5f, [this, bites] {
        // A list shorter than the bites keeps the last picture rather than reading past it.
        if (bites < static_cast<int>(omletSprite.size())) omletImg->sprite = omletSprite[bites];
    });
}

}  // namespace tricklet
