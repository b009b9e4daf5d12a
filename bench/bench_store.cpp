// Preferences store: in-memory reads and writes, a flush of many dirty keys,
// and the open (check, load, backup) of a store of that size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/core/Log.h"
#include "host/store/Preferences.h"

namespace {

using host::Preferences;

// Each key differs only in its index, so MakeKeys(1000) gives 1000 distinct keys from
// <Root>.World1.Brick0.HitPoint to <Root>.World1.Brick999.HitPoint.
std::vector<std::string> MakeKeys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("<Root>.World1.Brick" + std::to_string(i) + ".HitPoint");
    return keys;
}

std::string ScratchFile(const char* name) {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer that ends
    // with them. Each call gets a folder of its own, which the benchmark removes through the
    // parent of the returned path.
    std::string dir = (std::filesystem::temp_directory_path() / "mergedig-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return {};
    return dir + "/" + name;
}

void BM_StoreSetInt(benchmark::State& state) {
    auto p = Preferences::InMemory();
    const auto keys = MakeKeys(1000);
    int32_t v = 0;
    size_t k = 0;
    for (auto _ : state) {
        // The value grows with every write, so a key never receives the number it already holds.
        p->SetInt(keys[k], ++v);
        if (++k == keys.size()) k = 0;
    }
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
    auto p = Preferences::InMemory();
    const auto keys = MakeKeys(1000);
    // Filled before timing starts, so that every read in the loop finds its key.
    for (size_t i = 0; i < keys.size(); ++i) p->SetInt(keys[i], static_cast<int32_t>(i));
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p->GetInt(keys[k]));
        if (++k == keys.size()) k = 0;
    }
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreSetString(benchmark::State& state) {
    auto p = Preferences::InMemory();
    const auto keys = MakeKeys(1000);
    const std::string values[2] = {"3;5;3;7;11", "1234.5"};
    size_t k = 0, v = 0;
    for (auto _ : state) {
        p->SetString(keys[k], values[v]);
        // The value switches only when the keys wrap: the first pass writes "3;5;3;7;11" to all
        // 1000 keys, the second "1234.5", the third the first text again. Every write to an
        // existing key thus changes its text.
        if (++k == keys.size()) k = 0, v ^= 1;
    }
}
BENCHMARK(BM_StoreSetString);

void BM_StoreGetString(benchmark::State& state) {
    auto p = Preferences::InMemory();
    const auto keys = MakeKeys(1000);
    for (const auto& key : keys) p->SetString(key, "3;5;3;7;11");
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p->GetString(keys[k]));
        if (++k == keys.size()) k = 0;
    }
}
BENCHMARK(BM_StoreGetString);

// Save() of N dirty int keys in a file store (WAL, synchronous=FULL: includes the fsync).
void BM_StoreFlushDirtyKeys(benchmark::State& state) {
    const std::string path = ScratchFile("flush.db");
    auto opened = Preferences::Open(path);
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    Preferences& p = *opened.store;
    const auto keys = MakeKeys(static_cast<int>(state.range(0)));
    int32_t v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new number each iteration makes every key differ from what the last Save() wrote; with
        // the same number again there might be nothing to flush. The writes happen while the timer
        // is paused, so only Save() is measured.
        ++v;
        for (const auto& key : keys) p.SetInt(key, v);
        state.ResumeTiming();
        if (!p.Save()) state.SkipWithError("save failed");
    }
    // The store goes before its folder, so the database isn't open while its files are deleted.
    opened.store.reset();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_StoreFlushDirtyKeys)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// Open of a store with N entries: header and quick_check, load, backup.
void BM_StoreOpen(benchmark::State& state) {
    const std::string path = ScratchFile("open.db");
    {
        // The inner scope ends this store's life before timing begins, so the loop opens a file
        // that was filled, saved and closed.
        auto opened = Preferences::Open(path);
        for (const auto& key : MakeKeys(static_cast<int>(state.range(0)))) opened.store->SetInt(key, 1);
        opened.store->Save();
    }
    for (auto _ : state) {
        // Declared inside the loop, so the store's destruction at the end of each iteration is
        // timed along with the open.
        auto opened = Preferences::Open(path);
        if (!opened.store || opened.recovered) state.SkipWithError("open failed");
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_StoreOpen)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
