// AutoplayBot: looking at the screen and choosing the next press.
#include "app/autoplay/AutoplayBot.h"

#include <cmath>
#include <limits>
#include <memory>
#include <regex>

#include <glm/geometric.hpp>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/ui/Button.h"

namespace autoplay {

namespace {

// A merged item is worth about three and a half of the level below (a
// player sees it in what the bigger characters earn).
constexpr double kLevelWorth = 3.5;
// Longest hold and longest let-go, whatever the gauge says (a stuck gauge, a
// pit with nothing left to dig).
constexpr double kMaxHold = 90.0;
constexpr double kMaxRelease = 60.0;
// Without a load gauge on screen: hold and let go by the clock.
constexpr double kBlindHold = 20.0;
constexpr double kBlindRelease = 15.0;
// The let-go lasts at least this long, so the characters turn round.
constexpr double kMinRelease = 1.0;
// The flying bonus is tapped once its entry flight has ended (2 s), while it
// stands between two hover flights.
constexpr double kFlyingSettle = 2.5;
// An offer window still open this long after its ad button was pressed had no ad to show.
constexpr double kOfferGiveUp = 5.0;
// After pressing an upgrade's ad offer, the next ad offer waits this long.
constexpr double kUpgradeAdPause = 20.0;
// An advertisement that has not closed itself after this long is closed.
constexpr double kAdGiveUp = 45.0;

constexpr std::array<std::string_view, 4> kUpgradeButtons{"btn_Add", "btnMerge", "btnIncome", "btnLayout"};
constexpr std::array<std::string_view, 5> kCloseButtons{"btnClose", "BtnClose", "mBtnClose", "btn_close",
                                                        "btnBack"};

// "12/ 50" (the load gauge, its rotate tag already gone): load and capacity.
std::optional<std::pair<double, double>> ReadGauge(const std::string& text) {
    static const std::regex re(R"(([0-9.]+)\s*/\s*([0-9.]+))");
    std::smatch m;
    if (!std::regex_search(text, m, re)) return std::nullopt;
    return std::make_pair(std::stod(m[1]), std::stod(m[2]));
}

// The ad overlay of the desktop ad network, when it covers the screen.
host::GameObject* ShownOverlay(const ScreenReader& screen, std::string_view name) {
    host::GameObject* root = screen.Root(name);
    host::GameObject* panel = root ? ScreenReader::Child(root, "Panel") : nullptr;
    return panel;
}

// Whether the object's centre is inside the game view (list entries wait off screen).
bool OnScreen(host::GameObject& object) {
    const glm::vec2 c = ScreenReader::CentreOf(object);
    return c.x >= 0 && c.y >= 0 && c.x <= static_cast<float>(host::Screen::width()) &&
           c.y <= static_cast<float>(host::Screen::height());
}

}  // namespace

std::optional<Policy> PolicyFromName(std::string_view name) {
    if (name == "greedy") return Policy::Greedy;
    if (name == "saver") return Policy::Saver;
    return std::nullopt;
}

std::string_view PolicyName(Policy policy) {
    return policy == Policy::Saver ? "saver" : "greedy";
}

std::string_view UpgradeName(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::Spawn:
            return "spawn";
        case Upgrade::Merge:
            return "merge";
        case Upgrade::Income:
            return "income";
        case Upgrade::Capacity:
            return "capacity";
    }
    return "?";
}

double ItemTally::Worth() const {
    double w = 0.0;
    for (int32_t level = 1; level < static_cast<int32_t>(count.size()); ++level)
        w += count[static_cast<size_t>(level)] * std::pow(kLevelWorth, level - 1);
    return std::max(1.0, w);
}

int32_t ItemTally::MergeLevel() const {
    for (int32_t level = 1; level + 1 < static_cast<int32_t>(count.size()); ++level)
        if (count[static_cast<size_t>(level)] >= 3) return level;
    return 0;
}

void ItemTally::Merged() {
    const int32_t level = MergeLevel();
    if (level <= 0) return;
    count[static_cast<size_t>(level)] -= 3;
    count[static_cast<size_t>(level) + 1] += 1;
}

void ItemTally::NoMergeOffered() {
    for (auto& c : count) c = std::min(c, 2);
}

