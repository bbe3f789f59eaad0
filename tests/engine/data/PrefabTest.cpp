/*
 * Loads a host scene that names prefabs and checks both how they are placed and how their faults
 * are reported. The fixture writes the scene and its piece files to a temporary folder and parses
 * them for errors. One test then loads the same scene by name and instantiates pieces under a live
 * object; the other stops at the parse errors. The files must be written before SceneManager loads
 * the scene, so load() comes first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PrefabField.h"
#include "engine/data/SceneAsset.h"
#include "engine/ui/Graphics.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace tricklet::test {

// Holds pieces that are placed only when asked for, as the stage manager holds stages.
class Shelf : public Component {
  public:
    static void reflect(Reflect<Shelf>& r) {
        r.field("pieces", &Shelf::pieces).field("area", &Shelf::area);
    }
    // An entry can be a file path, null or an object written inline; kHost and its callers use all
    // three forms.
    std::vector<Prefab> pieces;
    Ref<GameObject> area;
};
TRICKLET_REGISTER(Shelf);

// A piece's script: one reference into the scene that places it, one into itself.
class Piece : public Component {
  public:
    static void reflect(Reflect<Piece>& r) {
        r.field("hostButton", &Piece::hostButton).field("own", &Piece::own);
    }
    // Counts calls rather than setting a flag, so a second awake on the same copy would show.
    void awake() override { ++awakened; }
    // Filled from a path to an object, then bound to the Button on that object. The leading slash
    // in "/Panel/Menu" starts the path at the scene's top.
    Ref<Button> hostButton;
    // A path without a leading slash, such as "Inner", starts at the object that carries the
    // script.
    Ref<GameObject> own;
    int awakened = 0;
};
TRICKLET_REGISTER(Piece);

}  // namespace tricklet::test

namespace {
using tricklet::test::Piece;
using tricklet::test::Shelf;

// PIECE_B is a marker, so this text is not valid JSON until load() puts a JSON value in its place.
constexpr const char* kHost = R"({"objects": [{"name": "Panel", "children": [
    {"name": "Menu", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Area"},
    {"name": "Holder", "components": [{"type": "Shelf", "area": "/Panel/Area",
        "pieces": ["pieces/a.json", null, PIECE_B]}]}]}]})";

// A piece file wraps its object in an "object" key, which is why pointers into it start with
// /object. An inline piece is the bare object.
constexpr const char* kPieceA = R"({"object": {"name": "PieceA", "components": [
    {"type": "Piece", "hostButton": "/Panel/Menu", "own": "Inner"}],
    "children": [{"name": "Inner"}]}})";

struct Prefabs : ::testing::Test {
    TempDir content;
    // Declared after content because its configuration reads content.path(), and members are built
    // in the order they are declared.
    Engine engine{Engine::Config{content.path()}};

    // hostPieceB is raw JSON, so a path needs its own quotes, as in the default. An empty pieceB
    // writes no b.json.
    std::vector<ContentError> load(const std::string& pieceA, const std::string& pieceB,
                                   const std::string& hostPieceB = "\"pieces/b.json\"") {
        content.write("pieces/a.json", pieceA);
        if (!pieceB.empty()) content.write("pieces/b.json", pieceB);
        std::string host = kHost;
        // 7 is the length of the marker PIECE_B.
        host.replace(host.find("PIECE_B"), 7, hostPieceB);
        content.write("scenes/Host.json", host);
        std::vector<ContentError> errors;
        SceneLoader::parseFile(content.path() / "scenes/Host.json", content.path(), errors);
        return errors;
    }
};

TEST_F(Prefabs, APieceIsPlacedOnlyWhenAskedAndBindsToTheSceneAndItself) {
    ASSERT_TRUE(load(kPieceA, R"({"name": "PieceB"})", R"({"name": "Inline"})").empty());
    SceneManager::loadScene("Host");
    auto* shelf = SceneManager::findObjectOfType<Shelf>();
    ASSERT_NE(shelf, nullptr);
    // The null entry keeps its slot, so the inline piece stays at index 2.
    ASSERT_EQ(shelf->pieces.size(), 3u);
    EXPECT_EQ(shelf->pieces[0].id(), "pieces/a.json");
    EXPECT_FALSE(shelf->pieces[1]);
    EXPECT_EQ(shelf->pieces[2].asset()->name, "Inline");
    GameObject& area = *shelf->area;
    EXPECT_EQ(area.childCount(), 0u) << "nothing is placed by the scene load";

    GameObject* first = shelf->pieces[0].instantiate(area);
    GameObject* second = shelf->pieces[0].instantiate(area);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(area.childCount(), 2u);
    EXPECT_EQ(first->path(), "Panel/Area/PieceA");
    for (GameObject* placed : {first, second}) {
        auto* piece = placed->getComponent<Piece>();
        ASSERT_NE(piece, nullptr);
        // The count is already 1 when instantiate returns: the piece wakes during the call, not on
        // a later frame.
        EXPECT_EQ(piece->awakened, 1) << "placed live under a live object";
        EXPECT_EQ(piece->hostButton.get(),
                  SceneManager::find("Panel/Menu")->getComponent<Button>());
        EXPECT_EQ(piece->own.get(), placed->find("Inner")) << "each copy binds to its own objects";
    }
    EXPECT_EQ(shelf->pieces[2].instantiate(area)->name(), "Inline");
}

TEST_F(Prefabs, APieceIsCheckedWithTheSceneThatNamesIt) {
    struct Case {
        const char* what;
        std::string pieceA;
        std::string hostPieceB;
        std::string file;
        std::string pointer;
        std::string message;
    };
    // The expected file is the one where the faulty text stands: a.json for its own references,
    // Host.json for a bad path or an inline piece. In the long pointer, children/2 is Holder,
    // components/0 its Shelf and pieces/2 the third entry.
    const Case cases[] = {
        {"no such scene object",
         R"({"object": {"name": "P", "components": [{"type": "Piece", "hostButton": "/Panel/Nope"}]}})",
         "null", "pieces/a.json", "/object/components/0/hostButton", "has no child \"Nope\""},
        {"a scene object without the component",
         R"({"object": {"name": "P", "components": [{"type": "Piece", "hostButton": "/Panel/Area"}]}})",
         "null", "pieces/a.json", "/object/components/0/hostButton", "has no Button"},
        {"climbing out of the piece",
         R"({"object": {"name": "P", "components": [{"type": "Piece", "own": "../Menu"}]}})",
         "null", "pieces/a.json", "/object/components/0/own", "climbs above the prefab's root"},
        {"a missing file", kPieceA, "\"pieces/none.json\"", "scenes/Host.json",
         "/objects/0/children/2/components/0/pieces/2", "no content file \"pieces/none.json\""},
        {"a file outside the content", kPieceA, "\"../x.json\"", "scenes/Host.json",
         "/objects/0/children/2/components/0/pieces/2", "must not leave"},
        {"an inline piece's own fault", kPieceA,
         R"({"name": "I", "components": [{"type": "Piece", "own": "Gone"}]})", "scenes/Host.json",
         "/objects/0/children/2/components/0/pieces/2/components/0/own", "no object at \"Gone\""},
    };
    for (const auto& c : cases) {
        // Both files are written again for each case, so a fault from one round does not reach the
        // next.
        const auto errors = load(c.pieceA, "", c.hostPieceB);
        // Exactly one error is wanted, so a fault must not be reported twice. The assertion also
        // guards the errors[0] reads below.
        ASSERT_EQ(errors.size(), 1u) << c.what << (errors.empty() ? "" : ": " + errors[0].text());
        EXPECT_EQ(errors[0].file, c.file) << c.what;
        EXPECT_EQ(errors[0].pointer, c.pointer) << c.what;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos)
            << c.what << ": " << errors[0].text();
    }
}

}  // namespace
