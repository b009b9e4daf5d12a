// RandomPointComponent: items by index with and without the object itself,
// wrapping, and random picks that stay within the set.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/ui/RandomPointComponent.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"

namespace {

// Builds an object with a chosen number of children, p0 upwards, and puts the component under test
// on their parent. The tests compare the transforms it returns by address with the root's and
// those from Child. Each PointSet owns its own tree, so the pointers last only as long as it does.
struct PointSet {
    std::unique_ptr<host::GameObject> root = std::make_unique<host::GameObject>("Set");
    // Must stay below root: members are initialised in declaration order, and this one uses root.
    RandomPointComponent* points = root->AddComponent<RandomPointComponent>();
    explicit PointSet(int children) {
        for (int i = 0; i < children; ++i) root->CreateChild("p" + std::to_string(i));
    }
    host::Transform* Child(int i) const { return root->transform().GetChild(static_cast<size_t>(i)); }
};

TEST(RandomPointComponentTest, ItemsCountTheObjectItselfAndWrapAsConfigured) {
    PointSet set(3);
    EXPECT_EQ(set.points->Count(), 4);
    EXPECT_EQ(set.points->Item(0), &set.root->transform());
    EXPECT_EQ(set.points->Item(1), set.Child(0));
    EXPECT_EQ(set.points->Item(5), set.Child(1));  // 5 - 1 = 4 wraps to child 1
    // A negative index gives null even while looping is on; only the upper end wraps.
    EXPECT_EQ(set.points->Item(-1), nullptr);

    set.points->IsLoop = false;
    EXPECT_EQ(set.points->Item(3), set.Child(2));
    EXPECT_EQ(set.points->Item(4), nullptr);

    set.points->InCludeSelf = false;
    EXPECT_EQ(set.points->Count(), 3);
    // Without the object itself the indices shift down by one: child 0 moves from item 1 to item
    // 0.
    EXPECT_EQ(set.points->Item(0), set.Child(0));

    PointSet empty(0);
    EXPECT_EQ(empty.points->Count(), 1);
    EXPECT_EQ(empty.points->Item(7), &empty.root->transform());  // with no children every item is the object
    empty.points->InCludeSelf = false;
    EXPECT_EQ(empty.points->Count(), 0);
    EXPECT_EQ(empty.points->RandomNode(), nullptr);
}

TEST(RandomPointComponentTest, RandomNodesCoverTheWholeSet) {
    // A fixed seed makes the 200 draws repeatable. Comparing whole sets also fails on a null or a
    // node from elsewhere.
    host::Random::Seed(3);
    PointSet set(2);
    std::set<host::Transform*> seen;
    for (int i = 0; i < 200; ++i) seen.insert(set.points->RandomNode());
    EXPECT_EQ(seen, (std::set<host::Transform*>{&set.root->transform(), set.Child(0), set.Child(1)}));
}

}  // namespace
