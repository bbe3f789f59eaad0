#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneAsset.h"
#include "engine/ui/Graphics.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace tricklet::test {

// One field of every kind a scene can fill.
class Gadget : public Component {
  public:
    static void reflect(Reflect<Gadget>& r) {
        r.field("count", &Gadget::count)
            .field("ratio", &Gadget::ratio)
            .field("on", &Gadget::on)
            .field("label", &Gadget::label)
            .field("tint", &Gadget::tint)
            .field("offset", &Gadget::offset)
            .field("target", &Gadget::target)
            .field("button", &Gadget::button)
            .field("rooms", &Gadget::rooms)
            .field("numbers", &Gadget::numbers);
        r.call("poke", &Gadget::poke).call("pokeWith", &Gadget::pokeWith);
    }
    int count = 0;
    float ratio = 0;
    bool on = false;
    std::string label;
    Color tint;
    Vec2 offset;
    Ref<GameObject> target;
    Ref<Button> button;
    std::vector<Ref<RectTransform>> rooms;
    std::vector<int> numbers;
    int pokes = 0;
    void poke() { ++pokes; }
    void pokeWith(int n) { pokes += n; }
};
TRICKLET_REGISTER(Gadget);

}  // namespace tricklet::test

namespace {
using tricklet::test::Gadget;

struct Loader : ::testing::Test {
    TempDir content;
    Engine engine{Engine::Config{content.path()}};

    std::vector<ContentError> parse(const std::string& text,
                                    std::shared_ptr<SceneAsset>* out = nullptr) {
        std::vector<ContentError> errors;
        auto file = content.write("scenes/Test.json", text);
        auto asset = SceneLoader::parseFile(file, content.path(), errors);
        EXPECT_EQ(asset == nullptr, !errors.empty());
        if (out) *out = asset;
        return errors;
    }
};

TEST_F(Loader, FillsEveryKindOfField) {
    content.write("stages/room.json", R"({"name": "Room", "rect": {"pos": [1080, 0]},
        "components": [{"type": "Button"}]})");
    std::shared_ptr<SceneAsset> asset;
    const auto errors = parse(R"({"objects": [
      {"name": "Stage", "rect": {"anchor": "stretch", "size": [0, 0], "rotation": 15},
       "components": [{"type": "Gadget", "count": 3, "ratio": 0.5, "on": true, "label": "hi",
                       "tint": "#ff000080", "offset": [1, -2], "target": "/Other/Deep",
                       "button": "Room2", "rooms": ["Room1", "Room2"], "numbers": [1, 2, 3]}],
       "children": [{"include": "stages/room.json", "name": "Room1"},
                    {"include": "stages/room.json", "name": "Room2", "active": false}]},
      {"name": "Other", "children": [{"name": "Deep"}]}
    ]})",
                              &asset);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    Scene scene("Test");
    asset->instantiateInto(scene);
    GameObject* stage = scene.find("Stage");
    auto* g = stage->getComponent<Gadget>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->count, 3);
    EXPECT_FLOAT_EQ(g->ratio, 0.5f);
    EXPECT_TRUE(g->on);
    EXPECT_EQ(g->label, "hi");
    EXPECT_NEAR(g->tint.a, 128.f / 255, 1e-6);
    EXPECT_EQ(g->offset, (Vec2{1, -2}));
    EXPECT_EQ(g->target.get(), scene.find("Other/Deep"));
    EXPECT_EQ(g->button.get(), scene.find("Stage/Room2")->getComponent<Button>());
    ASSERT_EQ(g->rooms.size(), 2u);
    EXPECT_EQ(g->rooms[1]->anchoredPosition, (Vec2{1080, 0}));
    EXPECT_FALSE(scene.find("Stage/Room2")->activeSelf());
    EXPECT_EQ(g->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(stage->rectTransform().rotation, 15.f);
}

TEST_F(Loader, BadContentNamesTheFileThePlaceAndTheProblem) {
    struct Case {
        const char* what;
        std::string json;
        std::string pointer;
        std::string message;
    };
    const Case cases[] = {
        {"truncated", R"({"objects": [ {"name": "A")", "", "not valid JSON"},
        {"not a scene", R"([1, 2])", "", "a list \"objects\""},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type", "unknown component type \"Nope\""},
        {"abstract type", R"({"objects": [{"name": "A", "components": [{"type": "Graphic"}]}]})",
         "/objects/0/components/0/type", "cannot be placed"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "cnt": 1}]}]})",
         "/objects/0/components/0/cnt", "Gadget has no field \"cnt\""},
        {"wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "count": "3"}]}]})",
         "/objects/0/components/0/count", "expected a whole number"},
        {"bad colour",
         R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "tint": "#12"}]}]})",
         "/objects/0/components/0/tint", "expected a colour"},
        {"missing path",
         R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "target": "B/C"}]}]})",
         "/objects/0/components/0/target", "no object at \"B/C\""},
        {"no such component",
         R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "button": "."}]}]})",
         "/objects/0/components/0/button", "has no Button"},
        {"bad list item",
         R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "rooms": [".", "X"]}]}]})",
         "/objects/0/components/0/rooms/1", "no object at \"X\""},
        {"nameless", R"({"objects": [{"active": true}]})", "/objects/0/name", "non-empty \"name\""},
        {"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour",
         "unknown key"},
        {"bad rect", R"({"objects": [{"name": "A", "rect": {"pos": [1]}}]})", "/objects/0/rect/pos",
         "expected a pair"},
        {"include escapes", R"({"objects": [{"include": "../secret.json"}]})", "/objects/0/include",
         "must not leave"},
        {"include missing", R"({"objects": [{"include": "stages/none.json"}]})", "",
         "cannot read the file"},
    };
    for (const auto& c : cases) {
        const auto errors = parse(c.json);
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_EQ(errors[0].pointer, c.pointer) << c.what;
        EXPECT_NE(errors[0].text().find(c.message), std::string::npos)
            << c.what << ": " << errors[0].text();
        EXPECT_NE(errors[0].text().find(".json"), std::string::npos)
            << c.what << ": names the file";
    }
}

TEST_F(Loader, IncludeCyclesAreStopped) {
    content.write("stages/loop.json",
                  R"({"name": "L", "children": [{"include": "stages/loop.json"}]})");
    const auto errors = parse(R"({"objects": [{"include": "stages/loop.json"}]})");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().message.find("nest too deeply"), std::string::npos);
}

TEST_F(Loader, NamedOperationsAreCallableThroughTheRegistry) {
    const TypeInfo* type = TypeRegistry::find("Gadget");
    ASSERT_NE(type, nullptr);
    Gadget g;
    type->findCall("poke")->invoke(g, CallArg{});
    const CallInfo* with = type->findCall("pokeWith");
    ASSERT_NE(with, nullptr);
    EXPECT_TRUE(with->accepts(ArgKind::Int));
    EXPECT_FALSE(with->accepts(ArgKind::String));
    with->invoke(g, CallArg::ofInt(4));
    EXPECT_EQ(g.pokes, 5);
    EXPECT_TRUE(TypeRegistry::find("Image")->isA(typeid(Graphic)));
}

TEST_F(Loader, ALoadThatFailsStopsTheProgram) {
    content.write("scenes/Broken.json",
                  R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    EXPECT_EXIT(
        SceneManager::loadScene("Broken"), ::testing::ExitedWithCode(2),
        "cannot load scene \"Broken\":\n.*scenes/Broken.json at /objects/0/components/0/type");
}

}  // namespace
