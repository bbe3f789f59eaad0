#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ReflectFwd.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/PointerHandlers.h"

namespace tricklet {

// One stage button of stage select: open (its number on the open colour) or locked (the
// locked colour, no number), with a star once the stage is complete and cleared. A tap on
// a locked button does nothing at all.
class StageSelectBtnCtrl : public Component, public IPointerClickHandler {
  public:
    static void reflect(Reflect<StageSelectBtnCtrl>& r);

    Ref<Button> thisBtn;
    Ref<Image> buttonImg;
    Ref<Text> numText;
    Ref<GameObject> star;
    Ref<GameObject> lockImg;  // the padlock shown on a locked stage
    Color activeCol = Color::white();
    Color deactiveCol{0.6f, 0.6f, 0.6f, 1};

    Stream<> OnClick() const { return onClickSbj.stream(); }

    void setBtn(bool isActive, bool isComplete);
    void onPointerClick(const PointerEvent& e) override;

  private:
    Subject<> onClickSbj;
};

}  // namespace tricklet
