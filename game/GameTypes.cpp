/*
 * Pairs component classes with the string names that content uses, and fills the callbacks through
 * which core reaches audio, hints, usage reporting and stage select. Both happen inside one
 * function-local static, so the first call does the work and later calls find it done. The
 * callbacks capture nothing and look their manager up when they run, so they can be installed
 * before a manager exists and stay valid when one is replaced. Where a manager may be absent, the
 * callback either does nothing or has a companion that tells the caller first.
 */
#include "game/GameTypes.h"

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdsDemoCtrl.h"
#include "game/ads/FirebaseManager.h"
#include "game/ads/MAXAdManager.h"
#include "game/ads/MAXBannerManager.h"
#include "game/ads/MAXInsteManager.h"
#include "game/ads/MAXRectanBottomManager.h"
#include "game/ads/MAXRectanManager.h"
#include "game/ads/MAXRewardManager.h"
#include "game/ads/MRECPnlCtrl.h"
#include "game/ads/MRecUnit.h"
#include "game/ads/NoInternetPnlCtrl.h"
#include "game/ads/RemoteConfigManager.h"
#include "game/core/CameraManager.h"
#include "game/core/ContactTriggers.h"
#include "game/core/CoreLinks.h"
#include "game/core/EndingOnlyRoom.h"
#include "game/core/GetItemPanelCtrl.h"
#include "game/core/ItemBtnCtrl.h"
#include "game/core/OverRayManager.h"
#include "game/core/OverRayStateMachine.h"
#include "game/core/PanelViews.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/SpriteManager.h"
#include "game/core/StageBase.h"
#include "game/core/StageManager.h"
#include "game/demo/DemoBoard.h"
#include "game/flow/ButtonCall.h"
#include "game/flow/FadeManager.h"
#include "game/flow/OwnStageStart.h"
#include "game/flow/PreLoad.h"
#include "game/flow/StageSelectBtnCtrl.h"
#include "game/flow/StageSelectPanelCtrl.h"
#include "game/flow/SystemUIManager.h"
#include "game/flow/Title.h"
#include "game/fx/AudioManager.h"
#include "game/fx/ConfettiManager.h"
#include "game/fx/Kami.h"
#include "game/fx/LocalizeImg.h"
#include "game/fx/LocalizeUGUIText.h"
#include "game/fx/SafeArea.h"
#include "game/fx/SpeedManager.h"
#include "game/fx/TweenManager.h"
#include "game/fx/UIRotator.h"
#include "game/panels/AllClearPanelCtrl.h"
#include "game/panels/CardColumn.h"
#include "game/panels/ClearPanelCtrl.h"
#include "game/panels/CommonOkPanelCtrl.h"
#include "game/panels/GameOverPanelCtrl.h"
#include "game/panels/GetHintBtnCtrl.h"
#include "game/panels/HintListPanelCtrl.h"
#include "game/panels/HintPanelCtrl.h"
#include "game/panels/MenuPanelCtrl.h"
#include "game/panels/ReviewPanelCtrl.h"
#include "game/panels/TutorialPanelCtrl.h"
#include "game/promo/InstalledAppChecker.h"
#include "game/stages/CraneStage.h"
#include "game/stages/Stage50m.h"
#include "game/stages/StageAmimono.h"
#include "game/stages/StageBiyouin.h"
#include "game/stages/StageBowling.h"
#include "game/stages/StageBowling2.h"
#include "game/stages/StageFlower.h"
#include "game/stages/StageHengao.h"
#include "game/stages/StageHenso.h"
#include "game/stages/StageKeisan.h"
#include "game/stages/StageLocker.h"
#include "game/stages/StageLockerEasy.h"
#include "game/stages/StageMachigaisagashi.h"
#include "game/stages/StageMakiwari.h"
#include "game/stages/StageScopeGun.h"
#include "game/stages/StageSheep.h"
#include "game/stages/StageShikaeshi.h"
#include "game/stages/StageTabasco.h"
#include "game/stages/StageTrampoline.h"
#include "game/stages/StageTuri.h"
#include "game/stages/StageUFO.h"
#include "game/stages/StageUFO2.h"
#include "game/stages/StageValentine.h"

