// The JSON scene and prefab loader, Instantiate and object copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ScratchDir.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Prefab.h"
#include "host/core/Engine.h"

namespace {

using host::GameObject;
using testing_support::ScratchDir;

// A behaviour with a field of every kind the reader knows.
class LoaderTestMover : public host::Behaviour {
public:
    bool flag = false;
    int32_t count = 0;
    int64_t big = 0;
    float speed = 1;
    double precise = 0;
    // The default passes the Check in Fields, so a component that leaves mode out is still valid.
    std::string mode = "walk";
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 colour{1};
    // glm::quat takes w first, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    std::vector<std::string> labels;
    std::vector<float> weights;
    // Filled from an object path in JSON. It is a plain pointer into the object tree, which is why
    // copying an object has to remap it.
    GameObject* target = nullptr;
    // What target held when Awake ran. Comparing it later shows whether references were resolved
    // before the object woke, which target alone cannot tell.
    GameObject* targetAtAwake = nullptr;
    // Set nowhere but in Awake, so false means the life cycle has not reached this component.
    bool awoken = false;

    // The table ties each JSON key to a member, and the member's type decides which JSON values
    // are accepted. It is a function static, built once on the first call. The text given to Check
    // becomes the end of the error message when the predicate refuses a value: "fly" for mode
    // gives `expected "walk" or "run"`.
    static const host::FieldTable& Fields() {
        static const host::FieldTable table{
            host::Field("flag", &LoaderTestMover::flag),
            host::Field("count", &LoaderTestMover::count),
            host::Field("big", &LoaderTestMover::big),
            host::Field("speed", &LoaderTestMover::speed),
            host::Field("precise", &LoaderTestMover::precise),
            host::Field("mode", &LoaderTestMover::mode)
                .Check([](const std::string& m) { return m == "walk" || m == "run"; },
                       "expected \"walk\" or \"run\""),
            host::Field("size", &LoaderTestMover::size),
            host::Field("offset", &LoaderTestMover::offset),
            host::Field("colour", &LoaderTestMover::colour),
            host::Field("turn", &LoaderTestMover::turn),
            host::Field("labels", &LoaderTestMover::labels),
            host::Field("weights", &LoaderTestMover::weights),
            host::Ref("target", &LoaderTestMover::target),
        };
        return table;
    }

protected:
    void Awake() override {
        awoken = true;
        targetAtAwake = target;
    }
};

// Makes the string usable as "type" in JSON. The same string appears in messages, such as "unknown
// field "sped" of LoaderTestMover".
MERGEDIG_REGISTER_COMPONENT(LoaderTestMover, "LoaderTestMover");

// A plain component without fields that cannot be copied.
class LoaderTestMarker : public host::Component {};
// NotCopied concerns copies of live objects: Instantiate on an object holding this component must
// fail. Loading it from a prefab works, as the Hat in kDigger shows.
MERGEDIG_REGISTER_COMPONENT(LoaderTestMarker, "LoaderTestMarker", host::NotCopied);

// A component whose loader throws.
class LoaderTestThrower : public host::Component {
public:
    static const host::FieldTable& Fields() {
        // AfterLoad adds a step to the table instead of a field. The loader has to turn the
        // exception into an ordinary error that carries its text, here "no luck", as the
        // loader_throws case checks.
        static const host::FieldTable table{host::AfterLoad<LoaderTestThrower>(
            [](LoaderTestThrower&, host::FieldReader&) { throw std::runtime_error("no luck"); })};
        return table;
    }
};
MERGEDIG_REGISTER_COMPONENT(LoaderTestThrower, "LoaderTestThrower");

// Covers every field kind and the alternative spellings: scale as one number or three, colour as
// hex or as a list, rotation as Euler degrees or as a quaternion. The four targets cover a path
// downwards, "..", a path from the top of the file and null. Body/Hat is inactive and its mover
// disabled, so the tests can tell the two flags apart.
constexpr const char* kDigger = R"({
  "name": "Digger",
  "layer": "UI",
  "tag": "Player",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
  "components": [{"type": "LoaderTestMover", "flag": true, "count": -7, "big": 9000000000, "speed": 2.5,
                  "precise": 0.125, "mode": "run", "size": [3, 4], "offset": [1, 0, -1], "colour": "#ff800080",
                  "turn": {"quat": [0, 0, 1, 0]}, "labels": ["a", "b"], "weights": [0.5, 1.5], "target": "Body/Hat"}],
  "children": [
    {"name": "Body", "transform": {"scale": [1, 2, 1]},
     "components": [{"type": "LoaderTestMover", "target": "..", "colour": [0.5, 0.25, 1]}],
     "children": [{"name": "Hat", "active": false,
                   "components": [{"type": "LoaderTestMover", "target": "/Digger/Body", "enabled": false},
                                  {"type": "LoaderTestMarker"}]}]},
    {"name": "Empty", "// note": "comments are keys that start with //",
     "components": [{"type": "LoaderTestMover", "target": null}]}
  ]
})";

