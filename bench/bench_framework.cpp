// bench_framework: the framework's hot paths: firing and dispatching events,
// acquiring and releasing pooled records, and setting a saved value with its
// write-through to the (in-memory) preferences store.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/components/BindableSave.h"
#include "framework/components/SettingComponent.h"
#include "framework/core/EventManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/store/Preferences.h"

namespace {

// A pooled record: Create fills in the value on every use because the instance may have served
// before, and Clear puts it back to zero. Whoever calls Create must fire the record or release it.
struct TickEventArg : GameFrame::EventArgs<TickEventArg> {
    int32_t Value = 0;
    static TickEventArg* Create(int32_t value) {
        TickEventArg* e = Acquire();
        e->Value = value;
        return e;
    }
    void Clear() override { Value = 0; }
};

struct Counter {
    int64_t sum = 0;
    // The cast is unchecked, so this handler may only be subscribed under TickEventArg's own id.
    void On(void*, GameFrame::GameEventArgs& e) { sum += static_cast<TickEventArg&>(e).Value; }
};

// Fire 1,000 records, then one tick dispatches them to every handler.
void BM_FireAndDispatch(benchmark::State& state) {
    const int handlers = static_cast<int>(state.range(0));
    constexpr int kEvents = 1000;
    GameFrame::EventManager events;
    // Sized once and never grown: the handlers bind to the addresses of the elements, which a
    // reallocation would leave dangling.
    std::vector<Counter> counters(static_cast<size_t>(handlers));
    for (auto& c : counters)
        events.Subscribe(TickEventArg::EventId(), GameFrame::EventHandler::Bind(&c, &Counter::On));
    for (auto _ : state) {
        // Each iteration adds 0 + 1 + ... + 999 = 499,500 to every counter.
        for (int i = 0; i < kEvents; ++i) events.Fire(nullptr, TickEventArg::Create(i));
        events.Update(0, 0);
    }
    benchmark::DoNotOptimize(counters.front().sum);
    // The two counters divide the same time differently: with 10 handlers, one iteration is 10,000
    // handler calls but 1,000 events. A rate that is then inverted reads as seconds per call or
    // per event.
    const double calls = static_cast<double>(state.iterations()) * kEvents * handlers;
    state.counters["per_handler_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kEvents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Shut down while the counters still exist; declared after the manager, they would otherwise
    // be destroyed before it.
    events.Shutdown();
}
BENCHMARK(BM_FireAndDispatch)->Arg(1)->Arg(10);

// Dispatch on the caller's stack, without the queue.
void BM_FireNow(benchmark::State& state) {
    GameFrame::EventManager events;
    Counter c;
    events.Subscribe(TickEventArg::EventId(), GameFrame::EventHandler::Bind(&c, &Counter::On));
    for (auto _ : state) events.FireNow(nullptr, TickEventArg::Create(1));
    benchmark::DoNotOptimize(c.sum);
    events.Shutdown();
}
BENCHMARK(BM_FireNow);

void BM_ReferencePoolAcquireRelease(benchmark::State& state) {
    GameFrame::ReferencePool::Release(TickEventArg::Create(0));  // warm: one free record
    for (auto _ : state) {
        // Only one record is out at a time, so the single one released above is enough to serve
        // every pass from the pool. Acquiring directly skips the value assignment in Create.
        TickEventArg* e = GameFrame::ReferencePool::Acquire<TickEventArg>();
        benchmark::DoNotOptimize(e);
        GameFrame::ReferencePool::Release(e);
    }
}
BENCHMARK(BM_ReferencePoolAcquireRelease);

// A saved float set through the scene's setting component to the store.
void BM_SavedValueSet(benchmark::State& state) {
    auto store = host::Preferences::InMemory();
    host::Preferences::SetCurrent(store.get());
    float sink = 0;
    {
        // The inner scope destroys the engine and its setting component before the framework shuts
        // down and the store is unset.
        host::Engine engine;
        engine.scene().CreateGameObject("Setting")->AddComponent<GameFrame::SettingComponent>();
        auto* played = GameFrame::BindableFloatSave::Create("gamePlayTime", 0);
        float v = 0;
        for (auto _ : state) {
            // The value moves on each pass, so the setter is not handed the same number
            // repeatedly.
            v += 0.0166f;
            played->SetValue(v);
        }
        // Reads back under the key given to Create, so the result depends on the writes having
        // reached the store.
        sink = store->GetFloat("gamePlayTime");
        GameFrame::ReferencePool::Release(played);
    }
    benchmark::DoNotOptimize(sink);
    GameFrame::GameFrameEntry::Shutdown();
    host::Preferences::SetCurrent(nullptr);
}
BENCHMARK(BM_SavedValueSet);

// The same for a saved double, which is written as text.
void BM_SavedDoubleSet(benchmark::State& state) {
    auto store = host::Preferences::InMemory();
    host::Preferences::SetCurrent(store.get());
    {
        host::Engine engine;
        engine.scene().CreateGameObject("Setting")->AddComponent<GameFrame::SettingComponent>();
        auto* gold = GameFrame::BindableDoubleSave::Create("Gold_1", 0);
        double v = 0;
        for (auto _ : state) {
            // 1.25 is exact in binary, so the saved values run 1.25, 2.5, 3.75 without rounding
            // error, and the length of their text varies as they grow.
            v += 1.25;
            gold->SetValue(v);
        }
        // Released while the engine and its setting component still exist, as in the float case.
        GameFrame::ReferencePool::Release(gold);
    }
    GameFrame::GameFrameEntry::Shutdown();
    host::Preferences::SetCurrent(nullptr);
}
BENCHMARK(BM_SavedDoubleSet);

}  // namespace

BENCHMARK_MAIN();
