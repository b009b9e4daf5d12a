// ProgressReport: the recorder, report.json, progress.svg and the runs summary.
#include "app/autoplay/ProgressReport.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/ScreenReader.h"
#include "framework/components/EventComponent.h"
#include "framework/core/EntityManager.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "game/data/Goods.h"
#include "game/data/GrowUpdata.h"
#include "game/data/compound/BuildInfo.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Platform.h"
#include "host/store/Preferences.h"

namespace autoplay {

namespace {

// The order matches Upgrades() below and the Upgrade enum in AutoplayBot.h, because both Tick and
// ToJson use an index to pick the name. Reordering one of the three alone would put purchases or
// presses under the wrong upgrade in the report.
constexpr const char* kUpgradeNames[] = {"spawn", "merge", "income", "capacity"};

// An entry may be null. It still keeps its place, so index i means the same upgrade here, in
// m_levels and in kUpgradeNames.
std::vector<GrowUpdataWithGood*> Upgrades(Compound::WorldInfo& w) {
    return {w.AddLevelData, w.CompoundLevelData, w.IncomeLevelData, w.CapacityData};
}

// Rounds to the nearest multiple of step: Round(12.3456, 0.01) takes 1234.56 to 1235 and gives
// 12.35. It is applied only while writing JSON; the recorded values keep their full precision.
double Round(double v, double step) {
    return std::round(v / step) * step;
}

// Counts the object itself plus its whole subtree, so an object with two childless children gives
// 3. The recursion goes as deep as the hierarchy does.
int64_t CountObjects(const host::GameObject& o) {
    int64_t n = 1;
    for (const auto& child : o.children()) n += CountObjects(*child);
    return n;
}

// Uses the overload that reports through ec instead of throwing, so a file that does not exist,
// such as an absent write-ahead log, counts as 0 bytes.
int64_t FileBytes(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

}  // namespace

// Counts the error lines of the log (any thread may log).
class ProgressRecorder::ErrorCounter final : public host::LogSink {
public:
    ErrorCounter() { minLevel = host::LogLevel::Error; }
    void Write(const host::LogRecord& record) override {
        // The level is tested here as well, so the count does not depend on minLevel alone.
        // Relaxed order is enough because the number stands by itself: no other data is published
        // through it.
        if (record.level >= host::LogLevel::Error) m_count.fetch_add(1, std::memory_order_relaxed);
    }
    int64_t count() const { return m_count.load(std::memory_order_relaxed); }

private:
    std::atomic<int64_t> m_count{0};
};

// Counting starts when the sink is added, so earlier errors are not included. The member keeps the
// pointer because errors() reads from it and the destructor needs the same sink to remove it.
ProgressRecorder::ProgressRecorder() : m_errorCounter(std::make_shared<ErrorCounter>()) {
    host::Log::AddSink(m_errorCounter);
}

// Stop comes first so that no event handler stays bound to a destroyed recorder. If Stop was
// already called, m_events is null and the second call changes nothing.
ProgressRecorder::~ProgressRecorder() {
    Stop();
    host::Log::RemoveSink(m_errorCounter);
}

int64_t ProgressRecorder::errors() const {
    return m_errorCounter->count();
}

// Only reads state. A source that is absent (no entity manager, engine or store) leaves its fields
// at their default of 0, so a 0 can also mean that there was nothing to measure.
ProgressRecorder::Health ProgressRecorder::MeasureHealth(double now) const {
    Health h;
    h.t = now;
    h.residentBytes = host::ResidentMemoryBytes();
    h.heapBytes = host::HeapInUseBytes();
    // The modules as they are: looking must not create one.
    for (GameFrame::GameFrameModule* module : GameFrame::GameFrameEntry::Modules())
        if (auto* entities = dynamic_cast<GameFrame::EntityManager*>(module)) {
            h.entitiesShown = entities->EntityCount();
            for (GameFrame::EntityGroup* group : entities->GetAllEntityGroups())
                if (auto pool = group->Pool()) h.entityInstances += pool->Count();
        }
    const std::vector<GameFrame::ReferencePoolInfo> records =
        GameFrame::ReferencePool::GetAllReferencePoolInfos();
    h.referenceTypes = static_cast<int32_t>(records.size());
    // Idle and used records are added together, since growth in either is what a long run has to
    // keep bounded. The cast on the first operand makes the addition itself 64-bit.
    for (const GameFrame::ReferencePoolInfo& r : records)
        h.references += static_cast<int64_t>(r.UnusedReferenceCount) + r.UsingReferenceCount;
    if (host::Engine* engine = host::Engine::Current())
        for (const auto& root : engine->scene().roots()) h.sceneObjects += CountObjects(*root);
    // The write-ahead log is included because data already written may still sit there, and the
    // main file alone would then read too small. With an empty path there is no file to measure.
    if (const host::Preferences* store = host::Preferences::Current(); store && !store->path().empty())
        h.storeBytes = FileBytes(store->path()) + FileBytes(store->path() + "-wal");
    h.errors = errors();
    return h;
}

// Called on each Tick, but acts only when the event component has changed. It does not unsubscribe
// from the previous one, because that object may already be gone. A null component is simply
// remembered, and the subscription follows once one appears.
void ProgressRecorder::Subscribe() {
    GameFrame::EventComponent* events = Lauch::Event();
    if (events == m_events) return;
    m_events = events;
    if (m_events)
        m_events->Subscribe(ShowWatchADSuccessEventArg::EventId(),
                            GameFrame::EventHandler::Bind(this, &ProgressRecorder::OnAdWatched));
}

void ProgressRecorder::Stop() {
    // Only a component that is still the current one is touched; otherwise m_events may point to a
    // destroyed object. The handler is bound afresh from the same object and method, and so has to
    // match the one given in Subscribe.
    if (m_events && Lauch::Event() == m_events) {
        const auto handler = GameFrame::EventHandler::Bind(this, &ProgressRecorder::OnAdWatched);
        if (m_events->Check(ShowWatchADSuccessEventArg::EventId(), handler))
            m_events->Unsubscribe(ShowWatchADSuccessEventArg::EventId(), handler);
    }
    // With the pointer cleared, a later Tick would subscribe again, so Stop belongs after the last
    // Tick.
    m_events = nullptr;
}

void ProgressRecorder::OnAdWatched(void*, GameFrame::GameEventArgs& e) {
    // The downcast holds because this handler is subscribed under ShowWatchADSuccessEventArg's id
    // only.
    const auto& ad = static_cast<const ShowWatchADSuccessEventArg&>(e);
    bool flying = false;
    // Whether the advertisement belonged to a flying bonus is judged by its form being on screen
    // at this moment. The question has to be asked now, since the form may be closed by the next
    // Tick.
    if (host::Engine* engine = host::Engine::Current())
        flying = ScreenReader(engine->scene()).Form("UIFlyReward") != nullptr;
    // The time is that of the latest Tick, as the event carries none that is read here. An
    // advertisement reported during a frame therefore gets the time of the Tick before it.
    m_ads.push_back({m_now, ad.AdType, flying});
}

void ProgressRecorder::Tick(double now) {
    // Stored before anything else, because OnAdWatched stamps its records with it and ToSvg ends
    // the time axis at it.
    m_now = now;
    Subscribe();
    // The small tolerance absorbs rounding in a time summed from many steps: 59.9999999999 still
    // counts as 60 instead of waiting another frame. This stands before the world check, so health
    // is noted even while no world is loaded. The next reading is counted from now: one taken at
    // 60.01 makes the next due at 120.01.
    if (now + 1e-9 >= m_nextHealth) {
        m_nextHealth = now + HealthInterval;
        m_health.push_back(MeasureHealth(now));
    }
    Compound::DataWorld* data = Lauch::World();
    Compound::WorldInfo* w = data ? data->WorldInfo : nullptr;
    if (!w || !data->CurrentWorldID) return;
    const int32_t id = data->CurrentWorldID->Value();
    // Also taken on the first Tick that finds a world, as m_world starts at 0; the test for > 0
    // keeps a "w0" milestone from appearing. try_emplace leaves an earlier time alone, so a world
    // already noted as finished keeps that time when it is left.
    if (id != m_world) {
        // A world finished by moving on counts as finished when it was left.
        if (m_world > 0) m_milestones.try_emplace(fmt::format("w{}", m_world), now);
        m_world = id;
        m_worldStarts.emplace_back(now, id);
        // Buildings already finished on arrival are marked as seen, without a milestone or a
        // count. A run that starts from a save with three buildings done thus reports only what it
        // finishes itself.
        m_done.assign(static_cast<size_t>(w->BuildCount()), false);
        for (int32_t b = 0; b < w->BuildCount(); ++b)
            if (Compound::BuildInfo* info = w->GetBuildInfo(b))
                m_done[static_cast<size_t>(b)] = info->IsComplete();
        // The current levels become the baseline, so levels the player already had are not logged
        // as purchases. A null upgrade is stored as 0 to keep the indices aligned.
        m_levels.clear();
        for (GrowUpdataWithGood* u : Upgrades(*w)) m_levels.push_back(u ? u->Level() : 0);
    }
    // Starts false for a world without buildings, which would otherwise pass the loop untouched
    // and be noted as finished.
    bool all = w->BuildCount() > 0;
    for (int32_t b = 0; b < w->BuildCount(); ++b) {
        Compound::BuildInfo* info = w->GetBuildInfo(b);
        const bool complete = info && info->IsComplete();
        all = all && complete;
        // m_done turns a lasting state into a single event: the building is counted on the first
        // Tick that sees it complete. Names count from 1, so index 0 in world 2 becomes "w2b1".
        if (complete && !m_done[static_cast<size_t>(b)]) {
            m_done[static_cast<size_t>(b)] = true;
            ++m_buildingsDone;
            m_milestones.try_emplace(fmt::format("w{}b{}", id, b + 1), now);
        }
    }
    // True again on every later Tick in a finished world; try_emplace keeps the first time.
    if (all) m_milestones.try_emplace(fmt::format("w{}", id), now);
    const auto upgrades = Upgrades(*w);
    for (size_t i = 0; i < upgrades.size(); ++i) {
        if (!upgrades[i]) continue;
        const int32_t level = upgrades[i]->Level();
        // Several levels gained since the last Tick become one record each. From 3 to 5, the loop
        // logs level 4 with the cost asked for level 3, then level 5 with the cost asked for level
        // 4, both at the same time.
        while (m_levels[i] < level) {
            ++m_levels[i];
            m_purchases.push_back(
                {now, id, kUpgradeNames[i], m_levels[i], upgrades[i]->GetLevelUpCost(m_levels[i] - 1).Count});
        }
        // Matters only when the level has dropped: the baseline follows it down, so a later rise
        // is logged again.
        m_levels[i] = level;
    }
    // Sampled last, so that m_buildingsDone already includes the buildings finished in this frame.
    if (now + 1e-9 >= m_nextSample) {
        m_nextSample = now + SampleInterval;
        m_samples.push_back(
            {now, id, w->GoldData ? w->GoldData->Count() : 0.0, w->GetCurrentItemCount(), m_buildingsDone});
    }
}

nlohmann::json ProgressRecorder::ToJson(const RunFacts& facts) const {
    using nlohmann::json;
    json j;
    j["seed"] = facts.seed;
    j["policy"] = facts.policy;
    j["frames"] = facts.frames;
    j["fixedDt"] = facts.fixedDt;
    j["simulatedSeconds"] = Round(facts.simulatedSeconds, 0.001);
    j["wallSeconds"] = Round(facts.wallSeconds, 0.001);
    // Simulated seconds per real second: 3600 simulated in 40 real ones gives 90. Without a
    // measured wall time the speed is 0, which avoids a division by zero.
    j["speed"] = facts.wallSeconds > 0 ? Round(facts.simulatedSeconds / facts.wallSeconds, 0.1) : 0.0;
    j["buildingsFinished"] = m_buildingsDone;
    json buildings = json::array(), worlds = json::array();
    // The map is ordered by name, which puts "w10" before "w2". Pairs with the time in front sort
    // chronologically, and the name settles equal times.
    std::vector<std::pair<double, std::string>> ordered;
    for (const auto& [name, t] : m_milestones) ordered.emplace_back(t, name);
    std::sort(ordered.begin(), ordered.end());
    for (const auto& [t, name] : ordered) {
        // The letter b tells a building from a world. In "w2b10" it is at position 2, so the world
        // is read from "2" and the building from "10". A change to the names made in Tick has to
        // be followed here and in ToSvg.
        const size_t b = name.find('b');
        if (b == std::string::npos)
            worlds.push_back({{"world", std::stoi(name.substr(1))}, {"t", Round(t, 0.01)}});
        else
            buildings.push_back({{"world", std::stoi(name.substr(1, b - 1))},
                                 {"building", std::stoi(name.substr(b + 1))},
                                 {"t", Round(t, 0.01)}});
    }
    j["buildingsDone"] = buildings;
    j["worldsDone"] = worlds;
    json milestones = json::object();
    for (const auto& [name, t] : m_milestones) milestones[name] = Round(t, 0.01);
    j["milestones"] = milestones;
    json upgrades = json::array();
    for (const Purchase& p : m_purchases)
        upgrades.push_back({{"t", Round(p.t, 0.01)},
                            {"world", p.world},
                            {"upgrade", p.upgrade},
                            {"level", p.level},
                            {"cost", p.cost}});
    j["upgrades"] = upgrades;
    json gold = json::array();
    for (const Sample& s : m_samples)
        gold.push_back({{"t", Round(s.t, 0.01)},
                        {"world", s.world},
                        {"gold", Round(s.gold, 0.01)},
                        {"items", s.items},
                        {"buildings", s.buildings}});
    j["samples"] = gold;
    json ads = json::array();
    int64_t flying = 0;
    for (const AdWatched& a : m_ads) {
        ads.push_back({{"t", Round(a.t, 0.01)}, {"tag", a.tag}, {"flyingBonus", a.flyingBonus}});
        // Counted from the flagged advertisements rather than from the bot's counters, so the
        // figure is there even when no bot played.
        flying += a.flyingBonus ? 1 : 0;
    }
    j["adsWatched"] = static_cast<int64_t>(m_ads.size());
    j["ads"] = ads;
    j["flyingBonusesTaken"] = flying;
    // What a long run must keep bounded, over simulated time.
    json health = json::array();
    for (const Health& h : m_health)
        health.push_back({{"t", Round(h.t, 0.01)},
                          {"residentBytes", h.residentBytes},
                          {"heapBytes", h.heapBytes},
                          {"entitiesShown", h.entitiesShown},
                          {"entityInstances", h.entityInstances},
                          {"references", h.references},
                          {"referenceTypes", h.referenceTypes},
                          {"sceneObjects", h.sceneObjects},
                          {"storeBytes", h.storeBytes},
                          {"errors", h.errors}});
    j["health"] = health;
    j["errors"] = errors();
    // Without a bot the "bot" key is left out altogether, so readers of the report must not expect
    // it.
    if (const BotCounters* b = facts.bot) {
        json presses = json::object();
        for (size_t i = 0; i < b->upgrades.size(); ++i) presses[kUpgradeNames[i]] = b->upgrades[i];
        j["bot"] = {{"taps", b->taps},
                    {"holds", b->holds},
                    {"upgradePresses", presses},
                    {"upgradeAds", b->upgradeAds},
                    {"flyingTaps", b->flyingTaps},
                    {"offersTaken", b->offersTaken},
                    {"screensClosed", b->screensClosed},
                    {"worldsEntered", b->worldsEntered}};
    }
    return j;
}

std::string ProgressRecorder::ToSvg(const std::string& title) const {
    // Three stacked panels over one time axis: gold (log scale), items, buildings.
    constexpr double W = 900, left = 70, right = 20, top = 70, panelH = 150, gap = 40;
    const double plotW = W - left - right;
    // Comes to 70 + 450 + 80 + 50 = 650; the last 50 hold the minute labels and the axis title
    // below the panels.
    const double H = top + 3 * panelH + 2 * gap + 50;
    double tEnd = m_now;
    for (const Sample& s : m_samples) tEnd = std::max(tEnd, s.t);
    // A recorder that never ticked would give a zero-length axis, and x() would divide by zero.
    if (tEnd <= 0) tEnd = 1;
    // plotW is 900 - 70 - 20 = 810, so the middle of the run lands at 70 + 405 = 475.
    auto x = [&](double t) { return left + plotW * t / tEnd; };
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
        "fill=\"#fbfaf6\"/>\n"
        "<text x=\"{2}\" y=\"26\" font-size=\"16\" font-weight=\"bold\" fill=\"#333\">{3}</text>\n",
        W, H, left, title);

