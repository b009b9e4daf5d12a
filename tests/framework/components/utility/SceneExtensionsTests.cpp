// SceneExtensions: list helpers, child lookups, transform edits, look rotations.
#include "framework/components/utility/SceneExtensions.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/Log.h"

namespace {

// The values start at 1, so a position in the list cannot be mistaken for the value itself: Green
// is 2 but is found at index 1 below.
enum class Color { Red = 1, Green = 2, Blue = 3 };

TEST(SceneExtensionsList, FilterMapAndIndexOf) {
    const std::vector<int> list{1, 2, 3, 4, 5};
    EXPECT_EQ(SceneExtensions::Filter(list, [](int v) { return v % 2 == 1; }), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(SceneExtensions::Map(list, [](int v) { return std::to_string(v * 10); }),
              (std::vector<std::string>{"10", "20", "30", "40", "50"}));
    const std::vector<Color> colors{Color::Blue, Color::Green, Color::Green};
    // Green sits at indexes 1 and 2, and the first match wins. A value that is absent gives -1.
    EXPECT_EQ(SceneExtensions::IndexOf(colors, Color::Green), 1);
    EXPECT_EQ(SceneExtensions::IndexOf(colors, Color::Red), -1);
}

TEST(SceneExtensionsList, PopShiftAndUnShift) {
    std::vector<int> list{1, 2, 3};
    // Pop takes from the back and Shift from the front, while UnShift inserts at the front:
    // {1,2,3} becomes {1,2}, then {2}, then {9,2}.
    EXPECT_EQ(SceneExtensions::Pop(list), 3);
    EXPECT_EQ(SceneExtensions::Shift(list), 1);
    SceneExtensions::UnShift(list, 9);
    EXPECT_EQ(list, (std::vector<int>{9, 2}));

    std::vector<int> empty;
    // An empty list gives nullopt instead of an element, so callers must check the result before
    // using it.
    EXPECT_EQ(SceneExtensions::Pop(empty), std::nullopt);
    EXPECT_EQ(SceneExtensions::Shift(empty), std::nullopt);
    EXPECT_TRUE(empty.empty());
}

TEST(SceneExtensionsList, SelectValueTakesEachCandidateTheComparisonAccepts) {
    struct Item {
        std::string name;
        float weight;
    };
    const std::vector<Item> items{{"a", 3}, {"b", 8}, {"c", 8}, {"d", 1}};
    auto weight = [](const Item& i) { return i.weight; };
    // The comparison receives the best value so far first and the candidate second. Swapping the
    // two would turn this search for a maximum into one for a minimum.
    auto greater = [](float current, float candidate) { return candidate > current; };
    float selected = -1;
    // A strict comparison keeps the first of equal maxima.
    EXPECT_EQ(SceneExtensions::SelectValue(items, weight, greater, 0, selected), 1);
    EXPECT_EQ(selected, 8);
    // Nothing beats the default: -1, and the default comes back.
    EXPECT_EQ(SceneExtensions::SelectValue(items, weight, greater, 100, selected), -1);
    // The output is written even when no item is chosen: it held 8 from the call before and now
    // holds the default 100.
    EXPECT_EQ(selected, 100);
    auto atLeast = [](float current, float candidate) { return candidate >= current; };
    // With >= an equal candidate replaces the current one: 3 beats 0, 8 beats 3, the second 8
    // replaces the first, and 1 fails, which leaves index 2.
    EXPECT_EQ(SceneExtensions::SelectValue(items, weight, atLeast, 0, selected), 2);
}

// Builds the tree Root/Panel/Label in a fresh engine for each test. The engine must stay the first
// member, because members are initialised in declaration order and root and child are made from
// its scene.
class SceneExtensionsScene : public ::testing::Test {
protected:
    host::Engine engine;
    host::GameObject* root = engine.scene().CreateGameObject("Root");
    host::GameObject* child = root->CreateChild("Panel")->CreateChild("Label");
};

// An empty component type, so that the lookups below have something to find that no object carries
// unless a test adds it.
struct Marker : host::Behaviour {};

TEST_F(SceneExtensionsScene, FindComponentLooksUpThePathAndLogsWhenMissing) {
    auto* marker = child->AddComponent<Marker>();
    host::ScopedLogCapture log;
    // The path starts below the given object, so Root's own name is not part of it. The object
    // overload and the transform overload must agree.
    EXPECT_EQ(SceneExtensions::FindComponent<Marker>(root, "Panel/Label"), marker);
    EXPECT_EQ(SceneExtensions::FindComponent<Marker>(root->transform(), "Panel/Label"), marker);
    EXPECT_EQ(SceneExtensions::FindComponent<Marker>(root, "Panel"), nullptr);  // child without it: no log
    EXPECT_TRUE(log->Records().empty());

    // The misspelt path finds no child. Passing false silences the error for that case, and the
    // call after it shows that logging is the default.
    EXPECT_EQ(SceneExtensions::FindComponent<Marker>(root, "Panel/Lable", false), nullptr);
    EXPECT_TRUE(log->Records().empty());
    EXPECT_EQ(SceneExtensions::FindComponent<Marker>(root, "Panel/Lable"), nullptr);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "path:Panel/Lable is not find Transform"));
}

