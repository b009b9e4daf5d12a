// Helpers of the tests of the advertising, daily and flying-reward data: a
// headless game with the economy's modules and these, the fake ad network and
// haptics, tables made by the test, an in-memory store, a fake clock and log
// capture. Frames are stepped with a fixed frame time; nothing sleeps.
#pragma once

#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/FakeAdNetwork.h"
#include "common/FakeServices.h"
#include "framework/components/BaseComponent.h"
#include "framework/core/DataTable.h"
#include "framework/core/EventManager.h"
#include "framework/core/GameFrameEntry.h"
#include "game/Lauch.h"
#include "game/data/DailyData.h"
#include "game/data/DataAdvertising.h"
#include "game/data/DataBuff.h"
#include "game/data/DataGood.h"
#include "game/data/DataLinks.h"
#include "game/data/DataOffLine.h"
#include "game/data/ToastRequest.h"
#include "game/data/WorldHooks.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/FlyGold.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/services/Analytics.h"
#include "host/store/Preferences.h"
#include "sdk/AdManager.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/SDKBundle.h"

namespace ridetest {

// Every event of type E dispatched while it lives (copies of the records).
template <class E>
class Recorder {
public:
    // The handler holds this, so the recorder must stay where it was built. The cast relies on the
    // subscription: only records sent under E's own id arrive here.
    Recorder() {
        m_handler = GameFrame::EventHandler([this](void* sender, GameFrame::GameEventArgs& e) {
            senders.push_back(sender);
            events.push_back(static_cast<E&>(e));
        });
        Bus()->Subscribe(E::EventId(), m_handler);
    }
    ~Recorder() {
        // The check comes first because the game may have been stopped or restarted since, and a
        // handler the manager does not know must not be unsubscribed.
        if (Bus()->Check(E::EventId(), m_handler)) Bus()->Unsubscribe(E::EventId(), m_handler);
    }
    // A copy would carry a handler that still writes into the first recorder, and both destructors
    // would try to remove it.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    std::vector<E> events;
    // Filled together with events, so the same index in both vectors belongs to one dispatch.
    std::vector<void*> senders;

private:
    // Looked up for each use, so the recorder holds no pointer to a manager of an earlier start.
    static GameFrame::IEventManager* Bus() {
        return GameFrame::GameFrameEntry::GetModule<GameFrame::IEventManager>();
    }
    GameFrame::EventHandler m_handler;
};

// Nothing runs until the test calls Start, so changes to rewards, flyRewardIDs, signInDays or
// beforeLoad belong before it. The store and the clock live through Stop and Restart, which is how
// saved values reach the next start. Everything owned by the engine is replaced.
class RideDataTest : public ::testing::Test {
protected:
    // The day begins at ten, so Restart(14 * 3600) is the first start on the next date. As the
    // first member it is destroyed last, after the engine and the store.
    host::ScopedFakeClock clock{host::TicksFromDateTime({2026, 5, 4, 10, 0, 0})};
    host::ScopedLogCapture log;
    std::unique_ptr<host::Preferences> store = host::Preferences::InMemory();
    std::unique_ptr<host::Engine> engine;
    // This and the four service pointers below are owned by the engine. Stop destroys the services
    // without clearing the pointers, so use them only between Start and the next Stop.
    host::testing::FakeAdNetwork* ads = nullptr;
    host::testing::FakeHaptics* haptics = nullptr;
    host::DesktopGameAnalytics* ga = nullptr;
    host::DesktopAttribution* attribution = nullptr;
    host::testing::FakeRatingDialog* rating = nullptr;
    std::vector<std::string> toasts;

    // The reward rows a test's tables hold (the flying bonus rows name them).
    struct RewardRow {
        int32_t id;
        RewardType type;
        double count;
    };
    // Row 7 is the one the sign-in table names, so a test that replaces this list should keep an
    // id 7.
    std::vector<RewardRow> rewards{{1, RewardType::BoostBuff, 60},    {2, RewardType::SpeedBuff, 45},
                                   {3, RewardType::CapacityBuff, 30}, {4, RewardType::AutoBuff, 20},
                                   {5, RewardType::TimeGold, 60},     {6, RewardType::CompoundAdd, 1},
                                   {7, RewardType::Gold, 100}};
    std::vector<int32_t> flyRewardIDs{1, 2, 3, 4, 5, 6};
    // Runs in every Start after the modules are made and before they load (extra services, components).
    std::function<void()> beforeLoad;
    int32_t signInDays = 7;

    void SetUp() override {
        // Set before any start, because the modules load their saved values from the current
        // store.
        host::Preferences::SetCurrent(store.get());
        host::Random::Seed(11);
        Compound::WorldHooks::Reset();
        SDKBundleSettings s;
        s.enableOpenIntervalTime = false;
        s.androidRewardAdUnitID = "unit-r";
        s.androidInterstitialAdUnitID = "unit-i";
        SDKBundle::UseSettings(s);
        // The opener captures the fixture, so TearDown has to remove it before the fixture is
        // gone.
        ToastRequest::SetOpener([this](const std::string& text) { toasts.push_back(text); });
    }
    void TearDown() override {
        // The game stops first, while its store, settings and hooks are still in place; only then
        // is the global state put back.
        Stop();
        ToastRequest::SetOpener(nullptr);
        SDKBundle::ResetSettings();
        Compound::WorldHooks::Reset();
        host::Preferences::SetCurrent(nullptr);
    }

