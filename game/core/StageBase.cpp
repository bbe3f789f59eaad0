/*
 * Gives stage scripts their common operations: reacting to room objects, reading the dragged item,
 * setting animator parameters and reporting how the stage ended. Inventory, room changes and
 * panels are reached through the live StageManager; without one these operations do nothing or
 * give an empty answer. A puzzle step can run from a drop on an object through onDrop's item check
 * to the script's callback, which may spend the item and set a trigger. animDone then takes the
 * overlay off and tells its subscribers.
 */
#include "game/core/StageBase.h"

#include "engine/data/Reflect.h"
#include "game/core/CameraManager.h"
#include "game/core/CoreLinks.h"
#include "game/core/StageManager.h"

namespace tricklet {

void StageBase::reflect(Reflect<StageBase>& r) {
    r.field("rooms", &StageBase::rooms)
        .field("initRoomIndex", &StageBase::initRoomIndex)
        .field("crntRoomIndex", &StageBase::crntRoomIndex)
        .field("animator", &StageBase::animator);
    r.call("stageClear", &StageBase::stageClear)
        .call("gameOver", &StageBase::gameOver)
        .call("animDone", &StageBase::animDone)
        .call("playSE", &StageBase::playSE)
        .call("resetStage", &StageBase::resetStage)
        .call("changeNextRoom", &StageBase::changeNextRoom)
        .call("Event", &StageBase::Event);
}

void StageBase::awake() {
    // resetStage hands this to the camera, and skips the camera move while it is unset.
    thisRT = Ref<RectTransform>(&rectTransform());
}

void StageBase::resetStage() {
    crntRoomIndex = initRoomIndex;
    if (rooms.empty()) return;
    // The bounds are tested before the element is read, and a place within them can still hold no
    // room. With 3 rooms, 0 to 2 pass and 3 is logged.
    if (initRoomIndex < 0 || initRoomIndex >= static_cast<int>(rooms.size()) ||
        !rooms[initRoomIndex]) {
        Debug::log(name() + ": initRoomIndex " + std::to_string(initRoomIndex) + " names no room");
        return;
    }
    auto* camera = CameraManager::Instance();
    if (camera && thisRT) camera->moveCam(*thisRT, *rooms[initRoomIndex]);
}

void StageBase::stageClear() {
    auto* manager = StageManager::Instance();
    if (!manager) return;
    // The save runs first, because its result tells whether this is the first clear: only then is
    // the clear logged for the analytics, and the panel is told as well.
    const auto result = manager->saveClearData();
    if (auto& links = CoreLinks::current(); result.isClearFirstTime && links.logStageClear)
        links.logStageClear(manager->CrntStageID());
    if (manager->clearPanel) manager->clearPanel->showPanel(result.isClearFirstTime);
}

void StageBase::gameOver(int gameOverID) {
    auto* manager = StageManager::Instance();
    if (!manager) return;
    // Saved before anything is shown, as both the analytics call and the panel depend on the
    // answer.
    const bool isComplete = manager->saveGameOverData(gameOverID);
    if (auto& links = CoreLinks::current(); isComplete && links.logStageComplete)
        links.logStageComplete(manager->CrntStageID());
    if (manager->gameOverPanel) manager->gameOverPanel->setPanel(true, isComplete);
}

void StageBase::animDone(std::string name) {
    // The overlay goes off before the subscribers hear of the end, so one that locks touches again
    // for a further animation is not undone here.
    if (auto* manager = StageManager::Instance(); manager && manager->overlayPanel)
        manager->overlayPanel->setActive(false);
    OnAnimDoneSbj.onNext(name);
}

void StageBase::playSE(std::string soundID) {
    if (auto* manager = StageManager::Instance()) manager->playSE(soundID);
}

void StageBase::lockTouches() {
    if (auto* manager = StageManager::Instance()) manager->setOverlayPanel(true);
}

void StageBase::changeNextRoom() {
    if (auto* manager = StageManager::Instance()) manager->changeRoom(DirType::R);
}

void StageBase::Event(std::string message) {
    Debug::log("Event: " + message);
}

// Makes a tap on the object add the item, hide the object and then run the callback, which may be
// empty. If the item cannot be added, the object stays in the room and can be tapped again.
void StageBase::pickUp(const Ref<RoomObjBtnCtrl>& object, ItemId item, std::function<void()> then) {
    if (!object) return;
    RoomObjBtnCtrl* target = object.get();
    target->OnClick().subscribe(*this, [this, target, item, then = std::move(then)] {
        if (!addItem(item)) return;
        target->hide();
        if (then) then();
    });
}

// A drop of any other item is ignored, so several calls on one target can each wait for their own
// item. The item is not used up here; a callback that spends it calls consumeDraggedItem. The
// callback must not be empty, since it is called without the test that pickUp makes.
void StageBase::onDrop(const Ref<RoomObjBtnCtrl>& target, ItemId item, std::function<void()> then) {
    if (!target) return;
    target->OnDropItem().subscribe(*this, [this, item, then = std::move(then)] {
        if (isDragging(item)) then();
    });
}

// A tap made while an item is selected does not arrive here: RoomObjBtnCtrl treats it as a drop of
// that item.
void StageBase::onTap(const Ref<RoomObjBtnCtrl>& object, std::function<void()> then) {
    if (object) object->OnClick().subscribe(*this, std::move(then));
}

void StageBase::consumeDraggedItem() {
    if (auto* manager = StageManager::Instance()) manager->removeCrntItem();
}

// Compares IDs and not records, so any record of the item matches: ItemId::Rope matches an itemID
// of 21.
bool StageBase::isDragging(ItemId item) const {
    const auto* manager = StageManager::HasInstance() ? StageManager::Instance() : nullptr;
    return manager && manager->crntDragItem && manager->crntDragItem->itemID == toInt(item);
}

bool StageBase::isDraggingAny() const {
    const auto* manager = StageManager::HasInstance() ? StageManager::Instance() : nullptr;
    return manager && manager->crntDragItem;
}

// For a record from Item::make this is "item" and the ID, as in item21; with nothing dragged it is
// empty.
std::string StageBase::draggedItemName() const {
    const auto* manager = StageManager::HasInstance() ? StageManager::Instance() : nullptr;
    return manager && manager->crntDragItem ? manager->crntDragItem->itemName : std::string();
}

bool StageBase::isStageComplete(int stageID) const {
    auto* manager = StageManager::Instance();
    return manager && manager->GetCompleteFlag(stageID);
}

// False when the manager refuses the item and also when there is no manager; pickUp then leaves
// its object in place.
bool StageBase::addItem(ItemId item) {
    auto* manager = StageManager::Instance();
    return manager && manager->addItem(toInt(item));
}

void StageBase::changeRoom(DirType dir) {
    if (auto* manager = StageManager::Instance()) manager->changeRoom(dir);
}

// A handle the script never registered would escape content-check's look at the
// animator: say so the first time it is used.
bool StageBase::declares(std::string_view parameter, ParameterType type) {
    // typeid gives the type of the actual stage script and not StageBase, so the search covers
    // what that script registered. A type the registry does not know is not checked.
    const TypeInfo* info = TypeRegistry::find(std::type_index(typeid(*this)));
    if (!info) return true;
    for (const auto& use : info->allParameters())
        if (use.name == parameter && use.kind == toString(type)) return true;
    // insert reports true only for a name that is new to the set, so a missing parameter is logged
    // at its first use and not again.
    if (unregistered_.insert(std::string(parameter)).second)
        Debug::logError(info->name + " sets the " + toString(type) + " \"" +
                        std::string(parameter) +
                        "\" without registering it (r.sets in its reflect)");
    // True here as on the other paths: the check only reports, and the animator is still given the
    // value.
    return true;
}

// In all four overloads the animator is tested first, so without one the registration is not
// checked either.
void StageBase::set(Trigger p) {
    if (animator && declares(p.name, p.type)) animator->set(p);
}

void StageBase::set(Bool p, bool value) {
    if (animator && declares(p.name, p.type)) animator->set(p, value);
}

void StageBase::set(Int p, int value) {
    if (animator && declares(p.name, p.type)) animator->set(p, value);
}

void StageBase::set(Float p, float value) {
    if (animator && declares(p.name, p.type)) animator->set(p, value);
}

}  // namespace tricklet
