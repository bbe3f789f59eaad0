#pragma once
// Whether a result panel's card holds just what it shows: its shown buttons (and the named
// other items of its column) in order from the top, inside the card, with no empty slot
// under the title and no empty card under the last of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/host/PlayDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

inline void expectCardHolds(PlayDriver& player, const std::string& panel,
                            const std::vector<std::string>& expected,
                            const std::vector<std::string>& otherItems = {}) {
    GameObject* root = player.find(panel);
    ASSERT_TRUE(root && root->activeInHierarchy()) << panel;
    const Rect card = player.find(panel + "/Card")->rectTransform().worldRect();
    const Rect title = player.find(panel + "/Title")->rectTransform().worldRect();
    struct Shown {
        Rect rect;
        std::string name;
    };
    std::vector<Shown> shown;
    for (const auto& child : root->children()) {
        const bool item =
            child->getComponent<Button>() ||
            std::find(otherItems.begin(), otherItems.end(), child->name()) != otherItems.end();
        if (!child->activeInHierarchy() || !item) continue;
        const Rect r = child->rectTransform().worldRect();
        EXPECT_TRUE(card.contains(r.min()) && card.contains(r.max()))
            << panel << ": " << child->name() << " lies outside the card";
        shown.push_back({r, child->name()});
    }
    ASSERT_FALSE(shown.empty()) << panel;
    std::sort(shown.begin(), shown.end(),
              [](const Shown& a, const Shown& b) { return a.rect.center().y > b.rect.center().y; });
    std::vector<std::string> names;
    for (const auto& s : shown)
        if (std::find(otherItems.begin(), otherItems.end(), s.name) == otherItems.end())
            names.push_back(s.name);
    EXPECT_EQ(names, expected) << panel;
    const Rect& first = shown.front().rect;
    const Rect& last = shown.back().rect;
    // The main scene's full cards keep less than half an item's height in either place.
    EXPECT_LT(title.min().y - first.max().y, first.height)
        << panel << ": an empty slot under the title";
    EXPECT_LT(last.min().y - card.min().y, last.height)
        << panel << ": empty card under the buttons";
}

}  // namespace tricklet
