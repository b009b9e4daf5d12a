// The gold pop-up as a player sees it: the shipped prefab on the world canvas over grass.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/components/BaseComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameEntry.h"
#include "game/Lauch.h"
#include "game/data/DataLinks.h"
#include "game/world/GetGoldEntity.h"
#include "game/world/ShowUIGetGoldEventArg.h"
#include "game/world/WorldCanvas.h"
#include "host/assets/Paths.h"
#include "host/render/RenderFixture.h"
#include "host/store/Preferences.h"

namespace {

// Draws the shipped gold pop-up in a full frame and counts pixels to show that its text, outline
// and coin can be seen. SetUp swaps the asset root and the preferences, Build opens an engine of
// the given size and puts together camera, lawn, framework components and canvas, and the test
// fires gold events, steps into the animation and reads the picture. TearDown puts the shared
// settings back. The test also calls TearDown and SetUp itself, to get a new engine for each size.
class GoldPopupRender : public host::test::RenderFixture {
protected:
    void SetUp() override {
        // The asset root is shared by the whole process, so the old one is kept for TearDown to
        // restore.
        m_OldAssets = host::Paths::AssetRoot();
        host::Paths::SetAssetRoot(MERGEDIG_ASSETS_DIR);
        store = host::Preferences::InMemory();
        // Only a plain pointer is handed over and store keeps the ownership, so TearDown has to
        // clear it before store is replaced or destroyed.
        host::Preferences::SetCurrent(store.get());
    }
    void TearDown() override {
        // The preferences stay current until the engine's teardown and the framework's shutdown
        // have run, so code that reads or writes them on the way out still finds a store.
        RenderFixture::TearDown();
        GameFrame::GameFrameEntry::Shutdown();
        host::Preferences::SetCurrent(nullptr);
        host::Paths::SetAssetRoot(m_OldAssets);
    }
    // The world's camera framing (orthographic, looking down at 45 degrees) over a lit lawn.
    void Build(int width, int height) {
        Open(width, height);
        host::Camera* main =
            OrthoCamera(10.0f, glm::vec3(-6, 20, -20), glm::vec3(40, 20, 0), glm::vec4(0.45f, 0.7f, 0.9f, 1));
        main->gameObject()->SetTag("MainCamera");
        // This replaces the angles passed to OrthoCamera. From (-6, 20, -20) the origin is 20 down
        // and about 20.9 away along the ground, so the camera looks down at about 44 degrees.
        main->gameObject()->transform().LookAt(glm::vec3(0, 0, 0));
        host::GameObject* sun = engine->scene().CreateGameObject("Sun");
        sun->transform().SetLocalEulerAngles(glm::vec3(50, -30, 0));
        sun->AddComponent<host::Light>();
        Box("Lawn", glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60), glm::vec4(0.55f, 0.78f, 0.38f, 1));
        host::GameObject* root = engine->scene().CreateGameObject("GameFramework");
        root->CreateChild("Base")->AddComponent<GameFrame::BaseComponent>();
        root->CreateChild("Event")->AddComponent<GameFrame::EventComponent>();
        root->CreateChild("ObjectPool")->AddComponent<GameFrame::ObjectPoolComponent>();
        auto* tables = root->CreateChild("DataTable")->AddComponent<GameFrame::DataTableComponent>();
        entities = root->CreateChild("Entity")->AddComponent<GameFrame::EntityComponent>();
        engine->scene().CreateGameObject("Lauch")->AddComponent<Lauch>();
        engine->Step(1.0 / 60.0);  // the entry object fills its slots and makes the world-UI camera
        // The row and both groups must be in place before the canvas is shown, because the canvas
        // brings up a pop-up at once.
        GameFrame::EntitiesConfigInfo row;
        row.ID = 600;
        row.Name = "textGold";
        row.Prefab = "Prefabs/Feedback/GetGold.json";
        tables->CreateDataTable<GameFrame::EntitiesConfigInfo>()->AddDataRow(row);
        entities->AddEntityGroup<WorldCanvas>(1e9f, 1 << 30, 1e9f);
        entities->AddEntityGroup<GetGoldEntity>(10, 50, 600);
        host::GameObject* canvas = engine->scene().CreateGameObject("worldCanvas");
        entities->AddEntityAndShow<WorldCanvas>("worldCanvas", canvas);
    }

    std::unique_ptr<host::Preferences> store;
    GameFrame::EntityComponent* entities = nullptr;
    std::filesystem::path m_OldAssets;
};

TEST_F(GoldPopupRender, PopUpsReadAsWhiteOutlinedAmountsWithACoin) {
    for (glm::ivec2 size : {glm::ivec2(450, 800), glm::ivec2(750, 1334)}) {
        SCOPED_TRACE(size.x);
        Build(size.x, size.y);
        ASSERT_NE(Lauch::App()->WorldUICamera, nullptr);
        for (int i = 0; i < 40; ++i) engine->Step(1.0 / 60.0);  // the pop-up of nothing is gone
        DataLinks::Fire(nullptr, ShowUIGetGoldEventArg::Create(glm::vec3(-2, 0.5f, 0), 25));
        DataLinks::Fire(nullptr, ShowUIGetGoldEventArg::Create(glm::vec3(2, 0.5f, 1), 1530));
        DataLinks::Fire(nullptr, ShowUIGetGoldEventArg::Create(glm::vec3(0, 0.5f, -3), 4.2e6));
        // Twelve steps are 0.2 s, the length of the scale-in, so the amounts are measured at full
        // size.
        for (int i = 0; i < 12; ++i) engine->Step(1.0 / 60.0);  // grown, just starting to rise
        const host::Image shot = Frame();
        SaveArtefact(shot, "gold-popups-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
        // White text, its dark outline and the gold coin are all on screen.
        int white = 0, dark = 0, gold = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const glm::u8vec4 p = shot.At(x, y);
                // The base colours of the scene fall into none of the three counts: the lawn is
                // about (140, 199, 97) and the camera's background about (115, 179, 230), too
                // little red for white or gold and too much for dark.
                if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
                if (p.r < 70 && p.g < 60 && p.b < 50) ++dark;
                if (p.r > 200 && p.g > 140 && p.g < 215 && p.b < 90) ++gold;
            }
        // The limits are set for a width of 450 and grow with the area. At 750 the factor is about
        // 2.78, so more than 833 white pixels are needed instead of 300.
        const float area = (size.x / 450.0f) * (size.x / 450.0f);
        EXPECT_GT(white, 300 * area);
        EXPECT_GT(dark, 300 * area);
        EXPECT_GT(gold, 100 * area);
        // Leaves the fixture as the next Build expects it. After the last size SetUp has run
        // without a Build, and the TearDown that gtest calls itself pairs with it.
        TearDown();
        SetUp();
    }
}

}  // namespace