std::optional<Choice> ChooseUpgrade(Policy policy, const std::array<UpgradeButton, 4>& buttons,
                                    const ItemTally& items, double incomeFactor) {
    const auto& merge = buttons[static_cast<size_t>(Upgrade::Merge)];
    // Three alike are merged whenever the gold allows: a merge is cheap and frees two places.
    if (merge.shown && merge.cost && merge.pressable && !merge.adOffer) return Choice{Upgrade::Merge, false};

    // Payback in units of the present earning rate: cost / (relative gain).
    const double worth = items.Worth();
    const auto& spawn = buttons[static_cast<size_t>(Upgrade::Spawn)];
    const bool spawnAtLimit = spawn.shown && !spawn.cost;
    auto gain = [&](Upgrade u) -> double {
        switch (u) {
            case Upgrade::Spawn:
                return 1.0 / worth;
            case Upgrade::Merge: {
                const int32_t level = std::max(1, items.MergeLevel());
                return 0.5 * std::pow(kLevelWorth, level - 1) / worth;
            }
            case Upgrade::Income:
                return 0.1 / std::max(1.0, incomeFactor);
            case Upgrade::Capacity:
                // Room for one more item when the spawn is at its limit; otherwise only bigger loads.
                return (spawnAtLimit ? 1.0 : 0.25) / worth;
        }
        return 0.0;
    };
    std::optional<Upgrade> bestAffordable, bestOverall;
    double affordableScore = std::numeric_limits<double>::infinity();
    double overallScore = affordableScore;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const UpgradeButton& b = buttons[i];
        if (!b.shown || !b.cost) continue;
        const auto u = static_cast<Upgrade>(i);
        const double g = gain(u);
        if (g <= 0.0) continue;
        const double score = *b.cost / g;
        if (score < overallScore) {
            overallScore = score;
            bestOverall = u;
        }
        if (b.pressable && !b.adOffer && score < affordableScore) {
            affordableScore = score;
            bestAffordable = u;
        }
    }
    if (policy == Policy::Greedy) {
        if (bestAffordable) return Choice{*bestAffordable, false};
        if (bestOverall) {
            const UpgradeButton& b = buttons[static_cast<size_t>(*bestOverall)];
            if (b.pressable && b.adOffer) return Choice{*bestOverall, true};
        }
        return std::nullopt;
    }
    // Saver: only the best of all, and only with gold.
    if (bestOverall && bestAffordable == bestOverall) return Choice{*bestOverall, false};
    return std::nullopt;
}

void AutoplayBot::Advance(host::Engine& engine) {
    m_pointer.FrameStart();
    const double now = host::Time::UnscaledTime();
    if (now + 1e-9 < m_nextLook) return;
    m_nextLook = now + LookInterval;
    Look(engine, now);
}

bool AutoplayBot::Settled(host::GameObject* object) {
    if (!object) return false;
    const glm::vec2 at = ScreenReader::CentreOf(*object);
    const std::string path = object->Path();
    const bool still = path == m_watchedPath && glm::length(at - m_watchedAt) < 1.0f;
    m_watchedPath = path;
    m_watchedAt = at;
    return still;
}

void AutoplayBot::Tap(host::GameObject* object) {
    if (!object) return;
    if (m_pointer.holding()) {
        m_pointer.Release();
        m_releasedSince = host::Time::UnscaledTime();
    }
    m_pointer.Tap(ScreenReader::CentreOf(*object));
    ++m_counters.taps;
}

void AutoplayBot::Look(host::Engine& engine, double now) {
    const ScreenReader screen(engine.scene());
    if (HandleOverlays(screen, now)) return;
    if (HandleFlyingBonus(screen, now)) return;
    Play(screen, screen.Form("Win_MainWindow"), now);
}

