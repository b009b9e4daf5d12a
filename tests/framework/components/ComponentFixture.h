// ComponentFixture: the framework fixture with the components a test asks for.
//
// Base, Event and ObjectPool are always there (they drive every module);
// tests add the rest with Add<T>(). The asset root is the repository's
// assets folder. Templates() is an inactive scene object under which tests
// keep template objects. InstanceProbe counts live copies of a template.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "host/assets/Paths.h"
#include "host/core/Component.h"
#include "host/core/Time.h"

namespace fwtest {

// A template's component that counts the template's live copies.
class InstanceProbe final : public host::Component {
public:
    InstanceProbe() = default;
    ~InstanceProbe() override {
        if (m_Counted) --Alive();
    }
    static int& Alive() {
        static int n = 0;
        return n;
    }
    std::unique_ptr<host::Component> Clone() const override {
        auto copy = std::make_unique<InstanceProbe>();
        copy->m_Counted = true;
        ++Alive();
        return copy;
    }

private:
    bool m_Counted = false;
};

class ComponentFixture : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        host::Time::Reset();
        m_OldAssets = host::Paths::AssetRoot();
        host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
        base = Add<GameFrame::BaseComponent>("Base");
        events = Add<GameFrame::EventComponent>("Event");
        pools = Add<GameFrame::ObjectPoolComponent>("ObjectPool");
        templates = engine->scene().CreateGameObject("Templates");
        templates->SetActive(false);
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        host::Paths::SetAssetRoot(m_OldAssets);
        host::Time::Reset();
    }
    // A template object under the inactive Templates root, with a probe.
    host::GameObject* Template(const std::string& name) {
        host::GameObject* t = templates->CreateChild(name);
        t->AddComponent<InstanceProbe>();
        return t;
    }

    GameFrame::BaseComponent* base = nullptr;
    GameFrame::EventComponent* events = nullptr;
    GameFrame::ObjectPoolComponent* pools = nullptr;
    host::GameObject* templates = nullptr;

private:
    std::filesystem::path m_OldAssets;
};

}  // namespace fwtest
