// RectTransform: rect arithmetic and the sync with the Transform.
#include "UITestSupport.h"

namespace uitest {
namespace {

// Checks how anchors, pivot, size delta and anchored position turn into a rect and a local
// position, and how changes on the Transform side flow back. SetUp builds a parent with an
// off-centre pivot and one child, so a mix-up between the parent's pivot and its rect centre shows
// up in the numbers. The tests then change either the layout values, the Transform, the parent's
// size or the parent itself, and read the other values back.
class RectTransformTest : public UIFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because scene() reads the engine it creates.
        UIFixture::SetUp();
        parentObj = scene().CreateGameObject("Parent");
        parent = parentObj->AddComponent<RectTransform>();
        parent->SetSizeDelta({400, 200});
        parent->SetPivot({0.25f, 0.5f});  // parent rect: x -100..300, y -100..100
        child = parentObj->CreateChild("Child")->AddComponent<RectTransform>();
    }
    GameObject* parentObj = nullptr;
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

// The local position is the anchor point in the parent's rect plus the anchored position; the
// rect's lower-left corner is minus pivot times size. For the stretched case the size is 400 - 20
// by 200 - 20, so 380 x 180, and the corner is -0.5 * 380 = -190 and -0.5 * 180 = -90.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndTheLocalPosition) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect rect;                // expected, in the child's local space
        glm::vec2 localPosition;  // expected, in the parent's local space
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {0, 0}, {-25, -10, 50, 20}, {100, 0}},
        {"bottom-left corner, pivot at its own corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {50, 20},
         {10, 5},
         {0, 0, 50, 20},
         {-90, -95}},
        {"top-right, offset inwards",
         {1, 1},
         {1, 1},
         {1, 1},
         {50, 20},
         {-10, -5},
         {-50, -20, 50, 20},
         {290, 95}},
        {"full stretch with a 10 unit margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         {-190, -90, 380, 180},
         {100, 0}},
        {"horizontal stretch at the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 30},
         {0, 0},
         {-200, -30, 400, 30},
         {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same child serves each case in turn, so all the layout inputs are set again here and
        // nothing carries over from the case before.
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(child->rect(), c.rect);
        ExpectVec2Near(glm::vec2(child->transform()->localPosition()), c.localPosition);
        ExpectVec2Near(child->anchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    child->StretchToParent();
    child->SetOffsetMin({10, 10});
    child->SetOffsetMax({-10, -10});
    auto* grandChild = child->gameObject()->CreateChild("Grand")->AddComponent<RectTransform>();
    grandChild->SetAnchors({1, 0}, {1, 0});  // pinned to the child's lower-right corner
    grandChild->SetAnchoredPosition({0, 0});
    parent->SetSizeDelta({600, 300});
    // The offsets take 10 from each side: 600 - 20 = 580 and 300 - 20 = 280.
    EXPECT_EQ(child->rect().size(), glm::vec2(580, 280));
    ExpectVec2Near(child->offsetMin(), {10, 10});
    ExpectVec2Near(child->offsetMax(), {-10, -10});
    // The grandchild moved with the corner: its world position is the child's lower-right.
    auto corners = child->GetWorldCorners();
    ExpectVec2Near(glm::vec2(grandChild->gameObject()->transform().position()), glm::vec2(corners[3]));
}

TEST_F(RectTransformTest, MovingTheTransformBecomesTheAnchoredPosition) {
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition({10, 10});
    child->transform()->SetLocalPosition({-50, 20, -200});  // a tween moving it in local space
    // The anchor is the parent's lower-left corner at (-100, -100), so the local position (-50,
    // 20) lies (50, 120) away from it.
    ExpectVec2Near(child->anchoredPosition(), {50, 120});
    parent->SetSizeDelta({800, 400});  // the move is kept relative to the anchor after a resize
    ExpectVec2Near(child->anchoredPosition(), {50, 120});
    EXPECT_FLOAT_EQ(child->transform()->localPosition().z, -200.0f);  // depth is left alone
    // At 800 x 400 with pivot (0.25, 0.5) the corner is at (-200, -200), which puts the child at
    // (-150, -80).
    ExpectVec2Near(glm::vec2(child->transform()->localPosition()),
                   glm::vec2(-200, -200) + glm::vec2(50, 120));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionOrTheAnchoredPosition) {
    GameObject* other = scene().CreateGameObject("Other");
    auto* otherRt = other->AddComponent<RectTransform>();
    otherRt->SetSizeDelta({100, 100});
    other->transform().SetPosition({500, 0, 0});
    child->SetAnchoredPosition({30, 40});
    const glm::vec3 world = child->transform()->position();
    child->gameObject()->SetParent(other, true);
    EXPECT_NEAR(glm::distance(child->transform()->position(), world), 0.0f, 1e-3f);
    // The child sat at (100, 0) + (30, 40) = (130, 40). Measured from the new parent's centre at x
    // 500 that is (-370, 40).
    ExpectVec2Near(child->anchoredPosition(), glm::vec2(world) - glm::vec2(500, 0));

    // With false the anchored position is what survives the move, and the child lands 5 and 6 from
    // the old parent's centre at (100, 0).
    child->SetAnchoredPosition({5, 6});
    child->gameObject()->SetParent(parentObj, false);
    ExpectVec2Near(child->anchoredPosition(), {5, 6});
    ExpectVec2Near(glm::vec2(child->transform()->localPosition()), {105, 6});
}

TEST_F(UIFixture, LayoutSetBeforeAttachingAppliesOnceTheTreeIsBuilt) {
    // A loader fills components of detached objects, then attaches the tree.
    auto root = std::make_unique<GameObject>("Form");
    auto rootRt = std::make_unique<RectTransform>();
    rootRt->SetSizeDelta({300, 300});
    root->AddComponent(std::move(rootRt));
    auto leaf = std::make_unique<GameObject>("Leaf");
    auto leafRt = std::make_unique<RectTransform>();
    leafRt->SetAnchors({1, 1}, {1, 1});
    leafRt->SetAnchoredPosition({-10, -10});
    leaf->AddComponent(std::move(leafRt));
    // Ownership moves into the tree, so the raw pointer is kept for the checks.
    GameObject* leafRaw = root->AddChild(std::move(leaf));
    GameObject* canvas = MakeCanvas("Canvas");
    scene().Add(std::move(root), canvas);
    Step();
    // The form's upper-right corner is 150 from its centre on both axes, and 150 - 10 = 140. The
    // form itself sits at the middle of the 750 x 1334 screen, (375, 667).
    ExpectVec2Near(glm::vec2(leafRaw->transform().localPosition()), {140, 140});
    ExpectVec2Near(glm::vec2(leafRaw->transform().position()), {375 + 140, 667 + 140});
}

}  // namespace
}  // namespace uitest