    struct Panel {
        const char* name;
        const char* colour;
        bool log;
        double (*value)(const Sample&);
    };
    const Panel panels[] = {
        {"gold (log scale)", "#d9a400", true, [](const Sample& s) { return s.gold; }},
        {"items owned", "#2f8fd8", false, [](const Sample& s) { return static_cast<double>(s.items); }},
        {"buildings finished", "#4caf50", false,
         [](const Sample& s) { return static_cast<double>(s.buildings); }},
    };
    for (int p = 0; p < 3; ++p) {
        const Panel& panel = panels[p];
        const double y0 = top + p * (panelH + gap);
        // Starting hi at 1 keeps the range above zero when there are no samples or all values are
        // 0.
        double lo = 0, hi = 1;
        for (const Sample& s : m_samples) hi = std::max(hi, panel.value(s));
        if (panel.log) {
            lo = 0;
            // From here hi is an exponent, not a value: a peak of 25000 has a logarithm of about
            // 4.4, so the panel reaches 5, that is 1e5. The inner minimum of 10 gives at least one
            // decade.
            hi = std::max(1.0, std::ceil(std::log10(std::max(10.0, hi))));
        } else {
            // A peak of 10 becomes 4 * ceil(2.5) = 12, so the quarter lines fall on the whole
            // numbers 0, 3, 6, 9 and 12.
            hi = 4.0 * std::max(1.0, std::ceil(hi / 4.0));  // four whole steps
        }
        // SVG's y grows downwards, hence 1 - f. On the log panel values below 1 are drawn at the
        // bottom, since zero has no logarithm. With hi at 5, a gold of 1000 gives 3 / 5 = 0.6 and
        // lies 60 units below the panel's top.
        auto y = [&](double v) {
            double f = panel.log ? std::log10(std::max(1.0, v)) / hi : (v - lo) / (hi - lo);
            return y0 + panelH * (1.0 - std::clamp(f, 0.0, 1.0));
        };
        svg += fmt::format(
            "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#fff\" stroke=\"#bbb\"/>\n"
            "<text x=\"{}\" y=\"{}\" fill=\"#333\" font-weight=\"bold\">{}</text>\n",
            left, y0, plotW, panelH, left, y0 - 6, panel.name);
        // Grid lines with their values: every power of ten, or quarters of the range.
        std::vector<std::pair<double, std::string>> ticks;
        if (panel.log) {
            // Beyond eight decades only every second power is labelled, so that the labels do not
            // crowd the panel.
            const int every = hi > 8 ? 2 : 1;
            for (int e = 0; e <= static_cast<int>(hi); e += every)
                ticks.emplace_back(std::pow(10.0, e), e == 0 ? "1" : fmt::format("1e{}", e));
        } else {
            for (int q = 0; q <= 4; ++q) {
                const double v = lo + (hi - lo) * q / 4.0;
                ticks.emplace_back(v, fmt::format("{:g}", v));
            }
        }
        for (const auto& [v, label] : ticks)
            svg += fmt::format(
                "<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#eee\"/>\n"
                "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\" fill=\"#666\">{5}</text>\n",
                left, y(v), left + plotW, left - 6, y(v) + 4, label);
        std::string points;
        // Needs no sorting: Tick appends samples as time advances.
        for (const Sample& s : m_samples) points += fmt::format("{:.1f},{:.1f} ", x(s.t), y(panel.value(s)));
        if (!points.empty())
            svg += fmt::format(
                "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" stroke-linejoin=\"round\" "
                "points=\"{}\"/>\n",
                panel.colour, points);
    }
    // World boundaries across all panels: where a world was finished (solid)
    // and where the next one began (dashed), labelled above the top panel.
    const double bottom = top + 3 * panelH + 2 * gap;
    for (const auto& [name, t] : m_milestones) {
        if (name.find('b') != std::string::npos) continue;
        // The label ends 3 units left of its line, while the label of a world's start begins 3
        // units right of its own. The two stay apart even when one world ends at the moment the
        // next begins.
        svg += fmt::format(
            "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#c0392b\" "
            "stroke-width=\"1.5\"/>\n<text x=\"{3:.1f}\" y=\"{4}\" text-anchor=\"end\" "
            "fill=\"#c0392b\">world "
            "{5} built</text>\n",
            x(t), top, bottom, x(t) - 3, top - 20, name.substr(1));
    }
    // Starts at 1 because the first entry is the world the run began in, which is no boundary.
    for (size_t i = 1; i < m_worldStarts.size(); ++i) {
        const auto& [t, world] = m_worldStarts[i];
        svg += fmt::format(
            "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#c0392b\" "
            "stroke-dasharray=\"5,4\"/>\n<text x=\"{3:.1f}\" y=\"{4}\" fill=\"#c0392b\">world {5}</text>\n",
            x(t), top, bottom, x(t) + 3, top - 20, world);
    }
    // Time axis in minutes.
    const double minutes = tEnd / 60.0;
    // Widens the spacing with the run's length: 20 minutes get a label every 5, 180 minutes every
    // 15, and 300 minutes every 60.
    const double step = minutes > 240 ? 60 : minutes > 60 ? 15 : minutes > 15 ? 5 : 1;
    for (double m = 0; m <= minutes + 1e-9; m += step)
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\" fill=\"#666\">{}</text>\n",
                           x(m * 60.0), bottom + 16, m);
    svg +=
        fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\" fill=\"#333\">simulated minutes</text>\n",
                    left + plotW / 2, bottom + 36);
    svg += "</svg>\n";
    return svg;
}

