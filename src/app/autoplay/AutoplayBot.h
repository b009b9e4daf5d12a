// AutoplayBot: plays the game as a careful player would (--autoplay).
//
// It sees only the screen (ScreenReader: forms, widget texts, whether a
// button takes a press) and acts only with the pointer (taps and a held press
// through the input queue). A few times a second of game time it looks:
// - an advertisement covering the screen is watched to its end;
// - a progression screen is closed the way that pays most (the new-item
//   screen's free item, the next world entered, the rating prompt declined,
//   the offline earnings collected through their advertisement);
// - a flying bonus is tapped, and its offer taken by watching the advertisement;
// - the world is held until the load gauge reads full, then let go until the
//   characters have built it all in (the gauge reads 0);
// - while the world is let go, a merge is made whenever one is offered, and the
//   upgrade that pays back soonest is bought (the policy decides when).
// Screens that are not there are skipped; without a load gauge the hold
// follows a fixed rhythm.
//
// The bot is an engine service with an input-phase hook installed before the
// one that applies the input queue, like the input script. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/autoplay/ScreenReader.h"

namespace host {
class Engine;
class GameObject;
}  // namespace host

namespace autoplay {

enum class Policy {
    Greedy,  // buys the affordable upgrade that pays back soonest, at once; takes upgrade ads
    Saver,   // saves for the upgrade that pays back soonest of all, never spends on a worse one
};
std::optional<Policy> PolicyFromName(std::string_view name);
std::string_view PolicyName(Policy policy);

enum class Upgrade { Spawn = 0, Merge = 1, Income = 2, Capacity = 3 };
std::string_view UpgradeName(Upgrade upgrade);

// One upgrade button as the screen shows it.
struct UpgradeButton {
    bool shown = false;          // the button is on screen
    bool pressable = false;      // it takes a press (enough gold, or an ad offer)
    bool adOffer = false;        // its advertisement badge shows (gold short, an ad ready)
    std::optional<double> cost;  // the cost text read as a number; none for "Max"
};

// What the bot believes the player owns, from its own presses (the screen
// shows characters, not a list): items per level, 1 to 10.
struct ItemTally {
    std::array<int32_t, 11> count{};  // index = level
    ItemTally() { count[1] = 1; }
    // Worth of the crowd in level-1 items: a level is worth about 3.5 of the one below.
    double Worth() const;
    // The level a merge takes (the lowest with three), or 0.
    int32_t MergeLevel() const;
    void Spawned() { ++count[1]; }
    void Merged();
    // The merge button is not offered: no level holds three.
    void NoMergeOffered();
};

// The upgrade to press now, if any; viaAd when the press is paid by an advertisement.
struct Choice {
    Upgrade upgrade = Upgrade::Spawn;
    bool viaAd = false;
};
// incomeFactor is the income button's "x1.2"; 1 when unknown.
std::optional<Choice> ChooseUpgrade(Policy policy, const std::array<UpgradeButton, 4>& buttons,
                                    const ItemTally& items, double incomeFactor);

// What the bot has done, for tests and the report.
struct BotCounters {
    int64_t taps = 0;
    int64_t holds = 0;
    std::array<int64_t, 4> upgrades{};  // presses by Upgrade
    int64_t upgradeAds = 0;
    int64_t flyingTaps = 0;
    int64_t offersTaken = 0;  // advertisement buttons of flying offers pressed
    int64_t screensClosed = 0;
    int64_t worldsEntered = 0;
};

class AutoplayBot {
public:
    // How often the bot looks at the screen, in seconds of game time.
    static constexpr double LookInterval = 0.2;

    explicit AutoplayBot(Policy policy) : m_policy(policy) {}

    // The input phase: ends last frame's tap, then looks and acts when due.
    void Advance(host::Engine& engine);

    Policy policy() const { return m_policy; }
    const BotCounters& counters() const { return m_counters; }
    const ItemTally& items() const { return m_items; }
    bool holdingWorld() const { return m_pointer.holding(); }

private:
    void Look(host::Engine& engine, double now);
    bool HandleOverlays(const ScreenReader& screen, double now);
    bool HandleFlyingBonus(const ScreenReader& screen, double now);
    void Play(const ScreenReader& screen, host::GameObject* main, double now);
    bool Buy(const ScreenReader& screen, host::GameObject* main);
    std::optional<glm::vec2> WorldPoint(const ScreenReader& screen) const;
    void Tap(host::GameObject* object);
    // Whether the object stands where it stood at the last look: a tap on a
    // button that moves (a window opening, a flying bonus) would be released
    // off it and click nothing.
    bool Settled(host::GameObject* object);
    // The next offer window is one the bot's own tap opened (the old one may still be closing).
    void NewOffer() {
        m_offerOpened = -1.0;
        m_offerPressed = false;
    }

    Policy m_policy;
    BotPointer m_pointer;
    ItemTally m_items;
    BotCounters m_counters;
    double m_nextLook = 0.0;
    double m_holdSince = -1.0;
    double m_releasedSince = 0.0;
    double m_flyingSeen = -1.0;   // when the flying bonus was first seen on its way
    double m_offerOpened = -1.0;  // when the offer window was first seen
    bool m_offerPressed = false;  // its advertisement button was pressed
    double m_adSince = -1.0;      // when the advertisement now showing was first seen
    double m_nextListTap = 0.0;
    double m_nextUpgradeAd = 0.0;  // no upgrade is bought through an ad before this
    std::string m_watchedPath;     // the object Settled looked at last, and where it was
    glm::vec2 m_watchedAt{0.0f};   // a waiting offer of the side list is tapped no sooner than this
};

// Installs the bot as an engine service; its hook must come before Input::BeginFrame's.
AutoplayBot* InstallAutoplay(host::Engine& engine, Policy policy);

}  // namespace autoplay
