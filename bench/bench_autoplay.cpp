// bench_autoplay: the whole game played headless by the autoplay bot.
//
// BM_AutoplayHourFullCrowd — an hour of play at --fixed-dt 0.1 from a save
//   with the world's full crowd: 16 characters (two of each of levels 1 to 8,
//   so no merge thins them out and the spawn stays at its limit), the first
//   building finished (visitors walk) and pieces thrown at every delivery.
//   Counter "speed": simulated seconds per wall second (target 1,000 on one
//   core: run it under taskset -c N).
// BM_AutoplayCoarseAgainstFine — the same new game (seed 1, greedy) for
//   --seconds at --fixed-dt 0.1 and at 1/60. Counters: each building of
//   world 1 that both runs finished ("w1bN_coarse", "w1bN_fine", seconds) and
//   "worst_gap_pct", the largest relative difference of those times (target:
//   world 1's finish within 5 %).
// Each benchmark runs once (a run is minutes of wall time in a debug build).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "host/store/Preferences.h"

namespace {

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "mergedig-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

nlohmann::json Play(const std::filesystem::path& report, const std::filesystem::path& data, double seconds,
                    const std::string& dt) {
    const std::string secondsText = std::to_string(seconds);
    std::vector<std::string> args{
        "mergedig",      "--headless", "--autoplay",  "--seed",   "1",
        "--seconds",     secondsText,  "--fixed-dt",  dt,         "--report",
        report.string(), "--data-dir", data.string(), "--assets", MERGEDIG_ASSETS_DIR};
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    if (RunGame(static_cast<int>(argv.size()), argv.data(), out, err) != 0) return {};
    std::ifstream in(report / "report.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// A save of world 1 with 16 characters and the first building finished.
bool WriteCrowdSave(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    host::Preferences::OpenResult opened = host::Preferences::Open((data / "prefs.sqlite").string());
    if (!opened.store) return false;
    host::Preferences& p = *opened.store;
    const std::string world = "<Root>.World1.";
    p.SetInt(world + "BuildLevel", 9);
    for (int level = 1; level <= 8; ++level) p.SetInt(world + "Item_" + std::to_string(level), 2);
    p.SetInt(world + "MaxCompoundItemID", 8);
    p.SetInt(world + "BuildIndex_0", 500);
    return p.Save();
}

void BM_AutoplayHourFullCrowd(benchmark::State& state) {
    for (auto _ : state) {
        Scratch scratch;
        if (!WriteCrowdSave(scratch.path / "data")) {
            state.SkipWithError("the save could not be written");
            return;
        }
        const nlohmann::json j = Play(scratch.path / "report", scratch.path / "data", 3600.0, "0.1");
        if (!j.is_object()) {
            state.SkipWithError("the run failed");
            return;
        }
        state.counters["speed"] = j.value("speed", 0.0);
        state.counters["simulated_s"] = j.value("simulatedSeconds", 0.0);
        state.counters["wall_s"] = j.value("wallSeconds", 0.0);
        state.counters["items_at_end"] = j["samples"].empty() ? 0 : j["samples"].back().value("items", 0);
    }
}
BENCHMARK(BM_AutoplayHourFullCrowd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_AutoplayCoarseAgainstFine(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        Scratch scratch;
        const nlohmann::json coarse =
            Play(scratch.path / "coarse", scratch.path / "coarse-data", seconds, "0.1");
        const nlohmann::json fine =
            Play(scratch.path / "fine", scratch.path / "fine-data", seconds, "0.016666666666666666");
        if (!coarse.is_object() || !fine.is_object()) {
            state.SkipWithError("a run failed");
            return;
        }
        double worst = 0.0;
        const auto& a = coarse["milestones"];
        const auto& b = fine["milestones"];
        for (const auto& [name, t] : a.items()) {
            if (!b.contains(name) || name.rfind("w1", 0) != 0) continue;
            const double tc = t.get<double>(), tf = b[name].get<double>();
            state.counters[name + "_coarse"] = tc;
            state.counters[name + "_fine"] = tf;
            if (tf > 0) worst = std::max(worst, std::fabs(tc - tf) / tf * 100.0);
        }
        state.counters["worst_gap_pct"] = worst;
        state.counters["speed_coarse"] = coarse.value("speed", 0.0);
        state.counters["speed_fine"] = fine.value("speed", 0.0);
    }
}
BENCHMARK(BM_AutoplayCoarseAgainstFine)->Arg(7200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
