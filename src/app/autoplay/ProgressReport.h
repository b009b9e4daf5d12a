// ProgressReport: how a run progressed (--report DIR), for balancing.
//
// ProgressRecorder reads the player's state from the data modules once a
// frame (this is a measurement, not play: the bot's decisions come from the
// screen only) and notes when each building and world was finished, each
// upgrade bought (its new level and price), the advertisements watched and
// the flying bonuses taken, and every SampleInterval seconds of simulated
// time the world's gold, the items owned and the buildings finished.
// WriteReport puts report.json and progress.svg (gold on a log scale, items
// and buildings over simulated time, world boundaries marked) in a folder;
// WriteRunsSummary gives the minimum, median and maximum time to each
// milestone over several runs (--runs N).
//
// Milestones are named "w<world>b<n>" (building n of the world finished, n
// from 1 to 10) and "w<world>" (the whole world). Main thread only; the
// recorder subscribes to the ad-watched event through the event component
// while that exists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace GameFrame {
class EventComponent;
class GameEventArgs;
}  // namespace GameFrame

namespace autoplay {

struct BotCounters;

struct RunFacts {
    uint64_t seed = 0;
    std::string policy;
    int64_t frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    double fixedDt = 0;
    const BotCounters* bot = nullptr;  // what the bot did, when it played
};

class ProgressRecorder {
public:
    static constexpr double SampleInterval = 10.0;

    struct Sample {
        double t;
        int32_t world;
        double gold;
        int32_t items;
        int32_t buildings;  // finished in all worlds so far
    };
    struct Purchase {
        double t;
        int32_t world;
        std::string upgrade;  // spawn, merge, income, capacity
        int32_t level;        // after the purchase
        double cost;
    };
    struct AdWatched {
        double t;
        std::string tag;
        bool flyingBonus;
    };

    ProgressRecorder() = default;
    ~ProgressRecorder();
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;

    // Once a frame, after the frame (simulated time = the run's unscaled time).
    void Tick(double now);
    // Drops the event subscription (before the scene goes).
    void Stop();

    // Milestone name -> simulated seconds at which it was reached.
    const std::map<std::string, double>& milestones() const { return m_milestones; }
    const std::vector<Sample>& samples() const { return m_samples; }
    const std::vector<Purchase>& purchases() const { return m_purchases; }
    const std::vector<AdWatched>& ads() const { return m_ads; }
    int32_t buildingsFinished() const { return m_buildingsDone; }

    nlohmann::json ToJson(const RunFacts& facts) const;
    std::string ToSvg(const std::string& title) const;

private:
    void OnAdWatched(void* sender, GameFrame::GameEventArgs& e);
    void Subscribe();

    std::map<std::string, double> m_milestones;
    std::vector<Sample> m_samples;
    std::vector<Purchase> m_purchases;
    std::vector<AdWatched> m_ads;
    std::vector<std::pair<double, int32_t>> m_worldStarts;  // time, world id
    int32_t m_world = 0;
    std::vector<bool> m_done;       // buildings of the current world seen finished
    std::vector<int32_t> m_levels;  // upgrade levels of the current world, seen last
    int32_t m_buildingsDone = 0;    // in all worlds, counted by this run
    double m_nextSample = 0.0;
    double m_now = 0.0;
    GameFrame::EventComponent* m_events = nullptr;
};

// Writes DIR/report.json and DIR/progress.svg; false with why when the folder cannot be written.
bool WriteReport(const std::filesystem::path& dir, const ProgressRecorder& recorder, const RunFacts& facts,
                 std::string& error);

// One run of several, as the summary keeps it.
struct RunOutcome {
    uint64_t seed = 0;
    std::map<std::string, double> milestones;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    int64_t frames = 0;
    int exitCode = 0;
};
// DIR/report.json over the runs: each run's folder and milestones, and for
// every milestone reached by any run the min, median and max time and how
// many runs reached it.
bool WriteRunsSummary(const std::filesystem::path& dir, const std::vector<RunOutcome>& runs,
                      std::string& error);
// The milestone statistics themselves (used by the summary and its test).
nlohmann::json MilestoneStats(const std::vector<RunOutcome>& runs);

}  // namespace autoplay
