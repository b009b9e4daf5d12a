// bench_frame: the frame loop's own cost (Engine::Step) with 1,000 objects
// and 1,000 behaviours whose callbacks do next to nothing.
#include <benchmark/benchmark.h>

#include "host/core/Engine.h"
#include "host/core/Routine.h"
#include "host/input/Input.h"
#include "host/store/Preferences.h"
#include "host/store/PreferencesHooks.h"

namespace {

class Ticker : public host::Behaviour {
public:
    int64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

host::Routine EveryFrame(int64_t* n) {
    for (;;) {
        ++*n;
        co_await host::NextFrame{};
    }
}

// 100 roots of 10 objects each (a root and 9 children): 1,000 objects, one Ticker each.
std::vector<Ticker*> Populate(host::Engine& engine) {
    std::vector<Ticker*> tickers;
    for (int r = 0; r < 100; ++r) {
        host::GameObject* root = engine.scene().CreateGameObject("Root" + std::to_string(r));
        tickers.push_back(root->AddComponent<Ticker>());
        for (int c = 0; c < 9; ++c) tickers.push_back(root->CreateChild("Child")->AddComponent<Ticker>());
    }
    return tickers;
}

void BM_FrameBare(benchmark::State& state) {
    host::Engine engine;
    Populate(engine);
    engine.Step(1.0 / 60);  // the Start phase
    for (auto _ : state) engine.Step(1.0 / 60);
    state.counters["behaviours"] = static_cast<double>(engine.scene().BehaviourCount());
}
BENCHMARK(BM_FrameBare)->Unit(benchmark::kMicrosecond);

// As the game runs it: the input phase and the store's hooks installed.
void BM_FrameWithHostHooks(benchmark::State& state) {
    host::Engine engine;
    auto* store = engine.AddService(host::Preferences::InMemory());
    host::InstallPreferencesHooks(engine, *store);
    host::Input::Reset();
    engine.AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
    Populate(engine);
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
}
BENCHMARK(BM_FrameWithHostHooks)->Unit(benchmark::kMicrosecond);

// And each behaviour running one routine that resumes every frame.
void BM_FrameWithRoutines(benchmark::State& state) {
    host::Engine engine;
    int64_t resumed = 0;
    for (Ticker* t : Populate(engine)) t->StartRoutine(EveryFrame(&resumed));
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.counters["routines"] = static_cast<double>(engine.scene().routines().Count());
}
BENCHMARK(BM_FrameWithRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