TEST_F(SceneExtensionsScene, FindAndSetComponentAddsWhatIsMissing) {
    host::ScopedLogCapture log;
    Marker* added = SceneExtensions::FindAndSetComponent<Marker>(root, "Panel/Label");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gameObject(), child);
    // The first call added the component, and the later ones return that same instance, so
    // repeated calls do not pile up components.
    EXPECT_EQ(SceneExtensions::FindAndSetComponent<Marker>(root, "Panel/Label"), added);
    EXPECT_EQ(SceneExtensions::GetOrAddComponent<Marker>(child), added);
    // Only a missing component is added, not a missing object: an unknown path gives null and one
    // log entry.
    EXPECT_EQ(SceneExtensions::FindAndSetComponent<Marker>(root, "Nope"), nullptr);
    EXPECT_EQ(log->Count("path:Nope is not find Transform"), 1u);
}

TEST_F(SceneExtensionsScene, InSceneNeedsANamedScene) {
    EXPECT_TRUE(SceneExtensions::InScene(child));
    // Constructed directly instead of through the scene, so it belongs to no scene and the test
    // has to own it.
    auto detached = std::make_unique<host::GameObject>("Loose");
    EXPECT_FALSE(SceneExtensions::InScene(detached.get()));
    EXPECT_FALSE(SceneExtensions::InScene(nullptr));
    // The child does not move in the tree. Changing the scene's name alone is enough to turn the
    // answer to false.
    engine.scene().SetName("");
    EXPECT_FALSE(SceneExtensions::InScene(child));
}

TEST_F(SceneExtensionsScene, SetLayerRecursivelyReachesInactiveDescendants) {
    // Switching off Panel makes Label inactive through its parent as well, so a walk that skipped
    // inactive objects would miss both.
    root->child(0)->SetActive(false);
    SceneExtensions::SetLayerRecursively(root, host::Layers::UI);
    EXPECT_EQ(root->layer(), host::Layers::UI);
    EXPECT_EQ(root->child(0)->layer(), host::Layers::UI);
    EXPECT_EQ(child->layer(), host::Layers::UI);
}