// GoogleTest builds a new fixture for each test, so every test starts with its own folder, an
// engine of its own and a loader that has cached nothing.
class PrefabTest : public ::testing::Test {
protected:
    // Must stay declared before loader: members are initialised in declaration order, and loader's
    // initialiser reads assets.path().
    ScratchDir assets;
    host::Engine engine;
    host::AssetLoader loader{assets.path()};

    // Uses EXPECT because the ASSERT macros return without a value and so only work in void
    // functions. After a failed load the returned pointer is null, so a test that goes on to use
    // the prefab should assert it first.
    std::shared_ptr<const host::Prefab> Load(const char* file) {
        host::PrefabLoad l = loader.LoadPrefab(file);
        EXPECT_TRUE(l.ok()) << l.AllErrors();
        return l.prefab;
    }
};

TEST_F(PrefabTest, BuildsObjectsTransformsAndEveryFieldKind) {
    assets.Write("Prefabs/Digger.json", kDigger);
    auto prefab = Load("Prefabs/Digger.json");
    ASSERT_TRUE(prefab);
    host::ObjectBuild b = host::BuildPrefab(*prefab);
    ASSERT_TRUE(b.ok()) << b.AllErrors();
    GameObject& d = *b.object;

    EXPECT_EQ(d.name(), "Digger");
    EXPECT_EQ(d.layer(), host::Layers::UI);
    EXPECT_EQ(d.tag(), "Player");
    EXPECT_EQ(d.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(d.transform().localScale(), glm::vec3(2));
    // The expected rotation comes from the Transform's own Euler setter, not from fixed numbers,
    // so the loader has to agree with its axis order. The absolute value is needed because q and
    // -q are the same rotation: the dot product of two equal rotations is 1 or -1.
    GameObject probe;
    probe.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_NEAR(std::abs(glm::dot(d.transform().localRotation(), probe.transform().localRotation())), 1.0f,
                1e-6f)
        << "Euler degrees as Transform reads them";

    auto* m = d.GetComponent<LoaderTestMover>();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->flag);
    EXPECT_EQ(m->count, -7);
    // Does not fit in 32 bits (the largest int32 is 2147483647), so a detour through a narrower
    // integer would show here.
    EXPECT_EQ(m->big, 9000000000);
    EXPECT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->precise, 0.125);
    EXPECT_EQ(m->mode, "run");
    EXPECT_EQ(m->size, glm::vec2(3, 4));
    EXPECT_EQ(m->offset, glm::vec3(1, 0, -1));
    // "#ff800080" reads as red ff, green 80, blue 00, alpha 80. Hex 80 is 128, and 128/255 is
    // about 0.502; a scale of 1/256 would give exactly 0.5 and fail.
    EXPECT_NEAR(m->colour.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(m->colour.a, 128.0f / 255.0f, 1e-6f);
    // The "quat" list is in the order w, x, y, z, the same as the glm constructor, so the third
    // number is y.
    EXPECT_EQ(m->turn, glm::quat(0, 0, 1, 0));
    EXPECT_EQ(m->labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m->weights, (std::vector<float>{0.5f, 1.5f}));

    GameObject* body = d.Find("Body");
    GameObject* hat = d.Find("Body/Hat");
    ASSERT_TRUE(body && hat);
    // The component naming "Body/Hat" stands in the file before the children do, so paths can only
    // be resolved once the whole tree exists.
    EXPECT_EQ(m->target, hat);
    EXPECT_EQ(body->GetComponent<LoaderTestMover>()->target, &d) << "\"..\" is the parent";
    // A colour of three numbers gets alpha 1.
    EXPECT_EQ(body->GetComponent<LoaderTestMover>()->colour, glm::vec4(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(hat->GetComponent<LoaderTestMover>()->target, body) << "\"/\" starts at the top of the file";
    // Comes from "enabled" on the component, whereas activeSelf below comes from "active" on the
    // object; neither stands in for the other.
    EXPECT_FALSE(hat->GetComponent<LoaderTestMover>()->enabled());
    EXPECT_FALSE(hat->activeSelf());
    EXPECT_TRUE(hat->GetComponent<LoaderTestMarker>());
    EXPECT_EQ(d.Find("Empty")->GetComponent<LoaderTestMover>()->target, nullptr);
    EXPECT_FALSE(m->awoken) << "a built object is detached: no life cycle yet";
}

TEST_F(PrefabTest, InstantiateMakesIndependentAwakeCopies) {
    assets.Write("Prefabs/Digger.json", kDigger);
    auto prefab = Load("Prefabs/Digger.json");
    ASSERT_TRUE(prefab);
    // Lives in the scene of the fixture's engine. That matters at the end of the test, where it is
    // offered as parent for an object in a different scene.
    GameObject* parent = engine.scene().CreateGameObject("World");
    host::LoadResult r;
    GameObject* one = host::Instantiate(*prefab, engine.scene(), parent, &r);
    // Built from the same prefab under the same parent, so anything the two copies wrongly shared
    // would show in the checks below.
    GameObject* two = host::Instantiate(*prefab, engine.scene(), parent, &r);
    ASSERT_TRUE(one && two) << r.AllErrors();
    EXPECT_EQ(one->parent(), parent);
    auto* m1 = one->GetComponent<LoaderTestMover>();
    auto* m2 = two->GetComponent<LoaderTestMover>();
    // True straight after Instantiate, with no engine step in between: objects wake inside the
    // call.
    EXPECT_TRUE(m1->awoken);
    EXPECT_EQ(m1->targetAtAwake, one->Find("Body/Hat")) << "fields and references are set before Awake";
    // The path is resolved separately for each copy, so two's target is its own hat and not the
    // one below one.
    EXPECT_EQ(m2->target, two->Find("Body/Hat"));
    // Written after both copies exist. The second keeps the 2.5 from the file, so neither the
    // components nor the prefab's values are shared.
    m1->speed = 99;
    EXPECT_EQ(m2->speed, 2.5f);
    EXPECT_FALSE(one->Find("Body/Hat")->GetComponent<LoaderTestMover>()->awoken)
        << "inactive objects stay asleep";

    // Here parent belongs to engine's scene while the object is meant for other's. The call has to
    // refuse with null and an error, not build a tree that spans two scenes.
    host::Engine other;
    EXPECT_EQ(host::Instantiate(*prefab, other.scene(), parent, &r), nullptr)
        << "a parent from another scene";
    EXPECT_FALSE(r.ok());
}

// Follows one value through three files. The hat's speed is 1 in Hat.json, 5 after the digger's
// override and 7 after the scene's, because the outer file is applied later. Its count goes from 1
// to 5 and stays there, since the scene does not mention count.
TEST_F(PrefabTest, NestedPrefabsTakeOverridesAndTheOuterFileWins) {
    assets.Write("Prefabs/Hat.json",
                 R"({"name": "Hat", "components": [{"type": "LoaderTestMover", "speed": 1, "count": 1}],
        "children": [{"name": "Feather", "components": [{"type": "LoaderTestMover", "mode": "walk"}]}]})");
    // "name" on a prefab entry renames that instance, so outer files must address it as "TopHat",
    // not "Hat". The path "" in an override means the instance's own root.
    assets.Write("Prefabs/Digger.json", R"({"name": "Digger", "children": [
        {"prefab": "Prefabs/Hat.json", "name": "TopHat",
         "overrides": [{"path": "", "component": "LoaderTestMover", "speed": 5, "count": 5},
                       {"path": "Feather", "component": "LoaderTestMover", "mode": "run"}]}]})");
    // The first entry also adds a component and a child of its own to the instance; the child's
    // "../TopHat" reaches an object that came from the prefab. The second entry uses the same
    // prefab unchanged, as a control. Spotter is a separate root whose path starts with "/", so in
    // a scene such a path begins with the name of a root object.
    assets.Write("Scenes/S.json", R"({"name": "Yard", "objects": [
        {"prefab": "Prefabs/Digger.json", "name": "D1", "transform": {"position": [4, 0, 0]},
         "overrides": [{"path": "TopHat", "component": "LoaderTestMover", "speed": 7},
                       {"path": "TopHat/Feather", "active": false, "tag": "Plume"}],
         "components": [{"type": "LoaderTestMarker"}],
         "children": [{"name": "Extra", "components": [{"type": "LoaderTestMover", "target": "../TopHat"}]}]},
        {"prefab": "Prefabs/Digger.json"},
        {"name": "Spotter", "components": [{"type": "LoaderTestMover", "target": "/D1/TopHat/Feather"}]}]})");

    // Unlike LoadPrefab, this puts the objects into the given scene at once, and the scene takes
    // the name from the file.
    host::SceneLoad s = loader.LoadScene("Scenes/S.json", engine.scene());
    ASSERT_TRUE(s.ok()) << s.AllErrors();
    ASSERT_EQ(s.roots.size(), 3u);
    EXPECT_EQ(engine.scene().name(), "Yard");
    GameObject* d1 = engine.scene().Find("D1");
    ASSERT_TRUE(d1);
    EXPECT_EQ(d1->transform().localPosition(), glm::vec3(4, 0, 0));
    EXPECT_TRUE(d1->GetComponent<LoaderTestMarker>());
    auto* hat = d1->Find("TopHat")->GetComponent<LoaderTestMover>();
    EXPECT_EQ(hat->speed, 7.0f) << "the scene's override beats the digger's";
    EXPECT_EQ(hat->count, 5) << "the digger's override stays where the scene says nothing";
    GameObject* feather = d1->Find("TopHat/Feather");
    // Set by the digger's override. The scene's override of the same object changes only "active"
    // and "tag", so the two add up and do not replace one another.
    EXPECT_EQ(feather->GetComponent<LoaderTestMover>()->mode, "run");
    EXPECT_FALSE(feather->activeSelf());
    EXPECT_EQ(feather->tag(), "Plume");
    // An object added by the scene can refer to one inside the prefab instance, so references are
    // resolved on the combined tree.
    EXPECT_EQ(d1->Find("Extra")->GetComponent<LoaderTestMover>()->target, d1->Find("TopHat"));

    // The second entry gives no name and keeps the prefab's "Digger". Speed 5 and an active
    // feather show that the overrides for D1 changed that instance and not the shared prefab.
    GameObject* plain = engine.scene().Find("Digger");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Find("TopHat")->GetComponent<LoaderTestMover>()->speed, 5.0f);
    EXPECT_TRUE(plain->Find("TopHat/Feather")->activeSelf());
    // The feather is inactive and sits under another root, yet the path still finds it.
    EXPECT_EQ(engine.scene().Find("Spotter")->GetComponent<LoaderTestMover>()->targetAtAwake, feather)
        << "references across roots resolve before anything wakes";

    // A loaded prefab builds again without the files.
    auto digger = Load("Prefabs/Digger.json");
    // BuildPrefab gets no loader, so with the files gone the prefab itself must hold the nested
    // hat and its overrides.
    std::filesystem::remove_all(assets / "Prefabs");
    host::ObjectBuild again = host::BuildPrefab(*digger);
    ASSERT_TRUE(again.ok()) << again.AllErrors();
    EXPECT_EQ(again.object->Find("TopHat/Feather")->GetComponent<LoaderTestMover>()->mode, "run");
}

