// FrameworkFixture: a headless engine with an in-memory preferences store, the
// log captured, and helpers to put framework components into the scene.
//
// Components go on children of one "GameFramework" object, as in the game's
// scene. The engine is stepped with a fixed frame time. TearDown destroys the
// scene (which shuts the core down through BaseComponent, when present) and
// resets the framework's global state, so tests do not see each other.
#pragma once

#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <memory>
#include <string>

#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/store/Preferences.h"

namespace frameworktest {

class FrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store = host::Preferences::InMemory();
        host::Preferences::SetCurrent(store.get());
        engine = std::make_unique<host::Engine>();
        root = engine->scene().CreateGameObject("GameFramework");
    }
    void TearDown() override {
        engine.reset();
        GameFrame::GameFrameEntry::Shutdown();
        GameFrame::ReferencePool::SetEnableStrictCheck(false);
        host::Preferences::SetCurrent(nullptr);
        store.reset();
    }

    // A child of the framework object holding a new T.
    template <class T>
    T* Add(const std::string& name) {
        return root->CreateChild(name)->AddComponent<T>();
    }
    void Step(int frames = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) engine->Step(seconds);
    }

    host::ScopedLogCapture log;
    std::unique_ptr<host::Preferences> store;
    std::unique_ptr<host::Engine> engine;
    host::GameObject* root = nullptr;
};

}  // namespace frameworktest