bool AutoplayBot::HandleOverlays(const ScreenReader& screen, double now) {
    // An advertisement covers everything and closes itself when its countdown ends.
    if (host::GameObject* ad = ShownOverlay(screen, "AdOverlay")) {
        if (m_pointer.holding()) {
            m_pointer.Release();
            m_releasedSince = now;
        }
        if (m_adSince < 0) m_adSince = now;
        // An offer window under the ad waits for its payment, which comes after the ad.
        if (m_offerOpened >= 0) m_offerOpened = now;
        if (now - m_adSince > kAdGiveUp) Tap(ScreenReader::Child(ad, "Button"));
        return true;
    }
    m_adSince = -1.0;
    if (host::GameObject* consent = ShownOverlay(screen, "ConsentOverlay")) {
        Tap(ScreenReader::Child(consent, "Button"));
        return true;
    }

    // Progression and other screens: the first button of each list that takes a press.
    struct Screen {
        std::string_view form;
        std::array<std::string_view, 3> buttons;
    };
    static constexpr std::array<Screen, 8> kScreens{{
        {"Win_OfflineWindow", {"btnAD", "btnClose", "BtnClose"}},
        {"Win_NewFloorGetMoreWindow", {"btnGet", "btnOK", ""}},
        {"Win_NewFloorWindow", {"btnOK", "", ""}},
        {"Win_NextWorld", {"btnEnter", "", ""}},
        {"Win_NewWorldWindow", {"btnEnter", "btnBack", ""}},
        {"Win_RateWindow", {"btnNo", "", ""}},
        {"Win_SettingsWindow", {"mBtnClose", "btnClose", ""}},
        {"Win_BallsInfoWindow", {"btnClose", "BtnClose", ""}},
    }};
    for (const Screen& s : kScreens) {
        host::GameObject* form = screen.Form(s.form);
        if (!form) continue;
        for (std::string_view name : s.buttons) {
            if (name.empty()) continue;
            host::GameObject* button = ScreenReader::Child(form, name);
            if (!ScreenReader::Pressable(button)) continue;
            if (!Settled(button)) return true;  // still opening: its button moves
            Tap(button);
            ++m_counters.screensClosed;
            if (name == "btnEnter") {
                ++m_counters.worldsEntered;
                host::Log::Info("autoplay: entering the next world");
            }
            if (name == "btnGet" || name == "btnAD") ++m_counters.offersTaken;
            return true;
        }
        for (std::string_view name : kCloseButtons) {
            host::GameObject* button = ScreenReader::Child(form, name);
            if (!ScreenReader::Pressable(button)) continue;
            if (!Settled(button)) return true;
            Tap(button);
            ++m_counters.screensClosed;
            return true;
        }
        // Still opening (its buttons not live yet): wait for it.
        if (m_pointer.holding()) {
            m_pointer.Release();
            m_releasedSince = now;
        }
        return true;
    }
    return false;
}

bool AutoplayBot::HandleFlyingBonus(const ScreenReader& screen, double now) {
    // The offer window: watch its advertisement; close it when there is none to watch.
    if (host::GameObject* offer = screen.Form("UIFlyReward")) {
        if (m_offerOpened < 0) m_offerOpened = now;
        host::GameObject* ad = ScreenReader::Child(offer, "btnAD");
        if (!ad) ad = ScreenReader::Child(offer, "btnSubmit");
        if (!m_offerPressed && ScreenReader::Pressable(ad)) {
            if (!Settled(ad)) return true;
            Tap(ad);
            m_offerPressed = true;
            ++m_counters.offersTaken;
            return true;
        }
        if (now - m_offerOpened >= kOfferGiveUp) {
            // No ad came (none was loaded), or the window did not close after it.
            for (std::string_view name : {"btnClose", "BtnClose"}) {
                host::GameObject* close = ScreenReader::Child(offer, name);
                if (!ScreenReader::Pressable(close)) continue;
                if (!Settled(close)) return true;
                Tap(close);
                ++m_counters.screensClosed;
                return true;
            }
        }
        return true;
    }

    // An offer closed earlier waits in the main window's list: tapped, it opens its window again.
    if (host::GameObject* main = screen.Form("Win_MainWindow"))
        if (host::GameObject* list = ScreenReader::Child(main, "FlyGoldList"))
            for (const auto& entry : list->children())
                if (now >= m_nextListTap && ScreenReader::Pressable(entry.get()) && OnScreen(*entry)) {
                    Tap(entry.get());
                    NewOffer();
                    m_nextListTap = now + kOfferGiveUp;
                    return true;
                }

    // The flying bonus itself: tapped once it hovers.
    host::GameObject* gif = screen.Form("UIFlyGoldGif");
    host::GameObject* flying = gif ? ScreenReader::Child(gif, "flyReward") : nullptr;
    if (!flying) {
        m_flyingSeen = -1.0;
        return false;
    }
    if (m_flyingSeen < 0) m_flyingSeen = now;
    if (now - m_flyingSeen < kFlyingSettle) return false;
    if (!ScreenReader::Pressable(flying) || !Settled(flying)) return false;
    Tap(flying);
    NewOffer();
    ++m_counters.flyingTaps;
    return true;
}

