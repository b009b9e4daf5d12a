// FeedbackTestSupport: the world fixture with a main camera, the world-UI
// camera, the world canvas's entity groups and a small gold pop-up prefab.
#pragma once

#include <limits>

#include "framework/components/entity/EntityComponent.h"
#include "framework/core/FrameworkTables.h"
#include "game/world/GetGoldEntity.h"
#include "game/world/WorldCanvas.h"
#include "game/world/WorldTestSupport.h"
#include "host/render/Camera.h"

namespace worldtest {

// Sets the stage for the feedback tests: a gold pop-up prefab built as JSON, and a world fixture
// that adds a tilted orthographic main camera, the world-UI camera and the entity groups of the
// canvas and the pop-ups. SetUp writes the prefab into the test's assets and registers the table
// row that points to it. A test then calls ShowCanvas before anything that needs pop-ups, and
// reads the live ones through PopUps.
inline json GoldPopupPrefab() {
    json label = Obj("lb", {{{"type", "RectTransform"}, {"sizeDelta", {200, 50}}},
                            {{"type", "RichLabel"}, {"text", "+0"}}});
    json node = Obj("MoveNode", {{{"type", "RectTransform"}}}, {label});
    json root = Obj("gold", {{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}}, {node});
    root["layer"] = "UI";
    return root;
}

class FeedbackFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        host::GameObject* cam = engine->scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        mainCamera = cam->AddComponent<host::Camera>();
        mainCamera->orthographic = true;
        mainCamera->orthographicSize = 10.0f;
        cam->transform().SetEulerAngles(glm::vec3(45.0f, 30.0f, 0.0f));
        lauch->WorldUICamera = lauch->CreateUIWorldCamera();
        assets.Write("Prefabs/GetGold.json", GoldPopupPrefab().dump(1));
        // The row's Prefab must stay the same path as the one written just above, or the pop-up
        // would not come from this small prefab.
        GameFrame::EntitiesConfigInfo row;
        row.ID = 600;
        row.Name = "textGold";
        row.Prefab = "Prefabs/GetGold.json";
        tables->GetDataTable<GameFrame::EntitiesConfigInfo>()->AddDataRow(row);
        constexpr float kNever = std::numeric_limits<float>::max();
        constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
        entities->AddEntityGroup<WorldCanvas>(kNever, kAll, kNever);
        entities->AddEntityGroup<GetGoldEntity>(10, 50, 600);
    }

    // Hands a bare scene object to the entity component to be shown as the canvas; no prefab or
    // table row is named here.
    WorldCanvas* ShowCanvas() {
        host::GameObject* object = engine->scene().CreateGameObject("worldCanvas");
        return entities->AddEntityAndShow<WorldCanvas>("worldCanvas", object);
    }

    std::vector<GetGoldEntity*> PopUps() { return entities->GetEntities<GetGoldEntity>(); }

    host::Camera* mainCamera = nullptr;
};

}  // namespace worldtest
