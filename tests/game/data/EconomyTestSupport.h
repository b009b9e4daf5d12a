// Helpers shared by the economy tests: a headless game with the data modules
// on an in-memory (or file) store, a fake clock, log capture, event recording
// and restarts.
#pragma once

#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/components/BaseComponent.h"
#include "framework/core/EventManager.h"
#include "framework/core/GameFrameEntry.h"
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
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/store/Preferences.h"

namespace economytest {

// The data modules in the order the scene lists them.
inline void AddDataModules() {
    GameFrame::IDataManager& data = DataLinks::DataModules();
    data.AddData<DataGood>();
    data.AddData<DataBuff>();
    data.AddData<Compound::DataWorld>();
    data.AddData<DataOffLine>();
}

// One run of the game: an engine whose base component ticks the framework,
// the entry object (tuned by tune, when given), and the data modules
// initialised, put in the entry object's slots and loaded from the current
// store, in the preload's order.
class GameRun {
public:
    explicit GameRun(const std::function<void(Lauch&)>& tune = nullptr) {
        m_engine = std::make_unique<host::Engine>();
        host::GameObject* entry = m_engine->scene().CreateGameObject("GameEntry");
        entry->AddComponent<GameFrame::BaseComponent>();
        Lauch* lauch = entry->AddComponent<Lauch>();
        if (tune) tune(*lauch);
        AddDataModules();
        DataLinks::DataModules().InitAllData();
        Lauch::InitData();
        DataLinks::DataModules().LoadAllData();
    }
    // Destroying the base component's object shuts the framework down.
    ~GameRun() { m_engine.reset(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    void Step(int frames = 1, double frameSeconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) m_engine->Step(frameSeconds);
    }
    host::Engine& engine() { return *m_engine; }

private:
    std::unique_ptr<host::Engine> m_engine;
};

template <class T>
T& Module() {
    return *DataLinks::DataModules().GetData<T>();
}

inline Compound::DataWorld& Worlds() {
    return Module<Compound::DataWorld>();
}
inline Compound::WorldInfo& World() {
    return *Worlds().WorldInfo;
}

// Records every event of type E dispatched while it lives (copies of the records).
template <class E>
class EventRecorder {
public:
    EventRecorder() {
        m_handler = GameFrame::EventHandler([this](void* sender, GameFrame::GameEventArgs& e) {
            senders.push_back(sender);
            events.push_back(static_cast<E&>(e));
        });
        Bus()->Subscribe(E::EventId(), m_handler);
    }
    ~EventRecorder() {
        if (Bus()->Check(E::EventId(), m_handler)) Bus()->Unsubscribe(E::EventId(), m_handler);
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<E> events;
    std::vector<void*> senders;

private:
    static GameFrame::IEventManager* Bus() {
        return GameFrame::GameFrameEntry::GetModule<GameFrame::IEventManager>();
    }
    GameFrame::EventHandler m_handler;
};

// A fake clock, a log capture, a seeded generator, an in-memory store and a game run.
class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() : m_store(host::Preferences::InMemory()) {
        host::Preferences::SetCurrent(m_store.get());
        host::Random::Seed(20260101);
        Compound::WorldHooks::Reset();
    }
    ~EconomyTest() override {
        m_run.reset();
        Compound::WorldHooks::Reset();
        host::Preferences::SetCurrent(nullptr);
    }

    // A new run on the same store, as after closing and reopening the game
    // (the first run when none is going).
    void Start(const std::function<void(Lauch&)>& tune = nullptr) {
        m_run.reset();
        m_run = std::make_unique<GameRun>(tune);
    }
    void Restart() { Start(); }
    void Step(int frames = 1, double frameSeconds = 1.0 / 60.0) { m_run->Step(frames, frameSeconds); }
    host::Preferences& store() { return *m_store; }

    host::ScopedFakeClock m_clock;
    host::ScopedLogCapture m_log;

private:
    std::unique_ptr<host::Preferences> m_store;
    std::unique_ptr<GameRun> m_run;
};

}  // namespace economytest