namespace {

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Checked after close, because buffered text may reach the disk only then and a full disk
    // would show up no earlier. A file that could not be opened ends here too, as the stream stays
    // in its failed state.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool MakeFolder(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The return value of create_directories is no use here: it is false for a folder that already
    // exists, which is fine. The error code and a look at the path decide instead.
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot make the folder " + dir.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

}  // namespace

bool WriteReport(const std::filesystem::path& dir, const ProgressRecorder& recorder, const RunFacts& facts,
                 std::string& error) {
    if (!MakeFolder(dir, error)) return false;
    const std::string title = fmt::format("MergeDig autoplay, seed {}, {} policy, {:.0f} simulated minutes",
                                          facts.seed, facts.policy, facts.simulatedSeconds / 60.0);
    // The && stops at the first failure, so error holds the reason for that one. If only the
    // drawing fails, report.json has already been written.
    return WriteText(dir / "report.json", recorder.ToJson(facts).dump(1) + "\n", error) &&
           WriteText(dir / "progress.svg", recorder.ToSvg(title), error);
}

nlohmann::json MilestoneStats(const std::vector<RunOutcome>& runs) {
    std::map<std::string, std::vector<double>> times;
    // A run adds a time only for the milestones it reached, so min, median and max describe those
    // runs alone. Comparing "reachedBy" with "runs" shows how many fell short.
    for (const RunOutcome& r : runs)
        for (const auto& [name, t] : r.milestones) times[name].push_back(t);
    nlohmann::json stats = nlohmann::json::object();
    for (auto& [name, ts] : times) {
        std::sort(ts.begin(), ts.end());
        const size_t n = ts.size();
        // An even count takes the mean of the middle two: 300, 420, 500 and 900 give 460. No list
        // is empty, as a name enters the map only together with a time, so front() and back() are
        // valid.
        const double median = n % 2 ? ts[n / 2] : (ts[n / 2 - 1] + ts[n / 2]) / 2.0;
        stats[name] = {{"min", Round(ts.front(), 0.01)},
                       {"median", Round(median, 0.01)},
                       {"max", Round(ts.back(), 0.01)},
                       {"reachedBy", n},
                       {"runs", runs.size()}};
    }
    return stats;
}

bool WriteRunsSummary(const std::filesystem::path& dir, const std::vector<RunOutcome>& runs,
                      std::string& error) {
    if (!MakeFolder(dir, error)) return false;
    nlohmann::json j;
    nlohmann::json list = nlohmann::json::array();
    for (const RunOutcome& r : runs) {
        nlohmann::json m = nlohmann::json::object();
        for (const auto& [name, t] : r.milestones) m[name] = Round(t, 0.01);
        // Only the folder's name is recorded; it is neither created nor checked here. Whoever
        // writes the single reports has to use the same run-<seed> pattern.
        list.push_back({{"seed", r.seed},
                        {"folder", fmt::format("run-{}", r.seed)},
                        {"exitCode", r.exitCode},
                        {"frames", r.frames},
                        {"simulatedSeconds", Round(r.simulatedSeconds, 0.001)},
                        {"wallSeconds", Round(r.wallSeconds, 0.001)},
                        {"milestones", m}});
    }
    j["runs"] = list;
    // Works on the unrounded times of the runs, so the median is rounded once, at the end.
    j["milestones"] = MilestoneStats(runs);
    return WriteText(dir / "report.json", j.dump(1) + "\n", error);
}

}  // namespace autoplay
