/*
 * Parses small scenes written as JSON text and checks the objects built from them or the errors
 * reported. Most tests go through the fixture's parse(), which saves the text as a scene file,
 * runs SceneLoader on it and hands back the errors and, on request, the asset; the asset is then
 * instantiated into a local Scene for inspection. Two component classes supply the reflected
 * fields: one with plain and reference fields, one with required references. Prefab files must be
 * written before the scene that includes them is parsed.
 */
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
    // The strings here are the keys a scene writes; a key that is not listed, such as "cnt", is an
    // error. Calls are registered apart from fields and are looked up with findCall.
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
    // Not reflected, so a scene cannot set it; it records what the two calls below did.
    int pokes = 0;
    void poke() { ++pokes; }
    // Takes an int where poke takes nothing, so the registry has to tell the argument kinds of its
    // calls apart.
    void pokeWith(int n) { pokes += n; }
};
TRICKLET_REGISTER(Gadget);

// A script that cannot work without its references.
class Needy : public Component {
  public:
    // A required reference must be written and must resolve; a required list must also hold at
    // least one item. An ordinary field may be left out.
    static void reflect(Reflect<Needy>& r) {
        r.required("door", &Needy::door)
            .required("rooms", &Needy::rooms)
            .field("spare", &Needy::spare);
    }
    Ref<Button> door;
    std::vector<Ref<RectTransform>> rooms;
    Ref<GameObject> spare;  // may stay empty
};
TRICKLET_REGISTER(Needy);

}  // namespace tricklet::test

namespace {
using tricklet::test::Gadget;
using tricklet::test::Needy;

struct Loader : ::testing::Test {
    TempDir content;
    // Must follow content, whose path it needs while the members are being built.
    Engine engine{Engine::Config{content.path()}};

    // Each call writes the same scenes/Test.json, so a test can parse many texts in turn. Included
    // files have to be in the content folder by then.
    std::vector<ContentError> parse(const std::string& text,
                                    std::shared_ptr<SceneAsset>* out = nullptr) {
        std::vector<ContentError> errors;
        auto file = content.write("scenes/Test.json", text);
        auto asset = SceneLoader::parseFile(file, content.path(), errors);
        // Holds the loader to all or nothing: an asset comes back exactly when there are no
        // errors. A half-built asset beside an error list would fail here, in whichever test made
        // it.
        EXPECT_EQ(asset == nullptr, !errors.empty());
        if (out) *out = asset;
        return errors;
    }
};

TEST_F(Loader, FillsEveryKindOfField) {
    // The root is called Room here, but both includes below give it their own name, which the
    // paths "Room1" and "Room2" then rely on.
    content.write("stages/room.json", R"({"name": "Room", "rect": {"pos": [1080, 0]},
        "components": [{"type": "Button"}]})");
    std::shared_ptr<SceneAsset> asset;
    // "/Other/Deep" starts at the scene's top, while "Room2" starts at Stage, the object holding
    // the Gadget. Other is written after Stage, so references can be resolved only once the later
    // objects are known.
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
    // The streamed text is evaluated only when the assertion fails, so errors[0] is not read from
    // an empty list.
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
    // The last two digits of #ff000080 are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(g->tint.a, 128.f / 255, 1e-6);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(g->offset, (Vec2{1, -2}));
    EXPECT_EQ(g->target.get(), scene.find("Other/Deep"));
    // The path names an object, but the field holds its Button. Room2 is inactive and is still
    // found, both by the loader and by scene.find.
    EXPECT_EQ(g->button.get(), scene.find("Stage/Room2")->getComponent<Button>());
    ASSERT_EQ(g->rooms.size(), 2u);
    // The position comes from room.json, since the include itself writes no rect.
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
    // An empty pointer means the fault has no place inside the JSON: the text does not parse, its
    // top value is wrong, or the file cannot be read. Otherwise the pointer leads to the faulty
    // key, even a missing one, as with /objects/0/name. In the list case "." is the object itself
    // and resolves, so only item 1 is at fault.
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
    // Only the first error is compared, so these cases do not fix how many may follow it.
    for (const auto& c : cases) {
        const auto errors = parse(c.json);
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_EQ(errors[0].pointer, c.pointer) << c.what;
        EXPECT_NE(errors[0].text().find(c.message), std::string::npos)
            << c.what << ": " << errors[0].text();
        // Checked on the full text, because even an error with an empty pointer has to say which
        // file it is about.
        EXPECT_NE(errors[0].text().find(".json"), std::string::npos)
            << c.what << ": names the file";
    }
}

