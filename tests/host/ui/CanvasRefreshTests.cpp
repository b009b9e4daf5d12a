// Canvas refreshes that do only what changed: every change a refresh from
// scratch would pick up is picked up (layout, draw list, the resting mouse's
// hover), whatever made it.
#include <random>
#include <vector>

#include "UITestSupport.h"
#include "host/anim/Tweens.h"
#include "host/ui/Text.h"

namespace uitest {
namespace {

class CanvasRefreshTest : public UIFixture {
protected:
    // The mouse rests at `at` from the next frame on.
    void RestMouse(glm::vec2 at) {
        Input::QueueMouseMove(at);
        Step();
    }

    // What a refresh from scratch gives: the draw list of every drawn graphic in
    // hierarchy order, and every RectTransform in step (a full sync moves nothing).
    static void ExpectCaughtUp(Canvas* canvas) {
        canvas->Refresh();
        std::vector<Graphic*> expected;
        auto collect = [&](auto&& self, GameObject* o) -> void {
            if (!o->activeInHierarchy()) return;
            for (auto& c : o->components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyed() && g->enabled())
                    expected.push_back(g);
            for (auto& ch : o->children()) self(self, ch.get());
        };
        collect(collect, canvas->gameObject());
        EXPECT_EQ(canvas->drawList(), expected);

        std::vector<glm::vec3> before;
        auto poses = [](auto&& self, GameObject* o, std::vector<glm::vec3>& out) -> void {
            out.push_back(o->transform().localPosition());
            for (auto& ch : o->children()) self(self, ch.get(), out);
        };
        poses(poses, canvas->gameObject(), before);
        canvas->rectTransform()->SyncSubtree();
        std::vector<glm::vec3> after;
        poses(poses, canvas->gameObject(), after);
        EXPECT_EQ(before, after) << "a full sync moved something the refresh had left behind";
    }

