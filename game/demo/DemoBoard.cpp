/*
 * Counts button taps, mirrors the count in a label, and shows a star half a second after the count
 * reaches its target; a reset hides the star and starts again from zero.
 */
#include "game/demo/DemoBoard.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/data/Reflect.h"

namespace tricklet {

void DemoBoard::reflect(Reflect<DemoBoard>& r) {
    r.field("button", &DemoBoard::button)
        .field("label", &DemoBoard::label)
        .field("star", &DemoBoard::star)
        .field("tapsForStar", &DemoBoard::tapsForStar);
    r.call("resetBoard", &DemoBoard::resetBoard);
}

void DemoBoard::start() {
    if (!button) return;
    button->OnClick().subscribe(*this, [this] {
        ++taps_;
        if (label) label->text = "Taps: " + std::to_string(taps_);
        Debug::logf("demo: tap {}", taps_);
        // Equality rather than >= starts the routine once per count-up: with tapsForStar 3, tap 3
        // starts it and tap 4 does not.
        if (taps_ == tapsForStar) startRoutine(showStar());
    });
}

Routine DemoBoard::showStar() {
    co_await seconds(0.5f);
    if (star) star->setActive(true);
    Debug::log("demo: star shown");
}

void DemoBoard::resetBoard() {
    taps_ = 0;
    if (label) label->text = "Taps: 0";
    if (star) star->setActive(false);
}

}  // namespace tricklet