// Runs each setter and adder from the same starting state and compares the whole vector, so a
// helper that disturbs a neighbouring component fails too.
TEST_F(SceneExtensionsScene, TransformHelpersChangeOneComponentOnly) {
    // The parent is moved so that world and local positions differ.
    root->transform().SetLocalPosition({10, 20, 30});
    host::Transform& t = child->transform();
    using Fn = void (*)(host::Transform&, float);
    // Each row pairs a helper with the getter for the space it works in. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    const struct {
        const char* name;
        Fn fn;
        glm::vec3 (*read)(const host::Transform&);
        glm::vec3 expected;
    } cases[] = {
        {"SetPositionX",
         SceneExtensions::SetPositionX,
         [](const host::Transform& x) { return x.position(); },
         {5, 22, 33}},
        {"SetPositionY",
         SceneExtensions::SetPositionY,
         [](const host::Transform& x) { return x.position(); },
         {11, 5, 33}},
        {"SetPositionZ",
         SceneExtensions::SetPositionZ,
         [](const host::Transform& x) { return x.position(); },
         {11, 22, 5}},
        {"AddPositionX",
         SceneExtensions::AddPositionX,
         [](const host::Transform& x) { return x.position(); },
         {16, 22, 33}},
        {"AddPositionY",
         SceneExtensions::AddPositionY,
         [](const host::Transform& x) { return x.position(); },
         {11, 27, 33}},
        {"AddPositionZ",
         SceneExtensions::AddPositionZ,
         [](const host::Transform& x) { return x.position(); },
         {11, 22, 38}},
        {"SetLocalPositionX",
         SceneExtensions::SetLocalPositionX,
         [](const host::Transform& x) { return x.localPosition(); },
         {5, 2, 3}},
        {"SetLocalPositionY",
         SceneExtensions::SetLocalPositionY,
         [](const host::Transform& x) { return x.localPosition(); },
         {1, 5, 3}},
        {"SetLocalPositionZ",
         SceneExtensions::SetLocalPositionZ,
         [](const host::Transform& x) { return x.localPosition(); },
         {1, 2, 5}},
        {"AddLocalPositionX",
         SceneExtensions::AddLocalPositionX,
         [](const host::Transform& x) { return x.localPosition(); },
         {6, 2, 3}},
        {"AddLocalPositionY",
         SceneExtensions::AddLocalPositionY,
         [](const host::Transform& x) { return x.localPosition(); },
         {1, 7, 3}},
        {"AddLocalPositionZ",
         SceneExtensions::AddLocalPositionZ,
         [](const host::Transform& x) { return x.localPosition(); },
         {1, 2, 8}},
        {"SetLocalScaleX",
         SceneExtensions::SetLocalScaleX,
         [](const host::Transform& x) { return x.localScale(); },
         {5, 3, 4}},
        {"SetLocalScaleY",
         SceneExtensions::SetLocalScaleY,
         [](const host::Transform& x) { return x.localScale(); },
         {2, 5, 4}},
        {"SetLocalScaleZ",
         SceneExtensions::SetLocalScaleZ,
         [](const host::Transform& x) { return x.localScale(); },
         {2, 3, 5}},
        {"AddLocalScaleX",
         SceneExtensions::AddLocalScaleX,
         [](const host::Transform& x) { return x.localScale(); },
         {7, 3, 4}},
        {"AddLocalScaleY",
         SceneExtensions::AddLocalScaleY,
         [](const host::Transform& x) { return x.localScale(); },
         {2, 8, 4}},
        {"AddLocalScaleZ",
         SceneExtensions::AddLocalScaleZ,
         [](const host::Transform& x) { return x.localScale(); },
         {2, 3, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, since the helpers change the same transform and the expected values
        // assume this start.
        t.SetLocalPosition({1, 2, 3});
        t.SetLocalScale({2, 3, 4});
        // With 5 as the argument, a setter leaves 5 and an adder leaves start + 5. The world start
        // is (10+1, 20+2, 30+3) = (11, 22, 33), so AddPositionX gives 16, while AddLocalPositionX
        // gives 1 + 5 = 6.
        c.fn(t, 5);
        const glm::vec3 got = c.read(t);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f);
    }
}

TEST(SceneExtensionsVector, GroundPlaneConversions) {
    // The ground plane is x and z, so the second component of the 2D vector holds z, not y. The
    // height is lost on the way down and comes back as 0 unless it is passed in.
    EXPECT_EQ(SceneExtensions::ToVector2(glm::vec3(1, 2, 3)), glm::vec2(1, 3));
    EXPECT_EQ(SceneExtensions::ToVector3(glm::vec2(1, 3)), glm::vec3(1, 0, 3));
    EXPECT_EQ(SceneExtensions::ToVector3(glm::vec2(1, 3), 7), glm::vec3(1, 7, 3));
}

