// Saved values as the game reads them back: a store filled with values of
// any kind and content under the keys the game itself writes (whole
// numbers, floats, texts: tick counts, dates, lists, enum names, big
// amounts), a clock at any moment of the calendar, then the game's data
// modules loaded from it and a few frames run, with a jump of the clock in
// between (time away, or a clock moved back).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "framework/components/BaseComponent.h"
#include "game/Lauch.h"
#include "game/data/DataBuff.h"
#include "game/data/DataGood.h"
#include "game/data/DataLinks.h"
#include "game/data/DataOffLine.h"
#include "game/data/WorldHooks.h"
#include "game/data/compound/DataWorld.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/store/Preferences.h"

namespace {

// One run of the game's data on the current store, as the preload does it.
void RunGame(host::Preferences& store, int64_t utcTicks, int64_t jumpSeconds, int frames) {
    host::Preferences::SetCurrent(&store);
    host::ScopedFakeClock clock(utcTicks);
    host::Random::Seed(20260101);
    Compound::WorldHooks::Reset();
    {
        auto engine = std::make_unique<host::Engine>();
        host::GameObject* entry = engine->scene().CreateGameObject("GameEntry");
        entry->AddComponent<GameFrame::BaseComponent>();
        entry->AddComponent<Lauch>();
        GameFrame::IDataManager& data = DataLinks::DataModules();
        data.AddData<DataGood>();
        data.AddData<DataBuff>();
        data.AddData<Compound::DataWorld>();
        data.AddData<DataOffLine>();
        data.InitAllData();
        Lauch::InitData();
        data.LoadAllData();
        engine->Step(1.0 / 60.0);
        const int64_t now = clock->UtcNowTicks();
        const int64_t target =
            std::clamp<int64_t>(now + jumpSeconds * host::TicksPerSecond, 0, host::kMaxTicks);
        clock->SetUtcTicks(target);
        for (int i = 0; i < frames; ++i) engine->Step(i == 0 ? 1.0 / 3.0 : 1.0 / 60.0);
    }
    Compound::WorldHooks::Reset();
    host::Preferences::SetCurrent(nullptr);
}

std::vector<std::string> g_keys;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    // The keys: every one a new game writes in its first minutes.
    auto store = host::Preferences::InMemory();
    RunGame(*store, host::TicksFromDateTime({2026, 1, 1, 12, 0, 0}), 120, 120);
    g_keys = store->Keys();
    std::sort(g_keys.begin(), g_keys.end());
    if (g_keys.empty()) fuzzsupport::Fail("a new game saved nothing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int64_t start = in.ConsumeIntegralInRange<int64_t>(0, host::kMaxTicks);
    const int64_t jump = in.ConsumeIntegralInRange<int64_t>(-400LL * 86400 * 365, 400LL * 86400 * 365);
    auto store = host::Preferences::InMemory();
    while (in.remaining_bytes() > 0) {
        const std::string& key = g_keys[in.ConsumeIntegralInRange<size_t>(0, g_keys.size() - 1)];
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                store->SetInt(key, in.ConsumeIntegral<int32_t>());
                break;
            case 1: {
                const uint32_t bits = in.ConsumeIntegral<uint32_t>();
                float f;
                std::memcpy(&f, &bits, sizeof f);
                store->SetFloat(key, f);
                break;
            }
            default:
                store->SetString(key, in.ConsumeRandomLengthString(80));
                break;
        }
    }
    RunGame(*store, start, jump, 3);
    return 0;
}