// A broken file, and the message that must name it.
struct BrokenCase {
    const char* name;
    // Path below the assets folder to the file's text. An empty map leaves the folder without
    // files, which is how missing_file works.
    std::map<std::string, std::string> files;
    const char* load;      // the file to load: a scene when under Scenes/
    const char* expected;  // one of the messages, exactly ("..." matches anything)
};

// Runs its one test body once for each row of the table further down.
class BrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

// A case passes when the load fails, produces no object or prefab, and reports the expected
// message among its errors. Other errors may stand beside it: a scene with a broken prefab can
// name both files.
TEST_P(BrokenFileTest, IsRejectedWithTheFileAndJsonPath) {
    const BrokenCase& c = GetParam();
    ScratchDir assets;
    for (auto& [file, text] : c.files) assets.Write(file, text);
    // Engine and loader are local, so no case sees a prefab cached by another; many of them reuse
    // the name Prefabs/B.json.
    host::Engine engine;
    host::AssetLoader loader(assets.path());
    host::LoadResult result;
    // rfind with position 0 can only match at the start, so this tests for a prefix.
    const bool scene = std::string(c.load).rfind("Scenes/", 0) == 0;
    if (scene) {
        host::SceneLoad s = loader.LoadScene(c.load, engine.scene());
        // Keeps just the errors, the part scene and prefab loads have in common, so the checks
        // below serve both kinds.
        result = s;
        EXPECT_TRUE(s.roots.empty());
        // Loading a scene is all or nothing: in broken_nested_prefab_names_its_own_file the first
        // object "A" is fine by itself, and still it must not be in the scene.
        EXPECT_TRUE(engine.scene().roots().empty()) << "nothing is added from a broken scene";
    } else {
        host::PrefabLoad p = loader.LoadPrefab(c.load);
        result = p;
        EXPECT_EQ(p.prefab, nullptr);
    }
    ASSERT_FALSE(result.ok());
    // "..." in the expected text stands for anything (a path too long to spell out, a system message).
    const std::string expected = c.expected;
    // Only the first "..." is a wildcard; any later one would have to match literally.
    const size_t dots = expected.find("...");
    const bool found = std::any_of(result.errors.begin(), result.errors.end(), [&](const std::string& e) {
        if (dots == std::string::npos) return e == expected;
        const std::string head = expected.substr(0, dots), tail = expected.substr(dots + 3);
        // The length check comes first for two reasons. It keeps e.size() - tail.size() from
        // wrapping below zero, and it stops head and tail from sharing characters: with head "ab"
        // and tail "bc" the message "abc" has both ends right but is only 3 long, not 4.
        return e.size() >= head.size() + tail.size() && e.rfind(head, 0) == 0 &&
               e.compare(e.size() - tail.size(), tail.size(), tail) == 0;
    });
    EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << result.AllErrors();
}