TEST_F(Loader, IncludeCyclesAreStopped) {
    // The file includes itself as its own child, so expanding it would never end without a limit
    // on nesting.
    content.write("stages/loop.json",
                  R"({"name": "L", "children": [{"include": "stages/loop.json"}]})");
    const auto errors = parse(R"({"objects": [{"include": "stages/loop.json"}]})");
    ASSERT_FALSE(errors.empty());
    // Reads the last error, so the test does not depend on the limit being the first thing
    // reported.
    EXPECT_NE(errors.back().message.find("nest too deeply"), std::string::npos);
}

TEST_F(Loader, NamedOperationsAreCallableThroughTheRegistry) {
    const TypeInfo* type = TypeRegistry::find("Gadget");
    ASSERT_NE(type, nullptr);
    // A plain local object is enough: invoke works on the instance it is given, with no scene or
    // owner.
    Gadget g;
    type->findCall("poke")->invoke(g, CallArg{});
    const CallInfo* with = type->findCall("pokeWith");
    ASSERT_NE(with, nullptr);
    EXPECT_TRUE(with->accepts(ArgKind::Int));
    EXPECT_FALSE(with->accepts(ArgKind::String));
    with->invoke(g, CallArg::ofInt(4));
    // poke adds 1 and pokeWith adds 4, which makes 5.
    EXPECT_EQ(g.pokes, 5);
    // isA has to see through inheritance: Image is registered under its own name and is asked
    // about its base class.
    EXPECT_TRUE(TypeRegistry::find("Image")->isA(typeid(Graphic)));
}

TEST_F(Loader, ALoadThatFailsStopsTheProgram) {
    content.write("scenes/Broken.json",
                  R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // The load ends the process, so gtest runs it in a child process and matches the exit code and
    // the error output there. The ".*" in the pattern takes up the temporary folder's path, which
    // differs between runs.
    EXPECT_EXIT(
        SceneManager::loadScene("Broken"), ::testing::ExitedWithCode(2),
        "cannot load scene \"Broken\":\n.*scenes/Broken.json at /objects/0/components/0/type");
}

// A prefab: a locker with a door, a knob on the door, and a reference inside it.
constexpr const char* kLockerPrefab =
    R"({"name": "Locker", "rect": {"pos": [0, 0], "size": [200, 400]},
    "components": [{"type": "Image", "sprite": "art:locker"},
                   {"type": "Gadget", "count": 1, "target": "Door", "label": "prefab"}],
    "children": [{"name": "Door", "rect": {"pos": [10, 0], "size": [180, 380]},
                  "components": [{"type": "Image"}, {"type": "Image", "sprite": "art:shine"}],
                  "children": [{"name": "Knob", "rect": {"pos": [60, 0]},
                                "components": [{"type": "Image", "sprite": "art:knob"}]}]}]})";

