#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ReflectFwd.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/PointerHandlers.h"

namespace tricklet {

// One button of the hint list: locked, available behind a video, or watched. It answers
// the tap itself and passes it on only while its hint is available.
class GetHintBtnCtrl : public Component, public IPointerClickHandler {
  public:
    static void reflect(Reflect<GetHintBtnCtrl>& r);

    Ref<Button> thisBtn;
    Ref<Image> buttonImg;
    Ref<GameObject> adImg;
    Ref<GameObject> hintText;
    Ref<GameObject> hintTextCenter;
    Color activeCol = Color::white();
    Color deactiveCol{0.6f, 0.6f, 0.6f, 1};
    bool isWatched = false;

    Stream<> OnClick() const { return onClickSbj.stream(); }

    void setBtn(bool isActive, bool watched);
    void hideBtn();
    void onPointerClick(const PointerEvent& e) override;

  private:
    Subject<> onClickSbj;
};

}  // namespace tricklet
