// Forms drawn for real: every group's canvas is seen by the UI camera, in
// group order, over the world camera's picture.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include "../../../host/render/RenderFixture.h"
#include "common/ScratchDir.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/ui/SampleForm.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "host/assets/Paths.h"
#include "host/render/Image.h"
#include "host/store/Preferences.h"

namespace fwtest {

using namespace GameFrame;

// Opens forms in a running engine and reads single pixels of the finished frame, which covers the
// path from a layout and a table row to the picture on screen. The fixture swaps in an in-memory
// preference store and a scratch asset root; the tests then call Open, build the component tree by
// hand, add a camera for the world and step once. After that come the table rows, the forms and
// then Frame, whose image is saved and checked.
class PaintedForm : public UIFormLogic {};
class TopForm : public UIFormLogic {};
// The table rows name their logic type by these strings, so a FormName has to repeat one of them
// exactly.
GAMEFRAME_REGISTER_TYPE(PaintedForm, "fwtest.PaintedForm", UIFormLogic);
GAMEFRAME_REGISTER_TYPE(TopForm, "fwtest.TopForm", UIFormLogic);

class UIRenderTest : public host::test::RenderFixture {
protected:
    void SetUp() override {
        // SetCurrent gets a raw pointer, so the fixture keeps the store alive until TearDown has
        // set the current one to null.
        store = host::Preferences::InMemory();
        host::Preferences::SetCurrent(store.get());
        m_Old = host::Paths::AssetRoot();
        host::Paths::SetAssetRoot(scratch.path());
    }
    void TearDown() override {
        // The scratch root and the preference store are withdrawn last, so both are still in place
        // while the engine and the framework shut down.
        RenderFixture::TearDown();
        GameFrameEntry::Shutdown();
        host::Paths::SetAssetRoot(m_Old);
        host::Preferences::SetCurrent(nullptr);
    }
    // A layout in a window type: an image of a colour over a part of the screen.
    void Layout(const std::string& file, const std::string& windowType, const std::string& color,
                const std::string& anchors) {
        // The anchors argument is pasted in as raw JSON. The zero offsets make the image fill just
        // the area between its anchors, so an anchorMax of [1, 0.5] covers the lower half of the
        // screen.
        scratch.Write(file, R"({"name": "F", "layer": "UI", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
            {"type": "GameFrame.WindowInfo", "windowType": ")" +
                                windowType + R"("}],
          "children": [{"name": "Paint", "layer": "UI", "components": [
            {"type": "RectTransform", )" +
                                anchors + R"(, "offsetMin": [0, 0], "offsetMax": [0, 0]},
            {"type": "Image", "color": ")" +
                                color + R"("}]}]})");
    }
    testing_support::ScratchDir scratch;
    std::unique_ptr<host::Preferences> store;
    std::filesystem::path m_Old;
};

TEST_F(UIRenderTest, TheNormalAndTheSystemGroupsAreBothDrawnInOrderOverTheWorld) {
    Open(450, 800);
    host::GameObject* root = engine->scene().CreateGameObject("GameFramework");
    root->CreateChild("Base")->AddComponent<BaseComponent>();
    root->CreateChild("Event")->AddComponent<EventComponent>();
    root->CreateChild("ObjectPool")->AddComponent<ObjectPoolComponent>();
    auto* tables = root->CreateChild("DataTable")->AddComponent<DataTableComponent>();
    auto* ui = root->CreateChild("UI")->AddComponent<UIComponent>();
    // The world is cleared to blue, a colour neither form uses, so a group missing from the
    // picture can't pass for a drawn one.
    host::Camera* world = OrthoCamera(5, glm::vec3(0, 0, -10), glm::vec3(0), glm::vec4(0, 0, 1, 1));
    world->gameObject()->SetTag("MainCamera");
    engine->Step(1.0 / 60);

    // Normal (planeDistance 300, at the UI camera's far plane) fills the screen in red;
    // System (the top group) paints the lower half green.
    Layout("UI/Red.json", "Normal", "#ff0000", R"("anchorMin": [0, 0], "anchorMax": [1, 1])");
    Layout("UI/Green.json", "System", "#00ff00", R"("anchorMin": [0, 0], "anchorMax": [1, 0.5])");
    auto* rows = tables->CreateDataTable<UIFormConfigInfo>();
    UIFormConfigInfo red, green;
    red.ID = 1;
    red.FormName = "fwtest.PaintedForm";
    red.PrefabPath = "UI/Red.json";
    green.ID = 2;
    green.FormName = "fwtest.TopForm";
    green.PrefabPath = "UI/Green.json";
    rows->AddDataRow(red);
    rows->AddDataRow(green);
    ASSERT_NE(ui->OpenUIForm<PaintedForm>(), nullptr);
    ASSERT_NE(ui->OpenUIForm<TopForm>(), nullptr);
    host::Image shot = Frame();
    SaveArtefact(shot, "ui_groups.png");
    // Image rows count from the top while anchors count from the bottom. Red covers row 600 too,
    // so green there shows that System lies over Normal.
    EXPECT_TRUE(host::test::PixelNear(shot, 225, 200, {255, 0, 0}));  // upper half: Normal
    EXPECT_TRUE(host::test::PixelNear(shot, 225, 600, {0, 255, 0}));  // lower half: System on top
}

TEST_F(UIRenderTest, TheSampleFormDimsTheWorldBehindItsPanel) {
    // The shipped tables folder holds the game's tables, unknown to the framework.
    testsupport::ExpectErrorLog("unknown table asset type");
    host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
    Open(450, 800);
    host::GameObject* root = engine->scene().CreateGameObject("GameFramework");
    root->CreateChild("Base")->AddComponent<BaseComponent>();
    root->CreateChild("Event")->AddComponent<EventComponent>();
    root->CreateChild("ObjectPool")->AddComponent<ObjectPoolComponent>();
    auto* tables = root->CreateChild("DataTable")->AddComponent<DataTableComponent>();
    auto* ui = root->CreateChild("UI")->AddComponent<UIComponent>();
    OrthoCamera(5, glm::vec3(0, 0, -10), glm::vec3(0), glm::vec4(1, 1, 1, 1))
        ->gameObject()
        ->SetTag("MainCamera");
    engine->Step(1.0 / 60);
    tables->LoadAllDataTables(host::Paths::Asset("Config"));
    ASSERT_NE(ui->OpenUIForm<SampleForm>(), nullptr);
    // 30 frames of 1/60 s make 0.5 s, which outlasts the form's 0.3 s scale-in, so the panel has
    // its full size when the frame is taken.
    for (int i = 0; i < 30; ++i) engine->Step(1.0 / 60);
    host::Image shot = Frame();
    SaveArtefact(shot, "ui_sample_form.png");
    EXPECT_TRUE(host::test::PixelNear(shot, 225, 400, {244, 234, 210}, 20));  // the panel
    // A black dimmer of 60 % leaves 40 % of white: 255 * 0.4 = 102 per channel.
    EXPECT_TRUE(
        host::test::PixelNear(shot, 20, 20, {102, 102, 102}, 20));  // white world under the 60 % dimmer
}

}  // namespace fwtest