// Includes one prefab untouched, once with many changes and once through a second prefab, to show
// that changes merge value by value and stay with the placement that wrote them.
TEST_F(Loader, AnIncludeChangesAnyFieldOfTheObjectsItPlacesByPath) {
    content.write("prefabs/locker.json", kLockerPrefab);
    // A prefab of a prefab: the outer change is applied after the inner one.
    content.write("prefabs/blue_locker.json", R"({"include": "prefabs/locker.json",
        "override": {"Door/Knob": {"components": {"Image": {"sprite": "art:blue_knob"}}}}})");
    std::shared_ptr<SceneAsset> asset;
    // Override keys are paths below the included root, and "" is the root itself. "Image[1]" is
    // the second Image, counted from zero. "Door/Knob" uses the prefab's own name for the object
    // although that same change renames it to Handle.
    const auto errors = parse(R"({"objects": [{"name": "Room", "children": [
      {"include": "prefabs/locker.json", "name": "Left"},
      {"include": "prefabs/locker.json", "name": "Right", "rect": {"pos": [300, -20]},
       "components": {"Gadget": {"count": 7}, "Button": {}},
       "override": {"Door": {"active": false, "rect": {"size": [90, 380]},
                             "components": {"Image[1]": {"sprite": "art:dull"}}},
                    "Door/Knob": {"name": "Handle", "components": {"Image": {"color": "#ff0000"}}},
                    "": {"children": [{"name": "Sticker"}]}}},
      {"include": "prefabs/blue_locker.json", "name": "Blue",
       "override": {"Door/Knob": {"rect": {"pos": [5, 5]}}}}]}]})",
                              &asset);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    Scene scene("Test");
    asset->instantiateInto(scene);

    GameObject* left = scene.find("Room/Left");
    GameObject* right = scene.find("Room/Right");
    ASSERT_TRUE(left && right);
    // The first placement is the prefab as drawn.
    EXPECT_EQ(left->rectTransform().anchoredPosition, (Vec2{0, 0}));
    // Right sets this count to 7, so 1 here shows that a change does not write through to the
    // shared prefab.
    EXPECT_EQ(left->getComponent<Gadget>()->count, 1);
    EXPECT_TRUE(scene.find("Room/Left/Door")->activeSelf());
    EXPECT_EQ(scene.find("Room/Left/Door/Knob")->getComponent<Image>()->sprite, "art:knob");
    EXPECT_EQ(left->getComponent<Button>(), nullptr);

    // The second has only what its changes write changed.
    EXPECT_EQ(right->rectTransform().anchoredPosition, (Vec2{300, -20}));
    // Right writes only pos, so the size 200 by 400 still comes from the prefab.
    EXPECT_EQ(right->rectTransform().sizeDelta, (Vec2{200, 400})) << "an unwritten value stays";
    auto* g = right->getComponent<Gadget>();
    EXPECT_EQ(g->count, 7);
    EXPECT_EQ(g->label, "prefab");
    EXPECT_NE(right->getComponent<Button>(), nullptr) << "a type the object lacks is added";
    GameObject* door = scene.find("Room/Right/Door");
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(door->rectTransform().sizeDelta, (Vec2{90, 380}));
    // The same merge one level down: the change gives Door a new size, and its position 10, 0
    // stays.
    EXPECT_EQ(door->rectTransform().anchoredPosition, (Vec2{10, 0}));
    const auto images = door->getComponents<Image>();
    // Still two: an indexed key changes the component already there and does not add a third.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->sprite, "");
    EXPECT_EQ(images[1]->sprite, "art:dull");
    GameObject* handle = scene.find("Room/Right/Door/Handle");
    ASSERT_NE(handle, nullptr) << "renamed";
    // Six digits leave alpha out, and it becomes 1.
    EXPECT_EQ(handle->getComponent<Image>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(handle->getComponent<Image>()->sprite, "art:knob");
    // The prefab's target "Door" is relative to the object holding the Gadget, so renaming the
    // root to Right does not break it.
    EXPECT_EQ(g->target.get(), door) << "the prefab's own references resolve in each copy";
    EXPECT_NE(scene.find("Room/Right/Sticker"), nullptr);

    GameObject* blueKnob = scene.find("Room/Blue/Door/Knob");
    ASSERT_NE(blueKnob, nullptr);
    // The sprite comes from the override in blue_locker.json and the position below from the
    // scene's, so changes at both levels reach the same knob. The scene's path still starts at the
    // locker's root, with no extra step for the middle file.
    EXPECT_EQ(blueKnob->getComponent<Image>()->sprite, "art:blue_knob");
    EXPECT_EQ(blueKnob->rectTransform().anchoredPosition, (Vec2{5, 5}));
}

TEST_F(Loader, ABadChangeIsReportedWhereTheIncludingFileWritesIt) {
    content.write("prefabs/locker.json", kLockerPrefab);
    // Two top-level objects, so a change has no single root to apply to and must say which object
    // it means.
    content.write("prefabs/pair.json",
                  R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})");
    struct Case {
        const char* what;
        std::string entry;
        std::string pointer;  // below /objects/0
        std::string message;
    };
    // The locker's root has one Image, so "Image[1]" asks for a second and is refused. A bare type
    // name the object lacks would be added instead, as Button is in the test above, provided the
    // type is known.
    const Case cases[] = {
        {"no such path", R"({"include": "prefabs/locker.json", "override": {"Lid": {}}})",
         "/override/Lid", "no object \"Lid\""},
        {"unknown change key",
         R"({"include": "prefabs/locker.json", "override": {"Door": {"colour": 1}}})",
         "/override/Door/colour", "unknown key \"colour\""},
        {"bad field value",
         R"({"include": "prefabs/locker.json", "components": {"Gadget": {"count": "x"}}})",
         "/components/Gadget/count", "expected a whole number"},
        {"unknown field",
         R"({"include": "prefabs/locker.json", "components": {"Gadget": {"cnt": 1}}})",
         "/components/Gadget/cnt", "Gadget has no field \"cnt\""},
        {"missing nth component",
         R"({"include": "prefabs/locker.json", "components": {"Image[1]": {}}})",
         "/components/Image[1]", "has no Image[1]"},
        {"unknown type", R"({"include": "prefabs/locker.json", "components": {"Imgae": {}}})",
         "/components/Imgae", "unknown component type \"Imgae\""},
        {"bad reference in a change",
         R"({"include": "prefabs/locker.json", "components": {"Gadget": {"target": "Nope"}}})",
         "/components/Gadget/target", "no object at \"Nope\""},
        {"unknown include key", R"({"include": "prefabs/locker.json", "colour": 1})", "/colour",
         "unknown key \"colour\" in an include"},
        {"several objects changed at the top", R"({"include": "prefabs/pair.json", "name": "X"})",
         "/name", "holds several objects"},
        {"several objects: path by name",
         R"({"include": "prefabs/pair.json", "override": {"C": {}}})", "/override/C",
         "start with one of its objects' names"},
    };
    for (const auto& c : cases) {
        // The entry becomes the scene's only object, so every expected pointer gets the prefix
        // /objects/0; the first case expects /objects/0/override/Lid.
        const auto errors = parse(R"({"objects": [)" + c.entry + "]}");
        ASSERT_FALSE(errors.empty()) << c.what;
        // The changed fields belong to the prefab's objects, but the mistake is in the text of the
        // scene, so that is the file to name.
        EXPECT_EQ(errors[0].file, "scenes/Test.json") << c.what;
        EXPECT_EQ(errors[0].pointer, "/objects/0" + c.pointer)
            << c.what << ": " << errors[0].text();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos)
            << c.what << ": " << errors[0].text();
    }
    // Paths into a file of several objects start with an object's name.
    EXPECT_TRUE(
        parse(
            R"({"objects": [{"include": "prefabs/pair.json", "override": {"B/C": {"active": false}}}]})")
            .empty());
}