std::optional<glm::vec2> AutoplayBot::WorldPoint(const ScreenReader& screen) const {
    const float w = static_cast<float>(host::Screen::width());
    const float h = static_cast<float>(host::Screen::height());
    static constexpr glm::vec2 kCandidates[] = {{0.5f, 0.5f},   {0.5f, 0.6f},  {0.35f, 0.55f},
                                                {0.65f, 0.55f}, {0.5f, 0.42f}, {0.3f, 0.7f}};
    for (glm::vec2 c : kCandidates) {
        const glm::vec2 p(c.x * w, c.y * h);
        if (!screen.OverUi(p)) return p;
    }
    return std::nullopt;
}

void AutoplayBot::Play(const ScreenReader& screen, host::GameObject* main, double now) {
    std::optional<std::pair<double, double>> gauge;
    if (main)
        if (host::GameObject* label = ScreenReader::Child(main, "lb_capacity"))
            gauge = ReadGauge(ScreenReader::Text(label));
    if (m_pointer.holding()) {
        const double held = now - m_holdSince;
        const bool full = gauge && gauge->second > 0 && gauge->first >= gauge->second;
        if (full || held > kMaxHold || (!gauge && held > kBlindHold)) {
            m_pointer.Release();
            m_releasedSince = now;
        }
        return;
    }
    if (main && Buy(screen, main)) return;
    const double released = now - m_releasedSince;
    const bool empty = gauge && gauge->first <= 0;
    if ((empty && released >= kMinRelease) || released > kMaxRelease ||
        (!gauge && released > kBlindRelease)) {
        if (auto p = WorldPoint(screen)) {
            m_pointer.Hold(*p);
            m_holdSince = now;
            ++m_counters.holds;
        }
    }
}

bool AutoplayBot::Buy(const ScreenReader& screen, host::GameObject* main) {
    std::array<UpgradeButton, 4> buttons;
    std::array<host::GameObject*, 4> presses{};
    for (size_t i = 0; i < kUpgradeButtons.size(); ++i) {
        host::GameObject* o = ScreenReader::Child(main, kUpgradeButtons[i]);
        if (!o) continue;
        // The press goes to the upgrade's own button ("btnMain", or whatever its button is called).
        host::GameObject* press = ScreenReader::Child(o, "btnMain");
        if (!press)
            if (host::ui::Button* b = ScreenReader::ButtonOf(o)) press = b->gameObject();
        presses[i] = press ? press : o;
        UpgradeButton& b = buttons[i];
        b.shown = true;
        b.pressable = ScreenReader::Pressable(presses[i]);
        host::GameObject* badge = ScreenReader::Child(o, "goADInfo");
        b.adOffer = badge != nullptr;
        b.cost = ScreenReader::Amount(ScreenReader::Text(ScreenReader::Child(o, "txtCost")));
    }
    const UpgradeButton& merge = buttons[static_cast<size_t>(Upgrade::Merge)];
    if (merge.shown && !merge.cost) m_items.NoMergeOffered();
    double incomeFactor = 1.0;
    if (buttons[static_cast<size_t>(Upgrade::Income)].shown) {
        std::string sub = ScreenReader::Text(
            ScreenReader::Child(ScreenReader::Child(main, kUpgradeButtons[2]), "txtSubDesc"));
        if (!sub.empty() && (sub[0] == 'x' || sub[0] == 'X')) sub.erase(0, 1);
        if (auto v = ScreenReader::Amount(sub)) incomeFactor = *v;
    }
    std::optional<Choice> choice = ChooseUpgrade(m_policy, buttons, m_items, incomeFactor);
    if (!choice) return false;
    // One upgrade ad at a time: the next offer only once this one had time to play and pay.
    const double now = host::Time::UnscaledTime();
    if (choice->viaAd && now < m_nextUpgradeAd) return false;
    if (choice->viaAd) m_nextUpgradeAd = now + kUpgradeAdPause;
    const auto i = static_cast<size_t>(choice->upgrade);
    Tap(presses[i]);
    ++m_counters.upgrades[i];
    if (choice->viaAd) ++m_counters.upgradeAds;
    if (choice->upgrade == Upgrade::Spawn) m_items.Spawned();
    if (choice->upgrade == Upgrade::Merge) m_items.Merged();
    return true;
}

AutoplayBot* InstallAutoplay(host::Engine& engine, Policy policy) {
    AutoplayBot* bot = engine.AddService(std::make_unique<AutoplayBot>(policy));
    engine.AddPhaseHook(host::FramePhase::Input, [bot, &engine] { bot->Advance(engine); });
    host::Log::Info("autoplay: the bot plays (" + std::string(PolicyName(policy)) + " policy)");
    return bot;
}

}  // namespace autoplay
