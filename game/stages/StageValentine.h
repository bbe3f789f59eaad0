#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/core/RoomObjBtnCtrl.h"
#include "game/core/StageBase.h"

namespace tricklet {

// Stage 16, "Give chocolate": the boy will not look up from his phone. Left open, the
// window lets in a fly after a while; dropped on the boy, who cannot stand bugs, it makes
// him drop the phone, and the chocolate the start button sends the girl over with is noticed.
class StageValentine : public StageBase {
  public:
    static void reflect(Reflect<StageValentine>& r);

    Ref<RoomObjBtnCtrl> startBtn;
    Ref<RoomObjBtnCtrl> windowBase;
    Ref<RoomObjBtnCtrl> fly;
    Ref<RoomObjBtnCtrl> tensai;

    bool isWindowOpen() const { return windowIsOpen; }
    int32_t elapsed() const { return elapsedSeconds; }

  protected:
    void start() override;

  private:
    static constexpr ItemId IdFly = ItemId::Fly;
    static constexpr Trigger kStart{"start"};
    static constexpr Trigger kWindowOpen{"windowOpen"};
    static constexpr Trigger kWindowClose{"windowClose"};
    static constexpr Trigger kFlyAppear{"flyAppear"};
    static constexpr Trigger kFlyDrop{"flyDrop"};
    static constexpr Bool kFlyDropped{"flyDropped"};

    void tick();

    bool windowIsOpen = false;
    int32_t elapsedSeconds = 0;
    int32_t flyAppearTime = 7;
};

}  // namespace tricklet