namespace tricklet {

namespace {

// Core's links to the managers above it, each doing what core did when it called them.
void connectCoreLinks() {
    // Taken by reference because the callbacks must be stored in the object that
    // CoreLinks::current() hands out, not in a local copy.
    auto& links = CoreLinks::current();
    // Without an audio manager the sound is dropped silently, so core may ask for one in a scene
    // that has none.
    links.playSE = [](const std::string& soundID) {
        if (AudioManager::HasInstance()) AudioManager::Instance()->playSE(soundID);
    };
    links.toggleSound = [] {
        if (!AudioManager::HasInstance()) return;
        auto* audio = AudioManager::Instance();
        // The manager's own flag is the one source for the flip, so soundIsOn true leads to
        // setSoundSettings(false) and the caller need not know the present state.
        audio->setSoundSettings(!audio->soundIsOn);
    };
    // Goes with hintFlags below, which uses AdManager::Instance() with no test of its own. A
    // caller has to get true from this link before it asks for flags.
    links.hintsLive = [] { return AdManager::HasInstance(); };
    // Gives one watched flag per catalogue entry of that stage, in catalogue order. A stage with
    // no entries gives an empty vector, so the size has to be checked before indexing. Reading the
    // flags marks nothing as watched, unlike fetching a hint's text.
    links.hintFlags = [](int stageID) { return AdManager::Instance()->GetHintList(stageID); };
    // FirebaseManager is a plain component with a static reference, not a SingletonBehaviour, so
    // the test is on the pointer itself. An empty reference gives null and the call is skipped.
    links.logStageClear = [](int stageID) {
        if (auto* firebase = FirebaseManager::Instance.get()) firebase->logStageClear(stageID);
    };
    links.logStageComplete = [](int stageID) {
        if (auto* firebase = FirebaseManager::Instance.get()) firebase->logStageComplete(stageID);
    };
    links.showStageSelect = [] {
        // A scene with a stage of its own runs without the start-up scene's managers.
        auto* systemUI = SystemUIManager::HasInstance() ? SystemUIManager::Instance() : nullptr;
        // Three outcomes: a panel is shown, a UI manager whose panel field is unset is logged, and
        // no UI manager at all passes silently because that is normal for a scene that holds its
        // own stage.
        if (systemUI && systemUI->stageSelectPanel)
            systemUI->stageSelectPanel->showPanel();
        else if (systemUI)
            Debug::log("StageManager: SystemUIManager has no stageSelectPanel");
    };
}

}  // namespace

// Every game type that content may name, one line each (with its header above), by folder.
// A type that is not here is unknown to the scene loader and to content-check ("unknown
// component type"). A stage's scripts go under their stage's number. It also connects core
// to the managers above it (CoreLinks).
void registerGameTypes() {
    // C++ runs a local static's initialiser once, even with several threads arriving together, and
    // a caller that arrives meanwhile waits for it to finish. The true it stores means nothing by
    // itself; it only gives the lambda a variable to initialise.
    static const bool registered = [] {
        // ads
        registerType<AdManager>("AdManager");
        // The compiler checks the template argument but not the string: a misspelt name still
        // builds and then fails to match the one used in content. Renaming a class therefore needs
        // its string kept, or the content changed along with it.
        registerType<AdsDemoCtrl>("AdsDemoCtrl");
        registerType<FirebaseManager>("FirebaseManager");
        registerType<MAXAdManager>("MAXAdManager");
        // The five unit managers from here on are the ones MAXAdManager drives through its
        // reflected fields; it logs a missing one and carries on with the rest.
        registerType<MAXBannerManager>("MAXBannerManager");
        registerType<MAXInsteManager>("MAXInsteManager");
        registerType<MAXRectanBottomManager>("MAXRectanBottomManager");
        registerType<MAXRectanManager>("MAXRectanManager");
        registerType<MAXRewardManager>("MAXRewardManager");
        registerType<MRECPnlCtrl>("MRECPnlCtrl");
        registerType<MRecUnit>("MRecUnit");
        registerType<NoInternetPnlCtrl>("NoInternetPnlCtrl");
        registerType<RemoteConfigManager>("RemoteConfigManager");
        // core
        registerType<CameraManager>("CameraManager");
        registerType<EndingOnlyRoom>("EndingOnlyRoom");
        registerType<goal>("goal");
        registerType<hole>("hole");
        registerType<GetItemPanelCtrl>("GetItemPanelCtrl");
        registerType<ItemBtnCtrl>("ItemBtnCtrl");
        registerType<OverRayManager>("OverRayManager");
        registerType<OverRayStateMachine>("OverRayStateMachine");
        // Each of the seven views has a Ctrl type with the same stem in the panels section. Code
        // in other folders can hold the view type instead, as AdManager does with
        // Ref<HintPanelView>, and so needs only the core header.
        registerType<AllClearPanelView>("AllClearPanelView");
        registerType<ClearPanelView>("ClearPanelView");
        registerType<CommonOkPanelView>("CommonOkPanelView");
        registerType<GameOverPanelView>("GameOverPanelView");
        registerType<HintListPanelView>("HintListPanelView");
        registerType<HintPanelView>("HintPanelView");
        registerType<MenuPanelView>("MenuPanelView");
        registerType<RoomObjBtnCtrl>("RoomObjBtnCtrl");
        registerType<SpriteManager>("SpriteManager");
        registerType<StageBase>("StageBase");
        registerType<StageManager>("StageManager");
        // demo
        registerType<DemoBoard>("DemoBoard");
        // flow
        registerType<ButtonCall>("ButtonCall");
        registerType<EnableCall>("EnableCall");
        registerType<FadeManager>("FadeManager");
        registerType<OwnStageStart>("OwnStageStart");
        registerType<PreLoad>("PreLoad");
        registerType<StageSelectBtnCtrl>("StageSelectBtnCtrl");
        registerType<StageSelectPanelCtrl>("StageSelectPanelCtrl");
        registerType<SystemUIManager>("SystemUIManager");
        registerType<Title>("Title");
        // fx
        registerType<AudioManager>("AudioManager");
        registerType<ConfettiManager>("ConfettiManager");
        registerType<Kami>("Kami");
        registerType<LocalizeImg>("LocalizeImg");
        registerType<LocalizeUGUIText>("LocalizeUGUIText");
        registerType<SafeArea>("SafeArea");
        registerType<SpeedManager>("SpeedManager");
        registerType<TweenManager>("TweenManager");
        registerType<UIRotator>("UIRotator");
        // panels
        registerType<AllClearPanelCtrl>("AllClearPanelCtrl");
        registerType<CardColumn>("CardColumn");
        registerType<ClearPanelCtrl>("ClearPanelCtrl");
        registerType<CommonOkPanelCtrl>("CommonOkPanelCtrl");
        registerType<GameOverPanelCtrl>("GameOverPanelCtrl");
        registerType<GetHintBtnCtrl>("GetHintBtnCtrl");
        registerType<HintListPanelCtrl>("HintListPanelCtrl");
        registerType<HintPanelCtrl>("HintPanelCtrl");
        registerType<MenuPanelCtrl>("MenuPanelCtrl");
        registerType<ReviewPanelCtrl>("ReviewPanelCtrl");
        registerType<TutorialPanelCtrl>("TutorialPanelCtrl");
        // promo
        registerType<InstalledAppChecker>("InstalledAppChecker");
        // stages: the locker stage (stage 0) and its easy variant
        registerType<StageLocker>("StageLocker");
        registerType<StageLockerEasy>("StageLockerEasy");
        // stage 1
        registerType<StageFlower>("StageFlower");
        // stage 2
        registerType<StageTuri>("StageTuri");
        // stage 3
        registerType<StageTabasco>("StageTabasco");
        // stage 4
        registerType<StageBowling>("StageBowling");
        // stage 5
        registerType<StageHengao>("StageHengao");
        // stage 6
        registerType<StageMakiwari>("StageMakiwari");
        // stage 7
        registerType<StageKeisan>("StageKeisan");
        // stage 8
        registerType<StageSheep>("StageSheep");
        // stage 9
        registerType<StageTrampoline>("StageTrampoline");
        // stage 10
        registerType<StageHenso>("StageHenso");
        // stage 11
        registerType<StageBiyouin>("StageBiyouin");
        // stage 12
        registerType<Stage50m>("Stage50m");
        // stage 13 (and 19: the crane games share CraneStage)
        registerType<CraneStage>("CraneStage");
        registerType<StageUFO>("StageUFO");
        // stage 14
        registerType<StageShikaeshi>("StageShikaeshi");
        // stage 15
        registerType<StageBowling2>("StageBowling2");
        // stage 16
        registerType<StageValentine>("StageValentine");
        // stage 17
        registerType<StageMachigaisagashi>("StageMachigaisagashi");
        // stage 18
        registerType<StageAmimono>("StageAmimono");
        // stage 19
        registerType<StageUFO2>("StageUFO2");
        // the extra stage, in a scene of its own
        registerType<StageScopeGun>("StageScopeGun");
        // Being inside the once-only block, this leaves alone any link that has been replaced by
        // the time registerGameTypes() is called again. It needs none of the registrations above,
        // as the callbacks touch managers only when they are called.
        connectCoreLinks();
        return true;
    }();
    (void)registered;
}

}  // namespace tricklet
