// Copying an object tree at run time: the copy carries its components' registered fields as
// they are at the moment of the copy, and references inside the tree follow the copy.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphics.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace tricklet::test {

// Holds one field for each way a value can be copied: plain values, a reference to an object, a
// reference to a component and a list of references.
class CopyProbe : public Component {
  public:
    // What is named here is what a copy carries. A new member left out of this list keeps its
    // default in the copy, as awakes and secret do.
    static void reflect(Reflect<CopyProbe>& r) {
        r.field("count", &CopyProbe::count)
            .field("label", &CopyProbe::label)
            .field("inside", &CopyProbe::inside)
            .field("outside", &CopyProbe::outside)
            .field("picture", &CopyProbe::picture)
            .field("rooms", &CopyProbe::rooms);
    }
    int count = 0;
    std::string label;
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Image> picture;
    std::vector<Ref<GameObject>> rooms;
    int awakes = 0;  // not a field: each copy counts its own
    int secret = 0;  // not a field: not carried over

  protected:
    void awake() override { ++awakes; }
};
TRICKLET_REGISTER(CopyProbe);

}  // namespace tricklet::test

namespace {
using tricklet::test::CopyProbe;

// The tree is Root with Elsewhere and Piece below it, and Child below Piece. Piece is the
// template, so Child lies inside the copied tree and Elsewhere outside it. The initialisers run in
// the order of declaration: the engine must come before the objects, and each parent before its
// children.
struct Instantiate : ::testing::Test {
    TempDir content;
    Engine engine{Engine::Config{content.path()}};
    GameObject* root = GameObject::create("Root");
    GameObject* elsewhere = GameObject::create("Elsewhere", root);
    GameObject* templ = GameObject::create("Piece", root);
    GameObject* child = GameObject::create("Child", templ);
    CopyProbe* probe = templ->addComponent<CopyProbe>();
    Image* image = child->addComponent<Image>();

    void SetUp() override {
        probe->count = 7;
        probe->label = "paper";
        probe->inside = Ref<GameObject>(child);
        probe->outside = Ref<GameObject>(elsewhere);
        probe->picture = Ref<Image>(image);
        // One reference into the tree, one out of it and one empty, so a single list covers the
        // three outcomes.
        probe->rooms = {Ref<GameObject>(child), Ref<GameObject>(elsewhere), {}};
        probe->secret = 3;
        image->color = {1, 0, 0, 1};
        image->sprite = "art:paper";
        templ->rectTransform().anchoredPosition = {40, 50};
        templ->rectTransform().sizeDelta = {26, 40};
        templ->rectTransform().rotation = 30;
        child->setActive(false);
    }
};

TEST_F(Instantiate, CarriesFieldsChildrenAndRectangle) {
    // The copy goes below the very object that the outside references name; that does not make
    // Elsewhere part of the copied tree.
    GameObject* copy = instantiate(*templ, elsewhere);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), elsewhere);
    EXPECT_EQ(copy->name(), "Piece");
    ASSERT_EQ(copy->childCount(), 1u);
    GameObject* copyChild = copy->child(0);
    EXPECT_FALSE(copyChild->activeSelf()) << "a switched-off child stays off";
    EXPECT_EQ(copy->rectTransform().anchoredPosition, (Vec2{40, 50}));
    EXPECT_EQ(copy->rectTransform().sizeDelta, (Vec2{26, 40}));
    EXPECT_FLOAT_EQ(copy->rectTransform().rotation, 30);

    auto* p = copy->getComponent<CopyProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, probe);
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->label, "paper");
    EXPECT_EQ(p->secret, 0) << "only registered fields are carried";
    EXPECT_EQ(p->awakes, 1) << "the copy is live at once";
    // References into the copied tree follow the copy; others keep their target.
    EXPECT_EQ(p->inside.get(), copyChild);
    EXPECT_EQ(p->outside.get(), elsewhere);
    auto* copyImage = copyChild->getComponent<Image>();
    ASSERT_NE(copyImage, nullptr);
    EXPECT_EQ(p->picture.get(), copyImage);
    // The empty entry is kept as an entry, so the list stays three long and the other rooms keep
    // their index.
    ASSERT_EQ(p->rooms.size(), 3u);
    EXPECT_EQ(p->rooms[0].get(), copyChild);
    EXPECT_EQ(p->rooms[1].get(), elsewhere);
    EXPECT_FALSE(p->rooms[2]);
    EXPECT_EQ(copyImage->sprite, "art:paper");
    EXPECT_EQ(copyImage->color, (Color{1, 0, 0, 1}));
}

TEST_F(Instantiate, CopiesTheTemplateAsItIsNowAndLeavesItAlone) {
    // These changes come after SetUp, so a copy made from values stored earlier would show 7 and
    // red instead of 9 and blue.
    probe->count = 9;
    image->color = {0, 0, 1, 1};
    GameObject* copy = instantiate(*templ, root);
    auto* p = copy->getComponent<CopyProbe>();
    EXPECT_EQ(p->count, 9);
    EXPECT_EQ(copy->child(0)->getComponent<Image>()->color, (Color{0, 0, 1, 1}));
    // Writing to the copy shows that nothing is shared: the template keeps its 9, its blue and the
    // reference to its own child.
    p->count = 1;
    copy->child(0)->getComponent<Image>()->color = {0, 1, 0, 1};
    EXPECT_EQ(probe->count, 9);
    EXPECT_EQ(image->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(probe->inside.get(), child);
}

TEST_F(Instantiate, SwitchedOffTemplateMakesASwitchedOffCopyThatWakesWhenSwitchedOn) {
    templ->setActive(false);
    GameObject* copy = instantiate(*templ, root);
    auto* p = copy->getComponent<CopyProbe>();
    EXPECT_FALSE(copy->activeSelf());
    // Waking is put off, not skipped: the copy has its component and fields already, but awake
    // waits until setActive switches the object on.
    EXPECT_EQ(p->awakes, 0);
    copy->setActive(true);
    EXPECT_EQ(p->awakes, 1);
}

TEST_F(Instantiate, WorldPositionStaysUnderAnotherParent) {
    elsewhere->rectTransform().anchoredPosition = {300, -200};
    const Vec2 before = templ->rectTransform().position();
    // Without the flag the copy would keep its offset {40, 50} and so move along with the new
    // parent's {300, -200}. With centred anchors and pivots, staying in place takes an offset of
    // {40 - 300, 50 + 200} = {-260, 250}.
    GameObject* copy = instantiate(*templ, elsewhere, /*worldPositionStays*/ true);
    EXPECT_NEAR(copy->rectTransform().position().x, before.x, 1e-4);
    EXPECT_NEAR(copy->rectTransform().position().y, before.y, 1e-4);
}

TEST_F(Instantiate, NothingFromAnObjectBeingDestroyed) {
    // Being marked for destruction is enough to refuse the copy, so whoever calls instantiate must
    // be ready for a null result.
    destroy(templ);
    EXPECT_EQ(instantiate(*templ, root), nullptr);
}

}  // namespace