    // The hover the event system holds is the one a raycast at the mouse gives now.
    void ExpectHoverCurrent(EventSystem* es, const std::vector<Button*>& buttons, glm::vec2 mouse) {
        GameObject* top = es->RaycastTopmost(mouse);
        EXPECT_EQ(es->IsPointerOverGameObject(), top != nullptr);
        IPointerHandler* under = top ? FindPointerHandler(top) : nullptr;
        for (Button* b : buttons) {
            if (b->IsDestroyed() || !b->gameObject()) continue;
            EXPECT_EQ(b->isPointerInside(), b == under) << b->gameObject()->name();
        }
    }
};

// A tween moves a button under the resting mouse and away again; the mouse
// never moves, so only the change marks can tell the event system.
TEST_F(CanvasRefreshTest, AWidgetMovedByATweenUnderTheRestingMouseIsHovered) {
    auto& tweens = Tweens::Install(*engine);
    GameObject* canvas = MakeCanvas("Canvas");
    MakeEventSystem();
    Button* b = MakeButton(canvas, "B", {100, 100}, {100, 100}, nullptr);
    RestMouse({500, 500});
    EXPECT_FALSE(b->isPointerInside());

    // Local (0, 0) is the canvas centre, (375, 667) on screen; (500, 500) is (125, -167) from there.
    tweens.DoLocalMove(*b->transform(), glm::vec3(125.0f, -167.0f, 0.0f), 0.1f);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(b->isPointerInside());
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    EXPECT_EQ(b->gameObject()->GetComponent<RectTransform>()->anchoredPosition(),
              glm::vec2(125.0f + 375.0f, -167.0f + 667.0f));

    tweens.DoLocalMove(*b->transform(), glm::vec3(-300.0f, 0.0f, 0.0f), 0.1f);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_FALSE(b->isPointerInside());
    ExpectCaughtUp(canvas->GetComponent<Canvas>());
}

// A parent resized: its stretched child follows at once and is hit where it now is.
TEST_F(CanvasRefreshTest, AParentResizeLaysOutAndHitsItsStretchedChild) {
    GameObject* canvas = MakeCanvas("Canvas");
    EventSystem* es = MakeEventSystem();
    GameObject* panel = MakeBox(canvas, "Panel", {375, 667}, {100, 100}, false);
    GameObject* fill = panel->CreateChild("Fill");
    fill->AddComponent<RectTransform>()->StretchToParent();
    auto* button = fill->AddComponent<Image>()->gameObject()->AddComponent<Button>();
    RestMouse({375 + 150, 667});
    EXPECT_FALSE(button->isPointerInside());

    panel->GetComponent<RectTransform>()->SetSizeDelta({400, 100});
    Step();
    EXPECT_EQ(fill->GetComponent<RectTransform>()->rect().width, 400.0f);
    EXPECT_TRUE(button->isPointerInside());
    ExpectHoverCurrent(es, {button}, {375 + 150, 667});
    ExpectCaughtUp(canvas->GetComponent<Canvas>());
}

// Deactivating and activating, disabling and enabling: the draw list and the hover follow.
TEST_F(CanvasRefreshTest, ActivationAndEnabledFlagsReachTheDrawListAndTheHover) {
    GameObject* canvas = MakeCanvas("Canvas");
    Canvas* c = canvas->GetComponent<Canvas>();
    EventSystem* es = MakeEventSystem();
    Button* under = MakeButton(canvas, "Under", {300, 300}, {200, 200}, nullptr);
    Button* over = MakeButton(canvas, "Over", {300, 300}, {100, 100}, nullptr);
    RestMouse({300, 300});
    EXPECT_TRUE(over->isPointerInside());
    EXPECT_EQ(c->drawList().size(), 2u);

    over->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(c->drawList().size(), 1u);
    EXPECT_TRUE(under->isPointerInside());

    over->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(over->isPointerInside());
    EXPECT_FALSE(under->isPointerInside());

    over->gameObject()->GetComponent<Image>()->SetEnabled(false);
    Step();
    EXPECT_EQ(c->drawList().size(), 1u);
    EXPECT_TRUE(under->isPointerInside());

    over->gameObject()->GetComponent<Image>()->SetEnabled(true);
    over->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
    Step();
    EXPECT_EQ(c->drawList().size(), 2u);
    EXPECT_TRUE(under->isPointerInside());
    ExpectHoverCurrent(es, {under, over}, {300, 300});
    ExpectCaughtUp(c);
}

// Changes that leave no mark on the objects: a canvas group's fields, a
// raycaster's switch, the screen size; a label's text.
TEST_F(CanvasRefreshTest, GroupFieldsScreenSizeAndTextAreSeenWithoutMarks) {
    GameObject* canvas = MakeCanvas("Canvas");
    Canvas* c = canvas->GetComponent<Canvas>();
    EventSystem* es = MakeEventSystem();
    Button* b = MakeButton(canvas, "B", {300, 300}, {100, 100}, nullptr);
    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    GameObject* label = MakeBox(canvas, "Label", {600, 600}, {100, 40}, false);
    auto* text = label->AddComponent<Text>();
    RestMouse({300, 300});
    EXPECT_TRUE(b->isPointerInside());

    group->blocksRaycasts = false;
    Step();
    EXPECT_FALSE(b->isPointerInside());
    group->blocksRaycasts = true;
    Step();
    EXPECT_TRUE(b->isPointerInside());

    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Step();
    EXPECT_FALSE(b->isPointerInside());
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    Step();
    EXPECT_TRUE(b->isPointerInside());

    // A wider screen moves the canvas centre: the button, anchored at the lower left, stays.
    Screen::SetSize(1500, 1334);
    Step();
    EXPECT_EQ(c->rectTransform()->rect().width, 1500.0f);
    EXPECT_TRUE(b->isPointerInside());
    ExpectHoverCurrent(es, {b}, {300, 300});

    text->SetText("12,345");
    Step();
    EXPECT_EQ(c->drawList().back(), text);
    EXPECT_EQ(static_cast<Text*>(c->drawList().back())->text(), "12,345");
    ExpectCaughtUp(c);
}

// Random changes of every kind, a few a frame, against what a refresh from
// scratch gives and what a raycast at the resting mouse gives.
TEST_F(CanvasRefreshTest, RandomChangesAreAllCaughtUpWith) {
    GameObject* canvasObject = MakeCanvas("Canvas");
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    EventSystem* es = MakeEventSystem();
    std::vector<GameObject*> panels;
    std::vector<GameObject*> widgets;
    std::vector<Button*> buttons;
    auto addWidget = [&](GameObject* parent, int i) {
        const glm::vec2 at(40.0f + 60.0f * static_cast<float>(i % 5), 50.0f);
        Button* b = MakeButton(parent, "W" + std::to_string(widgets.size()), at, {80, 80}, nullptr);
        widgets.push_back(b->gameObject());
        buttons.push_back(b);
    };
    for (int p = 0; p < 3; ++p) {
        GameObject* panel =
            MakeBox(canvasObject, "P" + std::to_string(p), {375, 400.0f + 250.0f * p}, {400, 200});
        panel->AddComponent<CanvasGroup>();
        panels.push_back(panel);
        for (int i = 0; i < 5; ++i) addWidget(panel, i);
        // A plain object (no RectTransform) between layout objects.
        GameObject* plain = panel->CreateChild("Plain");
        plain->transform().SetLocalPosition({-150, 0, 0});
        addWidget(plain, 2);
    }
    const glm::vec2 mouse(300, 450);
    RestMouse(mouse);

    std::mt19937 rng(20261230);
    auto pick = [&](auto& list) {
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
    };
    auto chance = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng) == 0; };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int changes = 1 + static_cast<int>(rng() % 2);
        for (int k = 0; k < changes; ++k) {
            GameObject* w = pick(widgets);
            GameObject* panel = pick(panels);
            switch (rng() % 11) {
                case 0:  // moved as a tween moves it
                    w->transform().SetLocalPosition({static_cast<float>(rng() % 400) - 200.0f,
                                                     static_cast<float>(rng() % 200) - 100.0f, 0.0f});
                    break;
                case 1:
                    panel->GetComponent<RectTransform>()->SetSizeDelta(
                        {200.0f + static_cast<float>(rng() % 300), 100.0f + static_cast<float>(rng() % 200)});
                    break;
                case 2:
                    w->SetActive(!w->activeSelf());
                    break;
                case 3:
                    if (auto* g = w->GetComponent<Image>()) g->SetEnabled(!g->enabled());
                    break;
                case 4:
                    w->SetParent(panel, chance(2));
                    break;
                case 5:
                    w->SetSiblingIndex(static_cast<int>(rng() % 6));
                    break;
                case 6:
                    addWidget(panel, static_cast<int>(rng() % 5));
                    break;
                case 7:
                    if (widgets.size() > 8) {
                        Destroy(w);
                        std::erase(widgets, w);
                        std::erase_if(buttons, [&](Button* b) { return b->gameObject() == w; });
                    }
                    break;
                case 8:
                    if (chance(2))
                        panel->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
                    else
                        panel->GetComponent<RectTransform>()->SetAnchors({0.1f, 0.1f}, {0.9f, 0.4f});
                    break;
                case 9:
                    panel->GetComponent<CanvasGroup>()->blocksRaycasts = chance(2);
                    break;
                case 10:
                    if (auto* g = w->GetComponent<Image>()) g->SetRaycastTarget(!g->raycastTarget());
                    break;
            }
        }
        Step();
        Step();  // a quiet frame: whatever the first one left must be caught up with
        ExpectHoverCurrent(es, buttons, mouse);
        ExpectCaughtUp(canvas);
        if (HasFailure()) break;
    }
}

