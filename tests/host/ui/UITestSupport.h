// Shared set-up for the UI toolkit tests: an engine, a screen size and small
// builders for canvases, boxes and buttons placed in screen pixels.
#pragma once

#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <string>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace uitest {

using namespace host;
using namespace host::ui;

// Gives UI tests a fresh engine on a 750 x 1334 screen, with input that starts a new frame in the
// Input phase of each Step. The builders hang canvases, boxes and buttons in the engine's scene
// and return raw pointers, which hold only until TearDown destroys the engine. A test makes a
// canvas first, places boxes or buttons under it, then drives them through an EventSystem or by
// stepping.
class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(750, 1334);
        Input::Reset();
        engine = std::make_unique<Engine>();
        inputHook = engine->AddPhaseHook(FramePhase::Input, [] { Input::BeginFrame(); });
    }
    void TearDown() override {
        engine.reset();
        Input::Reset();
    }

    Scene& scene() { return engine->scene(); }
    void Step(double seconds = 1.0 / 60.0) { engine->Step(seconds); }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
        GameObject* go = scene().CreateGameObject(name);
        go->SetLayer(Layers::UI);
        Canvas* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        if (raycaster) go->AddComponent<GraphicRaycaster>();
        // Brings the canvas up to date at once, so boxes can be placed under it before the first
        // Step.
        c->Refresh();
        return go;
    }

    // A box whose centre sits at `centre` in the parent's lower-left based
    // space (screen pixels on an unscaled full-screen canvas).
    GameObject* MakeBox(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                        bool image = true) {
        GameObject* go = parent->CreateChild(name);
        auto* rt = go->AddComponent<RectTransform>();
        // Both anchors sit in the lower-left corner, so the anchored position counts from there:
        // (40, 40) is the middle of an 80 x 80 parent.
        rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        if (image) go->AddComponent<host::ui::Image>();
        return go;
    }

    Button* MakeButton(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                       std::string* clicks) {
        GameObject* go = MakeBox(parent, name, centre, size);
        auto* b = go->AddComponent<Button>();
        // The name is copied, but the string is held by pointer and must outlive the button.
        if (clicks) b->onClick().AddListener([clicks, name] { *clicks += name + ";"; });
        return b;
    }

    EventSystem* MakeEventSystem(bool processInput = true) {
        GameObject* go = scene().CreateGameObject("EventSystem");
        auto* es = go->AddComponent<EventSystem>();
        // Pass false when a test calls PointerDown or Click itself.
        es->processInput = processInput;
        return es;
    }

    std::unique_ptr<Engine> engine;
    Engine::HookId inputHook = 0;
};

inline void ExpectVec2Near(glm::vec2 actual, glm::vec2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

}  // namespace uitest
