// Shutting the framework down: data modules, entities and forms read their
// nodes and write their settings as they go, so the data-node tree and the
// settings outlive every other module.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ScratchDir.h"
#include "framework/components/ComponentFixture.h"
#include "framework/components/DataComponent.h"
#include "framework/components/DataNodeComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/SettingComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/DataManager.h"
#include "framework/core/DataNodeManager.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/SettingManager.h"
#include "host/core/Screen.h"

namespace fwtest {

using namespace GameFrame;

namespace {
std::vector<std::string> g_reads;

// What a reader finds of its node, and whether its setting could be written,
// through the core modules (the components have left the registry by now).
void ReadAtShutdown(const std::string& who) {
    std::string seen = who + ":";
    DataNode* node = GameFrameEntry::GetModule<IDataNodeManager>()->GetNode(who);
    seen += node ? node->FullName() : "no node";
    try {
        GameFrameEntry::GetModule<ISettingManager>()->SetString(who, "saved");
        seen += ",saved";
    } catch (const std::exception& e) {
        seen += std::string(",") + e.what();
    }
    g_reads.push_back(seen);
}
}  // namespace

class NodeReadingData final : public Data {
public:
    void Init() override { GameEntry::GetComponent<DataNodeComponent>()->GetOrAddNode("Data"); }
    void Load() override { SetIsLoaded(true); }
    void Shutdown() override { ReadAtShutdown("Data"); }
};
class NodeReadingEntity final : public EntityLogic {
public:
    void OnHide(bool isShutdown, void*) override {
        if (isShutdown) ReadAtShutdown("Entity");
    }
};
class NodeReadingForm final : public UIFormLogic {
public:
    void OnClose() override { ReadAtShutdown("Form"); }
};
GAMEFRAME_REGISTER_TYPE(NodeReadingForm, "fwtest.NodeReadingForm", UIFormLogic);

class ShutdownOrderTest : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        g_reads.clear();
        host::Screen::SetSize(450, 800);
        // In the order of the game's scene: the tree and the settings are asked for first.
        nodes = Add<DataNodeComponent>("DataNode");
        settings = Add<SettingComponent>("Setting");
        tables = Add<DataTableComponent>("DataTable");
        Add<DataComponent>("Data");
        entities = Add<EntityComponent>("Entity");
        ui = Add<UIComponent>("UI");
        Step();
    }
    void TearDown() override {
        ComponentFixture::TearDown();
        g_reads.clear();
    }
    DataNodeComponent* nodes = nullptr;
    SettingComponent* settings = nullptr;
    DataTableComponent* tables = nullptr;
    EntityComponent* entities = nullptr;
    UIComponent* ui = nullptr;
    testing_support::ScratchDir scratch;
};

TEST_F(ShutdownOrderTest, ModulesEntitiesAndFormsFindTheirNodesAndSettingsWhileTheFrameworkShutsDown) {
    auto* data = GameFrameEntry::GetModule<IDataManager>();
    data->AddData(std::make_unique<NodeReadingData>(), 0);
    data->InitAllData();
    data->LoadAllData();
    nodes->GetOrAddNode("Entity");
    nodes->GetOrAddNode("Form");

    entities->AddEntityGroup<NodeReadingEntity>(kPoolNever, kPoolNoLimit, kPoolNever);
    ASSERT_NE(entities->ShowEntity<NodeReadingEntity>("probe", Template("Probe")), nullptr);

    host::Paths::SetAssetRoot(scratch.path());
    scratch.Write("UI/Probe.json", R"({"name": "Form", "layer": "UI", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "GameFrame.WindowInfo", "openAnimType": "None", "closeAnimType": "None"}]})");
    auto* table = tables->CreateDataTable<UIFormConfigInfo>();
    UIFormConfigInfo row;
    row.ID = 1;
    row.FormName = Type::Of<NodeReadingForm>()->FullName();
    row.PrefabPath = "UI/Probe.json";
    table->AddDataRow(row);
    ASSERT_NE(ui->OpenUIForm<NodeReadingForm>(), nullptr);
    Step();

    GameEntry::Shutdown(ShutdownType::None);
    Step();  // the base object goes at the end of the frame, and the core with it
    ASSERT_EQ(GameFrameEntry::ModuleCount(), 0);

    std::vector<std::string> sorted = g_reads;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Data:<Root>.Data,saved", "Entity:<Root>.Entity,saved",
                                                "Form:<Root>.Form,saved"}));
    EXPECT_EQ(store->GetString("Form", ""), "saved");
}

}  // namespace fwtest
