#include "game/stages/StageFlower.h"

#include "engine/data/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/ads/FirebaseManager.h"

namespace tricklet {

void StageFlower::reflect(Reflect<StageFlower>& r) {
    r.base<StageBase>();
    r.required("hoseBtn", &StageFlower::hoseBtn)
        .required("bucketBtn", &StageFlower::bucketBtn)
        .required("lockerCloseBtn", &StageFlower::lockerCloseBtn)
        .required("lockerOpenBtn", &StageFlower::lockerOpenBtn)
        .required("houki", &StageFlower::houki)
        .required("easy_hose", &StageFlower::easy_hose)
        .required("easy_bucket", &StageFlower::easy_bucket)
        .required("suidouBtn", &StageFlower::suidouBtn)
        .required("girlBtn", &StageFlower::girlBtn)
        .required("lockerOpen", &StageFlower::lockerOpen)
        .required("lockerClose", &StageFlower::lockerClose)
        .required("easySet", &StageFlower::easySet)
        .required("animator", &StageFlower::animator);
    r.sets(kHose, kBucket, kGirlJump, kGetBucket);
}

void StageFlower::start() {
    // The switch lives in the start-up scenes; a stage played without them keeps the normal
    // layout rather than failing.
    if (FirebaseManager::Instance && FirebaseManager::Instance->isEasyMode) {
        lockerOpen->setActive(false);
        easySet->setActive(true);
    }

    pickUp(hoseBtn, IdHose);
    pickUp(easy_hose, IdHose);
    pickUp(easy_bucket, IdBucket);
    pickUp(houki, IdHouki);
    acceptWater(suidouBtn);
    acceptWater(girlBtn);
    onTap(bucketBtn, [this] { set(kGirlJump); });
    onDrop(bucketBtn, IdHouki, [this] {
        consumeDraggedItem();
        set(kGetBucket);
    });
    onTap(lockerCloseBtn, [this] { showLocker(false); });
    onTap(lockerOpenBtn, [this] { showLocker(true); });
    OnAnimDone().subscribe(*this, [this](const std::string& name) {
        if (name != "getBucket") return;
        // The bucket lands in her hands as the knock-down ends; it always fits, since at
        // most four other items exist here (two hoses, the broom and the easy bucket).
        Tween::delayedCall(
            *this, 0.1f,
            [this] {
                addItem(IdBucket);
                bucketBtn->hide();
            },
            /*realTime*/ true);
    });
}

void StageFlower::acceptWater(const Ref<RoomObjBtnCtrl>& target) {
    onDrop(target, IdHose, [this] {
        consumeDraggedItem();
        set(kHose);
    });
    onDrop(target, IdBucket, [this] {
        consumeDraggedItem();
        set(kBucket);
    });
}

void StageFlower::showLocker(bool open) {
    lockerOpen->setActive(open);
    lockerClose->setActive(!open);
}

}  // namespace tricklet
