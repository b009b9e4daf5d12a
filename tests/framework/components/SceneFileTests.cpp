/*
 * Loads scene JSON holding framework components and checks that their fields arrive, or that a bad
 * field is reported and leaves nothing behind. The fixture supplies a running engine, and the JSON
 * objects are loaded into its live scene next to the fixture's own object. The good scene is then
 * stepped once and its components are fetched through GameEntry, while the bad ones are judged by
 * the error text of the load.
 */
#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/components/BaseComponent.h"
#include "framework/components/DataComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/ReferencePoolComponent.h"
#include "framework/components/SettingComponent.h"
#include "host/assets/Prefab.h"

using namespace GameFrame;

namespace {
class SceneFileTest : public frameworktest::FrameworkFixture {
protected:
    // Wraps the given objects in a minimal scene, so a test writes just the object list. The text
    // is parsed from memory, and the file name is the label that turns up in errors.
    host::SceneLoad Load(const std::string& objects) {
        host::AssetLoader loader(MERGEDIG_ASSETS_DIR);
        return loader.LoadSceneText(R"({"name": "Test", "objects": [)" + objects + "]}", "Scenes/Test.json",
                                    engine->scene());
    }
};
}  // namespace

TEST_F(SceneFileTest, TheFrameworkComponentsLoadWithTheirSettings) {
    host::SceneLoad load = Load(R"(
      {"name": "GameEntry", "children": [
        {"name": "Base", "components": [{"type": "GameFrame.BaseComponent", "m_FrameRate": 30, "m_GameSpeed": 2,
                                         "m_NeverSleep": false, "m_EditorLanguage": "English"}]},
        {"name": "Event", "components": [{"type": "GameFrame.EventComponent"}]},
        {"name": "Setting", "components": [{"type": "GameFrame.SettingComponent"}]},
        {"name": "ReferencePool", "components": [{"type": "GameFrame.ReferencePoolComponent",
                                                  "m_EnableStrictCheck": "AlwaysEnable"}]},
        {"name": "Data", "components": [{"type": "GameFrame.DataComponent",
                                         "dataItems": [{"enable": false, "dataTypeName": "DataBuff"}]}]},
        {"name": "DataNode", "components": [{"type": "GameFrame.DataNodeComponent"}]},
        {"name": "DataTable", "components": [{"type": "GameFrame.DataTableComponent"}]}]})");
    ASSERT_TRUE(load.ok()) << load.AllErrors();
    Step();
    auto* base = GameEntry::GetComponent<BaseComponent>();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->FrameRate(), 30);
    // The rate has to reach the engine as well as the component's own field, since the field alone
    // would not change how fast frames run.
    EXPECT_EQ(engine->targetFrameRate, 30);
    EXPECT_EQ(base->GameSpeed(), 2.0f);
    EXPECT_FALSE(base->NeverSleep());
    EXPECT_EQ(base->EditorLanguage(), Language::English);
    // The "AlwaysEnable" in the JSON ends up in a static switch of ReferencePool, not just in the
    // component that carries the field.
    EXPECT_TRUE(ReferencePool::EnableStrictCheck());
    auto* data = GameEntry::GetComponent<DataComponent>();
    ASSERT_EQ(data->dataItems.size(), 1u);
    EXPECT_FALSE(data->dataItems[0].enable);
    EXPECT_EQ(data->dataItems[0].dataTypeName, "DataBuff");
    EXPECT_NE(GameEntry::GetComponent<EventComponent>(), nullptr);
    EXPECT_NE(GameEntry::GetComponent<SettingComponent>(), nullptr);
}

TEST_F(SceneFileTest, BadSettingsAreReportedWithFileAndPath) {
    struct Case {
        std::string objects;
        std::string message;
    };
    // The cases cover a wrong enum name, an object where a list is expected, and a list item with
    // "enable" but no "dataTypeName". The messages are fragments, matched anywhere in the error,
    // so the long list of language names need not be repeated here.
    const Case cases[] = {
        {R"({"name": "B", "components": [{"type": "GameFrame.BaseComponent", "m_EditorLanguage": "Klingon"}]})",
         "m_EditorLanguage: unknown value \"Klingon\" (one of: "},
        {R"({"name": "D", "components": [{"type": "GameFrame.DataComponent", "dataItems": {"x": 1}}]})",
         "dataItems"},
        {R"({"name": "D", "components": [{"type": "GameFrame.DataComponent", "dataItems": [{"enable": true}]}]})",
         "dataItems: item 0: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        host::SceneLoad load = Load(c.objects);
        ASSERT_FALSE(load.ok());
        EXPECT_NE(load.error().find("Scenes/Test.json"), std::string::npos) << load.error();
        EXPECT_NE(load.error().find(c.message), std::string::npos) << load.error();
    }
    // All the failed loads went into this same scene, so one check after the loop covers each of
    // them.
    EXPECT_TRUE(engine->scene().roots().size() == 1);  // only the fixture's object: nothing half-built
}