TEST_F(Loader, ARequiredReferenceLeftOutIsReportedWithItsPlace) {
    // Leaves out "door" although a child with a Button exists, so the prefab is incomplete until a
    // placement supplies the path. The "." in rooms is the object itself, whose RectTransform
    // satisfies that list.
    content.write("prefabs/needy.json",
                  R"({"name": "N", "components": [{"type": "Needy", "rooms": ["."]}],
        "children": [{"name": "Door", "components": [{"type": "Button"}]}]})");
    struct Case {
        const char* what;
        std::string json;
        std::string file;
        std::string pointer;
        std::string message;
    };
    // Null and an empty list count as not filled, each with its own message. A path that is
    // written but leads nowhere gets the ordinary "no object" error instead. In the last case
    // nothing in the scene mentions the door, so the prefab file is named, and its pointer has no
    // /objects/0 because that file holds a single object.
    const Case cases[] = {
        {"left out",
         R"({"objects": [{"name": "A", "components": [{"type": "Needy", "rooms": ["."]}]}]})",
         "scenes/Test.json", "/objects/0/components/0/door",
         "Needy on \"A\" needs \"door\": a path to an object with a Button"},
        {"null", R"({"objects": [{"name": "A", "components": [{"type": "Needy", "door": null,
             "rooms": ["."]}]}]})",
         "scenes/Test.json", "/objects/0/components/0/door", "\"door\" is required"},
        {"empty list",
         R"({"objects": [{"name": "A", "components": [{"type": "Needy", "door": "B", "rooms": []}],
             "children": [{"name": "B", "components": [{"type": "Button"}]}]}]})",
         "scenes/Test.json", "/objects/0/components/0/rooms", "not an empty list"},
        {"unresolved", R"({"objects": [{"name": "A", "components": [{"type": "Needy",
             "door": "Dor", "rooms": ["."]}]}]})",
         "scenes/Test.json", "/objects/0/components/0/door", "no object at \"Dor\""},
        {"left out in a prefab", R"({"objects": [{"include": "prefabs/needy.json"}]})",
         "prefabs/needy.json", "/components/0/door", "needs \"door\""},
    };
    for (const auto& c : cases) {
        const auto errors = parse(c.json);
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_EQ(errors[0].file, c.file) << c.what;
        EXPECT_EQ(errors[0].pointer, c.pointer) << c.what << ": " << errors[0].text();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos)
            << c.what << ": " << errors[0].text();
    }
    // A placement may supply what its prefab leaves to it; the optional one may stay out.
    std::shared_ptr<SceneAsset> asset;
    // The include adds only "door"; "rooms" still comes from the prefab. The required check
    // therefore has to look at the merged component, not at either file alone. "Door" is resolved
    // from the placed N, not from the scene's top.
    const auto errors = parse(R"({"objects": [{"include": "prefabs/needy.json",
        "components": {"Needy": {"door": "Door"}}}]})",
                              &asset);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    Scene scene("Test");
    asset->instantiateInto(scene);
    EXPECT_EQ(scene.find("N")->getComponent<Needy>()->door.get(),
              scene.find("N/Door")->getComponent<Button>());
}

}  // namespace