// Wraps {} in the given number of objects, each with a children list: Deep(1) is {"name": "n",
// "children": [{}]}. Every level adds one object and one array to the JSON, so Deep(300) nests 601
// values. That is below the limit of 1000 for JSON values but above the 200 for objects, so
// too_deep reaches the object limit and not the parser's.
std::string Deep(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
    s += "{}";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

// A valid prefab for the override cases, which need a file that loads so that the override is the
// only mistake. Its "Child" has a LoaderTestMover and no LoaderTestMarker.
const char* kGood =
    R"({"name": "Good", "children": [{"name": "Child", "components": [{"type": "LoaderTestMover"}]}]})";

// Messages read "file: JSON pointer: problem", with list positions counted from 0; syntax errors
// give line and column instead. In syntax_error the stray "]" is on the third line after two
// spaces, hence column 3. A problem is reported under the file that contains it, even if another
// was loaded. In the self-include case A names B and B names "./Prefabs/A.json"; the message shows
// the path without "./", so a different spelling does not hide the loop. The first string of each
// row becomes part of the test name and must be unique, using letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"syntax_error",
                   {{"Prefabs/B.json", "{\n  \"name\": \"x\",\n  ]\n}"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: parse error at line 3, column 3: ..."},
        BrokenCase{"empty_file",
                   {{"Prefabs/B.json", ""}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: parse error at line 1..."},
        BrokenCase{"missing_file", {}, "Prefabs/Nope.json", "Prefabs/Nope.json: no such file..."},
        BrokenCase{"not_an_object",
                   {{"Prefabs/B.json", "[1, 2]"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /: expected an object"},
        BrokenCase{"unknown_object_key",
                   {{"Prefabs/B.json", R"({"nmae": "x"})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /nmae: unknown key \"nmae\""},
        BrokenCase{"name_not_a_string",
                   {{"Prefabs/B.json", R"({"name": 3})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /name: expected a string"},
        BrokenCase{"active_not_a_bool",
                   {{"Prefabs/B.json", R"({"children": [{"active": "no"}]})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /children/0/active: expected true or false"},
        BrokenCase{"unknown_layer",
                   {{"Prefabs/B.json", R"({"layer": "Ground"})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /layer: unknown layer \"Ground\""},
        BrokenCase{"transform_typo",
                   {{"Prefabs/B.json", R"({"transform": {"positon": [0, 0, 0]}})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /transform/positon: unknown key \"positon\" (expected position, rotation "
                   "or scale)"},
        BrokenCase{"bad_rotation",
                   {{"Prefabs/B.json", R"({"transform": {"rotation": [0, 90]}})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /transform/rotation: expected Euler degrees [x, y, z] or {\"quat\": [w, "
                   "x, y, z]}"},
        BrokenCase{"children_not_a_list",
                   {{"Prefabs/B.json", R"({"children": {"name": "x"}})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /children: expected an array of objects"},
        BrokenCase{"unknown_component_type",
                   {{"Prefabs/B.json", R"({"components": [{"type": "Nope"}]})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /components/0/type: unknown component type \"Nope\""},
        BrokenCase{"component_without_type",
                   {{"Prefabs/B.json", R"({"components": [{"speed": 1}]})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /components/0: missing \"type\""},
        BrokenCase{
            "unknown_field",
            {{"Prefabs/B.json",
              R"({"children": [{"components": [{"type": "LoaderTestMover", "sped": 2}]}]})"}},
            "Prefabs/B.json",
            "Prefabs/B.json: /children/0/components/0/sped: unknown field \"sped\" of LoaderTestMover"},
        BrokenCase{"field_of_the_wrong_type",
                   {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "speed": "fast"}]})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /components/0/speed: expected a number"},
        BrokenCase{
            "integer_out_of_range",
            {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "count": 3000000000}]})"}},
            "Prefabs/B.json",
            "Prefabs/B.json: /components/0/count: expected an integer from -2147483648 to 2147483647"},
        BrokenCase{"integer_with_a_fraction",
                   {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "count": 2.5}]})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /components/0/count: expected an integer from -2147483648 to 2147483647"},
        BrokenCase{
            "bad_colour",
            {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "colour": "#12345"}]})"}},
            "Prefabs/B.json",
            "Prefabs/B.json: /components/0/colour: expected a colour: [r, g, b], [r, g, b, a], \"#rrggbb\" "
            "or \"#rrggbbaa\""},
        BrokenCase{"vector_of_the_wrong_length",
                   {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "offset": [1, 2]}]})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /components/0/offset: expected an array of 3 numbers"},
        BrokenCase{
            "labels_not_strings",
            {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "labels": ["a", 1]}]})"}},
            "Prefabs/B.json",
            "Prefabs/B.json: /components/0/labels: expected an array of strings"},
        BrokenCase{"value_the_component_refuses",
                   {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "mode": "fly"}]})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /components/0/mode: expected \"walk\" or \"run\""},
        BrokenCase{"loader_throws",
                   {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestThrower"}]})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /components/0: loading LoaderTestThrower failed: no luck"},
        BrokenCase{
            "disabling_a_plain_component",
            {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMarker", "enabled": false}]})"}},
            "Prefabs/B.json",
            "Prefabs/B.json: /components/0/enabled: LoaderTestMarker is not a behaviour and cannot be "
            "disabled"},
        BrokenCase{
            "dangling_path",
            {{"Prefabs/B.json",
              R"({"name": "Root", "children": [{"name": "A", "components": [{"type": "LoaderTestMover", "target": "../B"}]}]})"}},
            "Prefabs/B.json",
            "Prefabs/B.json: /children/0/components/0/target: no object at \"../B\" from \"Root/A\""},
        BrokenCase{
            "path_above_the_root",
            {{"Prefabs/B.json",
              R"({"name": "Root", "components": [{"type": "LoaderTestMover", "target": "../Other"}]})"}},
            "Prefabs/B.json",
            "Prefabs/B.json: /components/0/target: no object at \"../Other\" from \"Root\""},
        BrokenCase{"reference_not_a_path",
                   {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "target": 5}]})"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /components/0/target: expected an object path (a string) or null"},
        BrokenCase{"too_deep",
                   {{"Prefabs/B.json", Deep(300)}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /children/0/children/0...: objects nested more than 200 deep"},
        // Arrays count as much as objects: 100,000 of them in a field used to overflow the stack.
        BrokenCase{"array_nested_too_deep_in_a_field",
                   {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "weights": )" +
                                           std::string(100000, '[') + std::string(100000, ']') + "}]}"}},
                   "Prefabs/B.json",
                   "Prefabs/B.json: /components/0/weights/0/0...: values nested more than 1000 deep"},
        BrokenCase{
            "number_out_of_range",
            {{"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "speed": -1e999}]})"}},
            "Prefabs/B.json",
            "Prefabs/B.json: /components/0/speed: the number -1e999 is out of range; the value is left "
            "out"},
        // 22 tiny prefabs, each naming the next twice: 2^21 objects took a minute to build.
        BrokenCase{"too_many_objects",
                   [] {
                       // Doubling passes the limit long before the last file: 2^17 is already
                       // 131072, above 100000. The object count therefore needs its own limit, as
                       // 22 levels are far below the nesting limit of 200. The expected text
                       // leaves the file number open with "...".
                       std::map<std::string, std::string> files;
                       for (int i = 0; i < 22; ++i) {
                           const std::string next = "Prefabs/P" + std::to_string(i + 1) + ".json";
                           // P21 has to be the plain end of the chain. If it named P22 as well,
                           // the load would fail on a missing prefab and never test the object
                           // count.
                           files["Prefabs/P" + std::to_string(i) + ".json"] =
                               i == 21 ? std::string("{}")
                                       : R"({"children": [{"prefab": ")" + next + R"("}, {"prefab": ")" +
                                             next + R"("}]})";
                       }
                       return files;
                   }(),
                   "Prefabs/P0.json", "Prefabs/P...: more than 100000 objects in one load; nothing is built"},
        BrokenCase{"missing_nested_prefab",
                   {{"Scenes/S.json", R"({"objects": [{"prefab": "Prefabs/Missing.json"}]})"}},
                   "Scenes/S.json",
                   "Scenes/S.json: /objects/0/prefab: prefab \"Prefabs/Missing.json\" did not load"},
        BrokenCase{"broken_nested_prefab_names_its_own_file",
                   {{"Scenes/S.json", R"({"objects": [{"name": "A"}, {"prefab": "Prefabs/B.json"}]})"},
                    {"Prefabs/B.json", R"({"components": [{"type": "LoaderTestMover", "speed": true}]})"}},
                   "Scenes/S.json",
                   "Prefabs/B.json: /components/0/speed: expected a number"},
        BrokenCase{"prefab_that_includes_itself",
                   {{"Prefabs/A.json", R"({"children": [{"prefab": "Prefabs/B.json"}]})"},
                    {"Prefabs/B.json", R"({"children": [{"prefab": "./Prefabs/A.json"}]})"}},
                   "Prefabs/A.json",
                   "Prefabs/B.json: /children/0/prefab: prefab \"Prefabs/A.json\" includes itself"},
        BrokenCase{"prefab_outside_the_assets",
                   {{"Prefabs/A.json", R"({"children": [{"prefab": "../secret.json"}]})"}},
                   "Prefabs/A.json",
                   "Prefabs/A.json: /children/0/prefab: prefab path \"../secret.json\" must be relative to "
                   "the assets folder"},
        BrokenCase{
            "override_of_a_missing_object",
            {{"Prefabs/Good.json", kGood},
             {"Scenes/S.json",
              R"({"objects": [{"prefab": "Prefabs/Good.json", "overrides": [{"path": "Nope", "active": false}]}]})"}},
            "Scenes/S.json",
            "Scenes/S.json: /objects/0/overrides/0/path: no object \"Nope\" in Prefabs/Good.json"},
        BrokenCase{
            "override_of_a_missing_component",
            {{"Prefabs/Good.json", kGood},
             {"Scenes/S.json",
              R"({"objects": [{"prefab": "Prefabs/Good.json", "overrides": [{"path": "Child", "component": "LoaderTestMarker"}]}]})"}},
            "Scenes/S.json",
            "Scenes/S.json: /objects/0/overrides/0/component: no LoaderTestMarker on \"Child\" in "
            "Prefabs/Good.json"},
        BrokenCase{
            "override_with_an_unknown_field",
            {{"Prefabs/Good.json", kGood},
             {"Scenes/S.json",
              R"({"objects": [{"prefab": "Prefabs/Good.json", "overrides": [{"path": "Child", "component": "LoaderTestMover", "sped": 1}]}]})"}},
            "Scenes/S.json",
            "Scenes/S.json: /objects/0/overrides/0/sped: unknown field \"sped\" of LoaderTestMover"},
        BrokenCase{
            "override_with_a_bad_value",
            {{"Prefabs/Good.json", kGood},
             {"Scenes/S.json",
              R"({"objects": [{"prefab": "Prefabs/Good.json", "overrides": [{"path": "Child", "component": "LoaderTestMover", "speed": [1]}]}]})"}},
            "Scenes/S.json",
            "Scenes/S.json: /objects/0/overrides/0/speed: expected a number"},
        BrokenCase{
            "override_with_an_unknown_key",
            {{"Prefabs/Good.json", kGood},
             {"Scenes/S.json",
              R"({"objects": [{"prefab": "Prefabs/Good.json", "overrides": [{"path": "Child", "visible": false}]}]})"}},
            "Scenes/S.json",
            "Scenes/S.json: /objects/0/overrides/0/visible: unknown key \"visible\""},
        BrokenCase{"scene_without_objects",
                   {{"Scenes/S.json", R"({"name": "S"})"}},
                   "Scenes/S.json",
                   "Scenes/S.json: /: missing \"objects\""},
        BrokenCase{
            "scene_with_a_dangling_path",
            {{"Scenes/S.json",
              R"({"objects": [{"name": "A", "components": [{"type": "LoaderTestMover", "target": "/B"}]}]})"}},
            "Scenes/S.json",
            "Scenes/S.json: /objects/0/components/0/target: no object at \"/B\" from \"A\""}),
    [](const auto& info) { return std::string(info.param.name); });

