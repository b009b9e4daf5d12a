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
// Every HealthInterval seconds of simulated time (and at the first frame) it
// also notes what a long run must keep bounded: the process's resident
// memory, the entities shown and the instances their pools hold, the
// framework's pooled records, the objects in the scene, the size of the
// store's files and the error lines logged since the recorder began.
//
// Milestones are named "w<world>b<n>" (building n of the world finished, n
// from 1 to 10) and "w<world>" (the whole world). Main thread only; the
// recorder subscribes to the ad-watched event through the event component
// while that exists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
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
    static constexpr double HealthInterval = 60.0;
    struct Health {
        double t = 0;
        int64_t residentBytes = 0;
        int64_t heapBytes = 0;  // live heap allocations (0: not known)
        int32_t entitiesShown = 0;
        int32_t entityInstances = 0;  // in the entity groups' pools, shown or free
        int64_t references = 0;       // records of the reference pool, in use or free
        int32_t referenceTypes = 0;
        int64_t sceneObjects = 0;
        int64_t storeBytes = 0;  // the store's file and its write-ahead log
        int64_t errors = 0;      // error lines logged so far
    };

    ProgressRecorder();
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
    const std::vector<Health>& health() const { return m_health; }
    // Error lines logged since the recorder began.
    int64_t errors() const;
    // The health of the process and the game now.
    Health MeasureHealth(double now) const;
    int32_t buildingsFinished() const { return m_buildingsDone; }

    nlohmann::json ToJson(const RunFacts& facts) const;
    std::string ToSvg(const std::string& title) const;

private:
    void OnAdWatched(void* sender, GameFrame::GameEventArgs& e);
    void Subscribe();
    class ErrorCounter;

    std::map<std::string, double> m_milestones;
    std::vector<Sample> m_samples;
    std::vector<Purchase> m_purchases;
    std::vector<AdWatched> m_ads;
    std::vector<Health> m_health;
    double m_nextHealth = 0.0;
    std::shared_ptr<ErrorCounter> m_errorCounter;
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
