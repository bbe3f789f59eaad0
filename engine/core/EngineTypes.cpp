#include "engine/core/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/EventLog.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/anim/TapTrigger.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

// Every engine type that content may name, one line each, in folder order. A type that is
// not here is unknown to the scene loader and to content-check ("unknown component type").
void registerEngineTypes() {
    static const bool registered = [] {
        // anim
        registerType<Animator>("Animator");
        registerType<EventLog>("EventLog");
        registerType<StateMachineBehaviour>("StateMachineBehaviour");
        registerType<TapTrigger>("TapTrigger");
        // audio
        registerType<AudioSource>("AudioSource");
        // core
        registerType<RectTransform>("RectTransform");
        // ui
        registerType<Collider2D>("Collider2D");
        registerType<Canvas>("Canvas");
        registerType<CanvasGroup>("CanvasGroup");
        registerType<Graphic>("Graphic");
        registerType<Image>("Image");
        registerType<RawImage>("RawImage");
        registerType<Text>("Text");
        registerType<Button>("Button");
        return true;
    }();
    (void)registered;
}

}  // namespace tricklet
