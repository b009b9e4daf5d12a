// Transform poses, re-parenting and the object hierarchy.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "host/core/Engine.h"

namespace {

using host::GameObject;

// Compares each axis on its own with an absolute tolerance, which suits the small coordinates used
// here.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const char* what) {
    // A quaternion and its negative describe the same turn, so the dot product of two equal
    // rotations may be 1 or -1. The absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << what;
}

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
    // A single number, so scaling is uniform. A turned child under an unevenly scaled parent would
    // be sheared, and then no position, rotation and scale could keep its world pose.
    float scale;
};

struct ReparentCase {
    const char* name;
    Pose parent;
    Pose child;
};

class ReparentTest : public ::testing::TestWithParam<ReparentCase> {
protected:
    host::Engine engine;
};

// Sets the local pose. Both objects are at the root when this is called, so it is their world pose
// too.
void Place(GameObject* o, const Pose& p) {
    o->transform().SetLocalPosition(p.position);
    o->transform().SetLocalEulerAngles(p.euler);
    o->transform().SetLocalScale(glm::vec3(p.scale));
}

TEST_P(ReparentTest, KeepsTheWorldOrTheLocalPose) {
    const ReparentCase& c = GetParam();
    for (bool worldStays : {true, false}) {
        SCOPED_TRACE(worldStays ? "world pose stays" : "local pose stays");
        GameObject* parent = engine.scene().CreateGameObject("Parent");
        GameObject* child = engine.scene().CreateGameObject("Child");
        Place(parent, c.parent);
        Place(child, c.child);
        // The poses are read while the child is still at the root; after the move there would be
        // nothing to compare with.
        const glm::vec3 wp = child->transform().position();
        const glm::quat wr = child->transform().rotation();
        const glm::vec3 ws = child->transform().lossyScale();
        const glm::vec3 lp = child->transform().localPosition();

        child->SetParent(parent, worldStays);
        ASSERT_EQ(child->parent(), parent);
        EXPECT_EQ(engine.scene().Find("Parent/Child"), child);
        if (worldStays) {
            ExpectNear(child->transform().position(), wp, "world position");
            ExpectSameRotation(child->transform().rotation(), wr, "world rotation");
            ExpectNear(child->transform().lossyScale(), ws, "world scale");
        } else {
            ExpectNear(child->transform().localPosition(), lp, "local position");
            // In the "turned and scaled" case the local point (1, 2, 3) is scaled to (2, 4, 6),
            // turned 90 degrees about Y to (6, 4, -2) and moved by (10, 0, 0), giving (16, 4, -2).
            ExpectNear(child->transform().position(), parent->transform().TransformPoint(lp),
                       "world from parent");
        }

        // And back to the root, keeping the world pose.
        const glm::vec3 before = child->transform().position();
        child->SetParent(nullptr, true);
        EXPECT_EQ(child->parent(), nullptr);
        ExpectNear(child->transform().position(), before, "back at the root");
        // With no parent there is nothing to convert through, so local and world position are the
        // same.
        ExpectNear(child->transform().localPosition(), before, "root local is world");
        host::Destroy(parent);
        host::Destroy(child);
        // Destroy is deferred, so this step is what removes both objects. Without it the second
        // pass would look up "Parent/Child" with the first pass's objects still in the scene.
        engine.Step(1.0 / 60.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ReparentTest,
    ::testing::Values(
        ReparentCase{"identity", {{0, 0, 0}, {0, 0, 0}, 1}, {{1, 2, 3}, {0, 0, 0}, 1}},
        ReparentCase{"moved", {{10, -2, 5}, {0, 0, 0}, 1}, {{1, 2, 3}, {0, 30, 0}, 1}},
        ReparentCase{"turned and scaled", {{10, 0, 0}, {0, 90, 0}, 2}, {{1, 2, 3}, {0, 45, 0}, 1}},
        ReparentCase{"tilted", {{-3, 4, 1}, {30, 20, 10}, 0.5f}, {{2, 0, -1}, {5, -40, 70}, 3}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold only letters, digits and underscores, so "turned and scaled" becomes
        // "turned_and_scaled".
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Hierarchy, ReparentingRefusesCyclesAndMovesTheActiveState) {
    host::Engine engine;
    GameObject* a = engine.scene().CreateGameObject("A");
    GameObject* b = a->CreateChild("B");
    GameObject* c = b->CreateChild("C");
    // C lies under B, which lies under A, so this would close a loop. The call is refused and A
    // stays at the root.
    a->SetParent(c);
    EXPECT_EQ(a->parent(), nullptr) << "an object cannot go under its own descendant";

    GameObject* hidden = engine.scene().CreateGameObject("Hidden");
    hidden->SetActive(false);
    // C's own active flag is never changed in this test. Its state in the hierarchy follows the
    // parent: inactive under Hidden, active again under A.
    c->SetParent(hidden);
    EXPECT_FALSE(c->activeInHierarchy());
    c->SetParent(a);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST(Hierarchy, FindWalksRelativePaths) {
    host::Engine engine;
    GameObject* root = engine.scene().CreateGameObject("Root");
    GameObject* a = root->CreateChild("A");
    GameObject* b = a->CreateChild("B");
    GameObject* sib = root->CreateChild("Sibling");
    // An empty path or "." gives the starting object, ".." goes up one level, and an empty part as
    // in "A//B" is skipped. Going above the root gives null. Each name is looked for among direct
    // children only, so "B" is not found from Root.
    struct Case {
        GameObject* from;
        const char* path;
        GameObject* expected;
    };
    const Case cases[] = {
        {root, "A/B", b},       {root, "", root},          {a, ".", a},
        {b, "..", a},           {b, "../../Sibling", sib}, {root, "A//B", b},
        {root, "A/C", nullptr}, {root, "..", nullptr},     {root, "B", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.from->Find(c.path), c.expected);
    }
    // A scene path begins with the root object's name, and Path returns the same form, so one can
    // be fed to the other.
    EXPECT_EQ(engine.scene().Find("Root/A/B"), b);
    EXPECT_EQ(b->Path(), "Root/A/B");
}

TEST(TransformEuler, AnglesRoundTrip) {
    host::Engine engine;
    GameObject* o = engine.scene().CreateGameObject("O");
    // The triples are not compared directly, since different angles can describe one rotation: 350
    // degrees about an axis is the same turn as -10.
    const glm::vec3 table[] = {{0, 0, 0}, {10, 20, 30}, {0, 90, 0}, {45, 0, 0}, {350, 10, 180}, {0, 0, 270}};
    for (const glm::vec3& e : table) {
        SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
        o->transform().SetLocalEulerAngles(e);
        // Taken before the angles are read back and set again, as the reference for the
        // comparison.
        glm::quat q = o->transform().localRotation();
        o->transform().SetLocalEulerAngles(o->transform().localEulerAngles());
        ExpectSameRotation(o->transform().localRotation(), q, "same rotation after a round trip");
    }
    // Z, then X, then Y: a point on +Z turned 90 degrees about Y lands on +X.
    o->transform().SetLocalEulerAngles({0, 90, 0});
    ExpectNear(o->transform().TransformPoint({0, 0, 1}), {1, 0, 0}, "yaw");
}

}  // namespace