    // One start of the game on the current store.
    void Start() {
        // A test may call Start twice; the old engine is gone before the new one is made.
        Stop();
        engine = std::make_unique<host::Engine>();
        ads = Add<host::AdNetwork, host::testing::FakeAdNetwork>();
        haptics = Add<host::Haptics, host::testing::FakeHaptics>();
        ga = Add<host::GameAnalyticsClient, host::DesktopGameAnalytics>("");
        attribution = Add<host::AttributionClient, host::DesktopAttribution>("");
        rating = Add<host::RatingDialog, host::testing::FakeRatingDialog>();
        host::GameObject* entry = engine->scene().CreateGameObject("GameEntry");
        entry->AddComponent<GameFrame::BaseComponent>();
        entry->AddComponent<Lauch>();
        // The tables are filled before the modules are added, so the rows are in place when these
        // initialise and load.
        MakeTables();
        GameFrame::IDataManager& data = DataLinks::DataModules();
        data.AddData<DataGood>();
        data.AddData<DataBuff>();
        data.AddData<Compound::DataWorld>();
        data.AddData<DataOffLine>();
        data.AddData<DataSystem>();
        data.AddData<DataSignIn>();
        data.AddData<DataSpin>();
        data.AddData<DataAdvertising>();
        data.AddData<DataFlyGold>();
        data.AddData<DataBuriedEvent>();
        // All modules are added before the first is initialised, and all are initialised before
        // any loads.
        data.InitAllData();
        Lauch::InitData();
        if (beforeLoad) beforeLoad();
        data.LoadAllData();
    }
    void Stop() {
        // The static analytics manager is reset while the services owned by the engine still
        // exist. Stop also has to work with no engine, since the first Start calls it.
        AnalyticsManager::Reset();
        engine.reset();
    }
    // The next start, a day later or the same day.
    void Restart(double advanceSeconds = 0) {
        // The old game ends before the clock moves, so it never sees the jump. The second Stop
        // inside Start finds no engine and does nothing to it.
        Stop();
        clock->AdvanceSeconds(advanceSeconds);
        Start();
    }

    void MakeTables() {
        auto* tables = GameFrame::GameFrameEntry::GetModule<GameFrame::IDataTableManager>();
        auto* reward = tables->CreateDataTable<RewardConfigInfo>();
        for (const RewardRow& r : rewards) {
            RewardConfigInfo row;
            row.ID = r.id;
            row.RewardTypeList = {r.type};
            row.CountList = {r.count};
            reward->AddDataRow(row);
        }
        auto* fly = tables->CreateDataTable<FlyGoldConfigInfo>();
        int32_t id = 1;
        for (int32_t rewardID : flyRewardIDs) {
            FlyGoldConfigInfo row;
            // Row ids count from 1 in list order: with flyRewardIDs {4, 2}, row 1 names reward 4
            // and row 2 names reward 2.
            row.ID = id++;
            row.RewardID = rewardID;
            fly->AddDataRow(row);
        }
        auto* signIn = tables->CreateDataTable<SignInConfigInfo>();
        for (int32_t day = 1; day <= signInDays; ++day) {
            SignInConfigInfo row;
            row.ID = day;
            row.SigninDay = day;
            row.RewardID = 7;
            signIn->AddDataRow(row);
        }
        auto* spin = tables->CreateDataTable<SpinConfigInfo>();
        for (int32_t i = 1; i <= 4; ++i) {
            SpinConfigInfo row;
            row.ID = i;
            row.RewardEnum = GoodType::Gold;
            row.RewardValue = 100.0 * i;
            // The four rows pay 100, 200, 300 and 400 gold at 0, 90, 180 and 270 degrees.
            row.Angle = 90.0f * (i - 1);
            spin->AddDataRow(row);
        }
    }

    template <class I, class F, class... A>
    F* Add(A&&... args) {
        auto service = std::make_unique<F>(std::forward<A>(args)...);
        // Taken before the move, which leaves the unique_ptr empty. The service is registered as
        // I, while the test keeps the concrete F to control it.
        F* raw = service.get();
        engine->AddService<I>(std::move(service));
        return raw;
    }

    // The ad manager started and both formats loaded.
    AdManager* StartAdsAndFill() {
        AdManager* m = AdManager::Instance();
        m->Init();
        // The fake network finishes its start only when told. The second of frames after it lets
        // the manager react before the two Fill calls, and the last frame lets it take in the
        // results.
        ads->CompleteInitialize();
        Step(4, 0.25);
        ads->Fill();
        ads->Fill();
        Step(1, 0.25);
        return m;
    }

    void Step(int frames = 1, double dt = 0.25) {
        // With the default frame time, Step(4) is one second of frames. Wall-clock time is
        // separate: a test that needs it to pass also advances clock.
        for (int i = 0; i < frames; ++i) engine->Step(dt);
    }

    template <class T>
    T& Module() {
        return *DataLinks::DataModules().GetData<T>();
    }
    // Ask again after a restart or a move to the next world, since both replace the world object.
    Compound::WorldInfo& World() { return *Module<Compound::DataWorld>().WorldInfo; }
    size_t Shows(const char* what) const {
        size_t n = 0;
        // Counts entries equal to the whole text, and only since the last Start, which makes a new
        // fake network with its own log.
        for (const auto& l : ads->log) n += l == what;
        return n;
    }
    std::vector<std::string> Design() const {
        std::vector<std::string> out;
        for (const auto& e : ga->Events())
            if (e["kind"] == "design") out.push_back(e["id"].get<std::string>());
        return out;
    }
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> out;
        for (const auto& e : attribution->Events())
            if (e["kind"] == "event") out.push_back(e["name"].get<std::string>());
        return out;
    }
};

}  // namespace ridetest
