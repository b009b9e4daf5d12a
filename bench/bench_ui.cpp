// bench_ui: the UI's cost per frame with the UI component's six groups each
// holding 200 widgets: an idle frame (nothing changes, the mouse rests over a
// button) and frames in which one widget changes (moved by a tween, its text
// changed, switched off and on again, its panel resized).
//
// One frame is Engine::Step plus the canvas refresh that the UI renderer does
// right before it draws (the drawing itself is measured by bench_render).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/components/BaseComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/store/Preferences.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace {

using namespace GameFrame;

host::GameObject* Widget(host::GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    host::GameObject* go = parent->CreateChild(name);
    go->SetLayer(host::Layers::UI);
    auto* rt = go->AddComponent<host::ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return go;
}

// The framework's components in a headless engine; every UI group holds 10
// panels (an image and a canvas group) of 19 widgets each: 12 images, 4 labels
// and 3 buttons (an image and a button), so 200 widgets a group.
struct Rig {
    std::unique_ptr<host::Preferences> store = host::Preferences::InMemory();
    std::unique_ptr<host::Engine> engine;
    UIComponent* ui = nullptr;
    std::vector<host::GameObject*> panels;
    std::vector<host::ui::Text*> labels;
    int graphics = 0;

    Rig() {
        host::Log::ClearSinks();
        host::Preferences::SetCurrent(store.get());
        host::Screen::SetSize(450, 800);
        host::Input::Reset();
        engine = std::make_unique<host::Engine>();
        engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
        host::GameObject* root = engine->scene().CreateGameObject("GameFramework");
        root->CreateChild("Base")->AddComponent<BaseComponent>();
        root->CreateChild("Event")->AddComponent<EventComponent>();
        root->CreateChild("ObjectPool")->AddComponent<ObjectPoolComponent>();
        root->CreateChild("DataTable")->AddComponent<DataTableComponent>();
        ui = root->CreateChild("UI")->AddComponent<UIComponent>();
        engine->Step(1.0 / 60);
        for (auto& [name, group] : ui->m_UIGroupNodeDict) {
            for (int p = 0; p < 10; ++p) {
                host::GameObject* panel =
                    Widget(group, "Panel" + std::to_string(p), glm::vec2(0.0f, 600.0f - 130.0f * p),
                           glm::vec2(700.0f, 120.0f));
                panel->AddComponent<host::ui::Image>();
                panel->AddComponent<host::ui::CanvasGroup>();
                panels.push_back(panel);
                ++graphics;
                for (int w = 0; w < 19; ++w) {
                    const glm::vec2 at(-330.0f + 36.0f * w, 0.0f);
                    host::GameObject* go =
                        Widget(panel, "W" + std::to_string(w), at, glm::vec2(32.0f, 100.0f));
                    if (w < 12) {
                        go->AddComponent<host::ui::Image>();
                    } else if (w < 16) {
                        auto* text = go->AddComponent<host::ui::Text>();
                        text->SetText("Level 12");
                        labels.push_back(text);
                    } else {
                        go->AddComponent<host::ui::Image>();
                        go->AddComponent<host::ui::Button>();
                    }
                    ++graphics;
                }
            }
        }
        // The mouse rests over the top group's first button.
        host::Input::QueueMouseMove(glm::vec2(225.0f, 400.0f));
        for (int i = 0; i < 3; ++i) Frame();
    }
    ~Rig() {
        engine.reset();
        GameFrameEntry::Shutdown();
        host::Preferences::SetCurrent(nullptr);
        host::Input::Reset();
    }
    void Frame() {
        engine->Step(1.0 / 60);
        host::ui::Canvas::RefreshAll(&engine->scene());
    }
};

void Report(benchmark::State& state, const Rig& rig) {
    state.counters["widgets"] = rig.graphics;
}

void BM_UIIdleFrame(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) rig.Frame();
    Report(state, rig);
}
BENCHMARK(BM_UIIdleFrame)->Unit(benchmark::kMicrosecond);

// A widget moved through its Transform every frame, as a tween moves it.
void BM_UIOneWidgetMoved(benchmark::State& state) {
    Rig rig;
    host::Transform& t = rig.labels[7]->gameObject()->transform();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 50.0f ? 0.0f : x + 1.0f;
        t.SetLocalPosition(glm::vec3(x, 0.0f, 0.0f));
        rig.Frame();
    }
    Report(state, rig);
}
BENCHMARK(BM_UIOneWidgetMoved)->Unit(benchmark::kMicrosecond);

// A label whose text changes every frame (a counter).
void BM_UIOneTextChanged(benchmark::State& state) {
    Rig rig;
    int n = 0;
    for (auto _ : state) {
        rig.labels[7]->SetText(std::to_string(++n));
        rig.Frame();
    }
    Report(state, rig);
}
BENCHMARK(BM_UIOneTextChanged)->Unit(benchmark::kMicrosecond);

// A widget switched off and on in turn.
void BM_UIOneWidgetToggled(benchmark::State& state) {
    Rig rig;
    host::GameObject* go = rig.labels[7]->gameObject();
    for (auto _ : state) {
        go->SetActive(!go->activeSelf());
        rig.Frame();
    }
    Report(state, rig);
}
BENCHMARK(BM_UIOneWidgetToggled)->Unit(benchmark::kMicrosecond);

// A panel (19 widgets below it) resized every frame.
void BM_UIOnePanelResized(benchmark::State& state) {
    Rig rig;
    auto* rt = rig.panels[3]->GetComponent<host::ui::RectTransform>();
    float w = 700.0f;
    for (auto _ : state) {
        w = w > 720.0f ? 680.0f : w + 1.0f;
        rt->SetSizeDelta(glm::vec2(w, 120.0f));
        rig.Frame();
    }
    Report(state, rig);
}
BENCHMARK(BM_UIOnePanelResized)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
