/*
 * Stacks the showing items downwards and stretches the card to end below them. Each layout starts
 * from the edges measured once at the beginning, so repeated calls do not drift.
 */
#include "game/panels/CardColumn.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void CardColumn::reflect(Reflect<CardColumn>& r) {
    r.required("card", &CardColumn::card)
        .field("items", &CardColumn::items)
        .field("gap", &CardColumn::gap)
        .field("margin", &CardColumn::margin);
}

namespace {
// Turns a pivot position into a top edge: y 100, pivot 0.5 and height 40 give 120.
float topOf(const RectTransform& rt) {
    return rt.anchoredPosition.y + (1 - rt.pivot.y) * rt.size().y;
}
}  // namespace

void CardColumn::awake() {
    measure();
}

void CardColumn::onEnable() {
    layout();
}

// The column's top and the card's top edge as the data placed them, before any layout.
void CardColumn::measure() {
    // layout() moves the first item, so measuring again could take a moved edge for the original.
    if (measured_) return;
    measured_ = true;
    if (card) cardTop_ = topOf(card->rectTransform());
    if (!items.empty() && items.front()) top_ = topOf(items.front()->rectTransform());
}

void CardColumn::layout() {
    measure();
    float y = top_;
    bool any = false;
    for (auto& item : items) {
        if (!item || !item->activeSelf()) continue;
        RectTransform& rt = item->rectTransform();
        const float h = rt.size().y;
        rt.anchoredPosition.y = y - (1 - rt.pivot.y) * h;
        y -= h + gap;
        any = true;
    }
    if (!card || !any) return;
    RectTransform& rt = card->rectTransform();
    // The loop leaves one gap too many, which is added back: top 0, two items of 100, gap 20 and
    // margin 60 give y -240 and bottom -280.
    const float bottom = y + gap - margin;
    const float height = cardTop_ - bottom;
    rt.setSize({rt.size().x, height});
    rt.anchoredPosition.y = bottom + rt.pivot.y * height;
}

}  // namespace tricklet