// Compares one component at a time, so that a failure shows which axis is off.
void ExpectVecNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(SceneExtensionsScene, LookAt2DTurnsAboutTheVerticalOnly) {
    host::Transform& t = child->transform();
    t.SetPosition({1, 5, 1});
    SceneExtensions::LookAt2D(t, {4, 5});  // ground point (x 4, z 5): the object's height does not matter
    // On the ground the way from (1, 1) to (4, 5) is (3, 4) with length 5, hence (3/5, 0, 4/5).
    ExpectVecNear(t.forward(), glm::vec3(0.6f, 0, 0.8f));
    ExpectVecNear(t.up(), glm::vec3(0, 1, 0));

    // A point at (or within 1e-5 of) the object's own ground position keeps the heading.
    const glm::quat before = t.rotation();
    SceneExtensions::LookAt2D(t, {1, 1});
    SceneExtensions::LookAt2D(t, {1.000001f, 1});
    // For unit quaternions a dot product of 1 means the same rotation. The sign counts here as
    // well: the negated quaternion, though it turns things equally, would give -1.
    EXPECT_NEAR(glm::dot(t.rotation(), before), 1.0f, 1e-6f);
}

TEST(SceneExtensionsLook, ChosenOwnAxisPointsAtTheTarget) {
    const glm::vec3 position(1, 2, 3);
    const glm::vec3 target(4, -2, 15);
    // The difference is (3, -4, 12) with length 13, so all three components of the aim differ from
    // zero and a mixed-up axis shows.
    const glm::vec3 aim = glm::normalize(target - position);
    const glm::vec3 axes[] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (const glm::vec3& axis : axes) {
        SCOPED_TRACE(::testing::Message() << axis.x << "," << axis.y << "," << axis.z);
        const glm::quat q = SceneExtensions::GetLookTarget(position, target, axis);
        // Turning the chosen axis by the result must give the aim. Roll about the aim is not
        // checked.
        ExpectVecNear(q * axis, aim);
    }
    // Any other vector counts as forward.
    ExpectVecNear(SceneExtensions::GetLookTarget(position, target, glm::vec3(1, 1, 0)) * glm::vec3(0, 0, 1),
                  aim);
}

TEST(SceneExtensionsLook, DegenerateTargetsStayWellDefined) {
    // The glm constructor takes w first, so this is the rotation that leaves everything as it is.
    const glm::quat identity(1, 0, 0, 0);
    // Equal points give no direction to normalise, so the result is exactly the identity.
    EXPECT_EQ(SceneExtensions::GetLookTarget(glm::vec3(2, 2, 2), glm::vec3(2, 2, 2)), identity);
    // Straight up along the up vector: still aims, with no NaN.
    const glm::quat q = SceneExtensions::GetLookTarget(glm::vec3(0), glm::vec3(0, 5, 0));
    // A NaN in any component would fail this comparison too, because no tolerance check holds for
    // NaN.
    ExpectVecNear(q * glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
}

TEST_F(SceneExtensionsScene, GetLookTargetFromObjectsUsesTheirPositions) {
    host::GameObject* other = engine.scene().CreateGameObject("Other");
    other->transform().SetPosition({0, 0, -7});
    root->transform().SetPosition({0, 0, 3});
    const glm::quat q = SceneExtensions::GetLookTarget(root->transform(), other->transform());
    // From z 3 to z -7 the way is (0, 0, -10), so forward must make a half turn to -z.
    ExpectVecNear(q * glm::vec3(0, 0, 1), glm::vec3(0, 0, -1));
    // The mixed overload takes a plain point as its target: (5, 0, 3) - (0, 0, 3) points along +x.
    const glm::quat p = SceneExtensions::GetLookTarget(root->transform(), glm::vec3(5, 0, 3));
    ExpectVecNear(p * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0));
}

}  // namespace