// The resting mouse over several canvases: the event system keeps each
// canvas's answer until that canvas changes, so a change on any canvas, in
// their order, their raycasters or their set must still reach the hover.
TEST_F(CanvasRefreshTest, ChangesOnAnyOfSeveralCanvasesReachTheHover) {
    EventSystem* es = MakeEventSystem();
    std::vector<GameObject*> canvases;
    std::vector<GameObject*> widgets;
    std::vector<Button*> buttons;
    auto addCanvas = [&](int order) {
        GameObject* c = MakeCanvas("C" + std::to_string(canvases.size()), order);
        canvases.push_back(c);
        for (int i = 0; i < 4; ++i) {
            Button* b = MakeButton(c, c->name() + "W" + std::to_string(i),
                                   {260.0f + 40.0f * static_cast<float>(i), 440.0f}, {60, 60}, nullptr);
            widgets.push_back(b->gameObject());
            buttons.push_back(b);
        }
    };
    for (int c = 0; c < 3; ++c) addCanvas(c);
    const glm::vec2 mouse(300, 450);
    RestMouse(mouse);

    std::mt19937 rng(7);
    auto pick = [&](auto& list) {
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
    };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        GameObject* w = pick(widgets);
        GameObject* c = pick(canvases);
        switch (rng() % 7) {
            case 0:  // on or off the mouse
                w->transform().SetLocalPosition({static_cast<float>(rng() % 200), 440.0f, 0.0f});
                break;
            case 1:
                w->SetActive(!w->activeSelf());
                break;
            case 2:
                c->GetComponent<Canvas>()->SetSortingOrder(static_cast<int>(rng() % 4));
                break;
            case 3:
                c->GetComponent<Canvas>()->SetEnabled(!c->GetComponent<Canvas>()->enabled());
                break;
            case 4: {
                auto* r = c->GetComponent<GraphicRaycaster>();
                r->SetEnabled(!r->enabled());
                break;
            }
            case 5:  // a canvas goes and another comes
                if (canvases.size() > 2) {
                    Destroy(c);
                    std::erase(canvases, c);
                    std::erase_if(widgets, [&](GameObject* o) { return o->parent() == c; });
                    std::erase_if(buttons, [&](Button* b) { return b->gameObject()->parent() == c; });
                }
                addCanvas(static_cast<int>(rng() % 4));
                break;
            case 6:
                c->SetActive(!c->activeSelf());
                break;
        }
        Step();
        Step();  // a destroyed canvas goes at the end of the first
        ExpectHoverCurrent(es, buttons, mouse);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace uitest