// One text with four separate mistakes: a bad key on the object, an unknown component type, and a
// wrong value and an unknown field in the next component. Reading must go on after each of them.
TEST_F(PrefabTest, EveryProblemIsReportedNotJustTheFirst) {
    // Takes the JSON directly, so no file is written; the second argument supplies the name that
    // opens the messages.
    host::PrefabLoad l = loader.LoadPrefabText(
        R"({"nmae": 1, "components": [{"type": "Nope"}, {"type": "LoaderTestMover", "speed": "x", "sped": 1}]})",
        "Prefabs/Many.json");
    // Compares the whole list, so a missing, extra or reordered message fails. The object's own
    // key comes first, then the components by index, and within a component the bad value before
    // the unknown field.
    EXPECT_EQ(l.errors,
              (std::vector<std::string>{
                  "Prefabs/Many.json: /nmae: unknown key \"nmae\"",
                  "Prefabs/Many.json: /components/0/type: unknown component type \"Nope\"",
                  "Prefabs/Many.json: /components/1/speed: expected a number",
                  "Prefabs/Many.json: /components/1/sped: unknown field \"sped\" of LoaderTestMover",
              }));
    // error() is a shortcut for the first entry of the list.
    EXPECT_EQ(l.error(), l.errors.front());
}

TEST_F(PrefabTest, CopiesOfObjectsRemapReferencesInsideTheCopy) {
    // A root beside the original and not below it, so a reference to it leaves the tree being
    // copied.
    GameObject* outside = engine.scene().CreateGameObject("Outside");
    GameObject* original = engine.scene().CreateGameObject("Original");
    GameObject* child = original->CreateChild("Child");
    original->SetLayer(host::Layers::UI);
    // This and the position, layer and enabled settings differ from what a new object would have,
    // so a setting the copy dropped would show.
    child->SetActive(false);
    child->transform().SetLocalPosition({1, 2, 3});
    // inner and outer are named after where their targets lie: inside the copied tree or outside
    // it. The two cases need opposite treatment.
    auto* inner = original->AddComponent<LoaderTestMover>();
    inner->target = child;
    inner->speed = 4;
    auto* outer = child->AddComponent<LoaderTestMover>();
    outer->target = outside;
    outer->SetEnabled(false);

    host::LoadResult r;
    // Copies a live object, where the earlier calls built from a prefab. With a null parent the
    // copy goes into the scene of the original.
    GameObject* copy = host::Instantiate(*original, nullptr, &r);
    ASSERT_TRUE(copy) << r.AllErrors();
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->layer(), host::Layers::UI);
    // Found by path below the copy, so this is the new child and can serve as the expected target
    // of the remapped reference.
    GameObject* copiedChild = copy->Find("Child");
    ASSERT_TRUE(copiedChild);
    EXPECT_FALSE(copiedChild->activeSelf());
    EXPECT_EQ(copiedChild->transform().localPosition(), glm::vec3(1, 2, 3));
    auto* m = copy->GetComponent<LoaderTestMover>();
    // Had the pointer been copied as it is, it would still lead to the original's child, and
    // changing one object would reach into the other.
    EXPECT_EQ(m->target, copiedChild) << "inside the copy: remapped";
    EXPECT_EQ(m->speed, 4.0f);
    EXPECT_TRUE(m->awoken);
    EXPECT_EQ(copiedChild->GetComponent<LoaderTestMover>()->target, outside) << "outside the copy: kept";
    EXPECT_FALSE(copiedChild->GetComponent<LoaderTestMover>()->enabled());

    // Added only after the successful copy, so this component is the sole reason for the same call
    // to fail now. One component that cannot be copied rejects the whole object; the result is
    // null, not a copy without it.
    original->AddComponent<LoaderTestMarker>();
    EXPECT_EQ(host::Instantiate(*original, nullptr, &r), nullptr);
    ASSERT_EQ(r.errors.size(), 1u);
    // An error from copying starts with the object's name, as no file or JSON path is involved.
    EXPECT_EQ(r.error(), "Original: component LoaderTestMarker cannot be copied") << "named as registered";

    // Constructed directly and not through a scene. With a null parent too, nothing tells
    // Instantiate where the copy belongs, so it returns null.
    GameObject detached("Loose");
    EXPECT_EQ(host::Instantiate(detached, nullptr, &r), nullptr) << "no scene to put the copy in";
}

TEST_F(PrefabTest, TheCacheServesALoadedPrefabAgain) {
    assets.Write("Prefabs/Good.json", kGood);
    auto first = Load("Prefabs/Good.json");
    // With the file deleted, the next load can only succeed from the cache.
    std::filesystem::remove(assets / "Prefabs/Good.json");
    // The "./" is folded away before the lookup, so both spellings share one entry. The comparison
    // is between pointers: the same prefab object must come back, not an equal one.
    EXPECT_EQ(Load("Prefabs/./Good.json"), first);
    // After this the loader has to go back to the disk, where the file is missing. The prefab held
    // by first stays alive through its shared_ptr.
    loader.ClearCache();
    EXPECT_FALSE(loader.LoadPrefab("Prefabs/Good.json").ok());
}

}  // namespace
