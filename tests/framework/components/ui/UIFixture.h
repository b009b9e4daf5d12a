// UIFixture: the framework with a started UI component, input through the
// host's input queue, and forms whose layouts a test writes itself.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/ScratchDir.h"
#include "framework/components/ComponentFixture.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/FrameworkTables.h"
#include "host/core/Screen.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"
#include "host/ui/RectTransform.h"

namespace fwtest {

class UIFixture : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        host::Screen::SetSize(450, 800);
        host::Input::Reset();
        engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
        tables = Add<GameFrame::DataTableComponent>("DataTable");
        ui = Add<GameFrame::UIComponent>("UI");
        Step();
    }
    void TearDown() override {
        ComponentFixture::TearDown();
        host::Input::Reset();
    }

    // Layouts go to a scratch assets folder from here on.
    void UseScratchAssets() { host::Paths::SetAssetRoot(scratch.path()); }

    // A full-screen layout with a 200 x 100 "Panel" (an image) and the given window settings.
    void WriteLayout(const std::string& file, const std::string& windowInfo,
                     const std::string& extraChildren = "") {
        scratch.Write(file, R"({"name": "Form", "layer": "UI", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
            {"type": "GameFrame.WindowInfo", )" +
                                windowInfo + R"(}],
          "children": [{"name": "Panel", "layer": "UI", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"}]})" +
                                extraChildren + "]}");
    }
    // A row of the UI form table for a logic type.
    void AddForm(const GameFrame::Type* logicType, const std::string& prefabPath) {
        auto* table = tables->GetDataTable<GameFrame::UIFormConfigInfo>();
        if (!table) table = tables->CreateDataTable<GameFrame::UIFormConfigInfo>();
        GameFrame::UIFormConfigInfo row;
        row.ID = table->Count() + 1;
        row.FormName = logicType->FullName();
        row.PrefabPath = prefabPath;
        table->AddDataRow(row);
    }

    // The screen pixel at the centre of a UI object, through the UI camera.
    glm::vec2 ScreenPointOf(host::GameObject* o) {
        auto* rt = o->GetComponent<host::ui::RectTransform>();
        rt->ForceUpdate();
        const auto corners = rt->GetWorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        return glm::vec2(GameFrame::UIComponent::UICamera()->WorldToScreenPoint(centre));
    }
    void Tap(glm::vec2 at) {
        host::Input::QueueMouseButton(0, true, at);
        Step();
        host::Input::QueueMouseButton(0, false, at);
        Step();
    }

    testing_support::ScratchDir scratch;
    GameFrame::DataTableComponent* tables = nullptr;
    GameFrame::UIComponent* ui = nullptr;
};

}  // namespace fwtest
