// The entry object with every framework component: all slots filled, and the
// world-UI camera that mirrors the main camera.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include "framework/components/ComponentFixture.h"
#include "framework/components/DataComponent.h"
#include "framework/components/DataNodeComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/FollowCameraComponent.h"
#include "framework/components/FsmComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/SettingComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/localization/LocalizationComponent.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/services/SoundComponent.h"
#include "framework/components/touch/CameraAssistComponent.h"
#include "framework/components/touch/TouchScreenComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "game/Lauch.h"
#include "host/render/Camera.h"

namespace fwtest {

using namespace GameFrame;

class LauchSlotsTest : public ComponentFixture {
protected:
    // Adds the components behind the slots checked below. Base, Event and ObjectPool are not among
    // them; the test compares those with the base, events and pools that are already there.
    void AddEverything() {
        Add<SoundComponent>("Sound");
        Add<DataNodeComponent>("DataNode");
        Add<FsmComponent>("Fsm");
        Add<ProcedureComponent>("Procedure");
        Add<DataTableComponent>("DataTable");
        Add<UIComponent>("UI");
        Add<EntityComponent>("Entity");
        Add<SettingComponent>("Setting");
        Add<LocalizationComponent>("Localization");
        Add<TouchScreenComponent>("TouchScreen");
        Add<DataComponent>("Data");
        Add<CameraAssistComponent>("CameraAssist");
    }
};

TEST_F(LauchSlotsTest, EveryComponentSlotIsFilledAndTheWorldUICameraMirrorsTheMainCamera) {
    // The procedure component runs here without an entrance procedure, which logs this error. The
    // expectation has to be set before the first step, when the error can appear.
    testsupport::ExpectErrorLog("Entrance procedure is invalid.");
    AddEverything();
    host::GameObject* mainObject = engine->scene().CreateGameObject("Main Camera");
    mainObject->SetTag("MainCamera");
    host::Camera* main = mainObject->AddComponent<host::Camera>();
    // The camera is fully set up before Lauch is added, so that its settings are there to copy
    // when the world-UI camera is made.
    main->orthographic = true;
    main->orthographicSize = 7;
    mainObject->transform().SetPosition(glm::vec3(3, 20, -5));
    auto* entry = engine->scene().CreateGameObject("Lauch")->AddComponent<Lauch>();
    // The slots and the world-UI camera are checked only after a step, which gives the new
    // components their first frame.
    Step();

    EXPECT_EQ(Lauch::Base(), base);
    EXPECT_EQ(Lauch::Event(), events);
    EXPECT_EQ(Lauch::ObjectPool(), pools);
    EXPECT_NE(Lauch::Sound(), nullptr);
    EXPECT_NE(Lauch::DataNode(), nullptr);
    EXPECT_NE(Lauch::Fsm(), nullptr);
    EXPECT_NE(Lauch::Procedure(), nullptr);
    EXPECT_NE(Lauch::DataTable(), nullptr);
    EXPECT_NE(Lauch::UI(), nullptr);
    EXPECT_NE(Lauch::Entity(), nullptr);
    EXPECT_NE(Lauch::Setting(), nullptr);
    EXPECT_NE(Lauch::Localization(), nullptr);
    EXPECT_NE(Lauch::TouchScreen(), nullptr);
    EXPECT_NE(Lauch::Data(), nullptr);
    EXPECT_EQ(Lauch::CameraAssist(), nullptr);  // filled by InitData
    // The step alone leaves this slot empty, so code that needs the camera assist has to run after
    // InitData.
    Lauch::InitData();
    EXPECT_EQ(Lauch::CameraAssist(), GameEntry::GetComponent<CameraAssistComponent>());

    // A hard stop is needed here and at the next check, because the lines that follow use the
    // camera pointer.
    ASSERT_TRUE(entry->needCreateUICamera);
    host::Camera* ui = entry->WorldUICamera;
    ASSERT_NE(ui, nullptr);
    // The layer is an index, while culling masks hold one bit per layer, hence the shift.
    const uint32_t uiLayer = 1u << host::Layers::UI;
    EXPECT_EQ(ui->gameObject()->name(), "uiWorldCamera");
    EXPECT_EQ(ui->gameObject()->parent(), mainObject);
    // As a child with no offset, the camera sits exactly at the main camera's position, here (3,
    // 20, -5).
    EXPECT_EQ(ui->gameObject()->transform().localPosition(), glm::vec3(0.0f));
    // Clearing only the depth keeps the picture the main camera has drawn, so the UI layer appears
    // on top of it.
    EXPECT_EQ(ui->clearFlags, host::CameraClearFlags::Depth);
    EXPECT_EQ(ui->cullingMask, uiLayer);
    EXPECT_EQ(ui->depth, 0.0f);
    EXPECT_TRUE(ui->orthographic);
    EXPECT_EQ(ui->orthographicSize, 7.0f);
    // The main camera must give up the UI layer, otherwise both cameras would draw it.
    EXPECT_EQ(main->cullingMask & uiLayer, 0u);
    auto* follow = ui->gameObject()->GetComponent<FollowCameraComponent>();
    ASSERT_NE(follow, nullptr);
    // The follow component holds the main camera, which is how later changes to it reach the
    // world-UI camera.
    EXPECT_EQ(follow->FollowCamera, main);
    // The procedures zoom the main camera; the world-UI camera follows within the frame.
    main->orthographicSize = 9;
    Step();
    // The size was 7 when the camera was created, so 9 shows that the value is copied again after
    // creation. One step has to be enough, or the UI would lag behind the zoom.
    EXPECT_EQ(ui->orthographicSize, 9.0f);
    EXPECT_EQ(ui->gameObject()->transform().position(), mainObject->transform().position());
}

// Covers the other projection: field of view and far plane are copied where the orthographic case
// copies the size. The components from AddEverything are left out, so the camera must be created
// without them.
TEST_F(LauchSlotsTest, APerspectiveMainCameraLendsItsFarPlaneAndFieldOfView) {
    host::GameObject* mainObject = engine->scene().CreateGameObject("Main Camera");
    mainObject->SetTag("MainCamera");
    host::Camera* main = mainObject->AddComponent<host::Camera>();
    // Both values are set explicitly, so the checks at the end can trace them back to this camera.
    main->fieldOfView = 40;
    main->farClipPlane = 500;
    auto* entry = engine->scene().CreateGameObject("Lauch")->AddComponent<Lauch>();
    Step();
    ASSERT_NE(entry->WorldUICamera, nullptr);
    EXPECT_FALSE(entry->WorldUICamera->orthographic);
    EXPECT_EQ(entry->WorldUICamera->fieldOfView, 40.0f);
    EXPECT_EQ(entry->WorldUICamera->farClipPlane, 500.0f);
}

}  // namespace fwtest
