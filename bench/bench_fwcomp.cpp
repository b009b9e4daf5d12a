// bench_fwcomp: the framework components' hot paths: showing and hiding a
// pooled entity, opening and closing a pooled form, and the entity manager's
// tick over 1,000 shown entities.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "framework/components/BaseComponent.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/EventComponent.h"
#include "framework/components/ObjectPoolComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameEntry.h"
#include "host/assets/Paths.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Screen.h"
#include "host/store/Preferences.h"

namespace {

using namespace GameFrame;

// The update does nothing but bump a counter, so the tick benchmark measures the manager's walk
// over its entities and not game logic.
class BenchEntity : public EntityLogic {
public:
    int ticks = 0;
    void OnUpdate(float, float) override { ++ticks; }
};

// Empty logic: the type matters for its full name, which the table row below uses to tie the form
// to its layout.
class BenchForm : public UIFormLogic {};

// The framework's components in a headless engine, with a form layout in a scratch folder.
struct Rig {
    // Declared before the engine, so the store that is installed as the current one outlives the
    // engine that may still read it.
    std::unique_ptr<host::Preferences> store = host::Preferences::InMemory();
    std::unique_ptr<host::Engine> engine;
    std::filesystem::path assets;
    EntityComponent* entities = nullptr;
    UIComponent* ui = nullptr;
    host::GameObject* templ = nullptr;

    Rig() {
        host::Log::ClearSinks();
        host::Preferences::SetCurrent(store.get());
        host::Screen::SetSize(450, 800);
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer.
        std::string dir = (std::filesystem::temp_directory_path() / "mergedig-bench-XXXXXX").string();
        if (mkdtemp(dir.data())) assets = dir;
        std::filesystem::create_directories(assets / "UI");
        // The stream is a temporary: it closes at the end of this statement, so the layout is on
        // disk before the UI component can ask for it.
        std::ofstream(assets / "UI/Bench.json") << R"({"name": "Bench", "layer": "UI", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                {"type": "GameFrame.WindowInfo", "mBlockCtrl": true, "windowType": "Modal"}],
              "children": [{"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
                {"type": "Image"}]}]})";
        host::Paths::SetAssetRoot(assets);
        engine = std::make_unique<host::Engine>();
        host::GameObject* root = engine->scene().CreateGameObject("GameFramework");
        root->CreateChild("Base")->AddComponent<BaseComponent>();
        root->CreateChild("Event")->AddComponent<EventComponent>();
        root->CreateChild("ObjectPool")->AddComponent<ObjectPoolComponent>();
        auto* tables = root->CreateChild("DataTable")->AddComponent<DataTableComponent>();
        entities = root->CreateChild("Entity")->AddComponent<EntityComponent>();
        ui = root->CreateChild("UI")->AddComponent<UIComponent>();
        host::GameObject* templates = engine->scene().CreateGameObject("Templates");
        // The template hangs under a switched-off parent, which keeps it out of the running scene
        // while its own active flag stays untouched.
        templates->SetActive(false);
        templ = templates->CreateChild("Brick");
        templ->CreateChild("Body");
        // One engine step runs with the components in place before the table, the form row and the
        // entity group are set up.
        engine->Step(1.0 / 60);
        UIFormConfigInfo row;
        row.ID = 1;
        // OpenUIForm<BenchForm>() names only the type, so this must be that type's full name; the
        // path is relative to the asset root set above.
        row.FormName = Type::Of<BenchForm>()->FullName();
        row.PrefabPath = "UI/Bench.json";
        tables->CreateDataTable<UIFormConfigInfo>()->AddDataRow(row);
        // No expiry and no capacity limit: a hidden instance stays for the next show, and the tick
        // benchmark can hold 1,000 at once.
        entities->AddEntityGroup<BenchEntity>(kPoolNever, kPoolNoLimit, kPoolNever);
    }
    // The engine goes first, while the framework and the store it uses still exist. The current
    // store is unset before the member is freed, and the error_code overload keeps a failed delete
    // from throwing out of a destructor.
    ~Rig() {
        engine.reset();
        GameFrameEntry::Shutdown();
        host::Preferences::SetCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }
    // Casts the manager to its module side so a benchmark can call Update directly, without paying
    // for a whole engine step.
    GameFrameModule* EntityModule() { return dynamic_cast<GameFrameModule*>(entities->Manager()); }
    GameFrameModule* UIModule() { return dynamic_cast<GameFrameModule*>(ui->Manager()); }
};

// Show a pooled instance, hide it, and the tick that returns it to its pool.
void BM_ShowHidePooledEntity(benchmark::State& state) {
    Rig rig;
    GameFrameModule* manager = rig.EntityModule();
    // The first show has to build an instance; doing it here keeps that cost out of the timed
    // loop.
    rig.entities->HideEntity(rig.entities->ShowEntity<BenchEntity>("brick", rig.templ));
    manager->Update(0, 0);  // the first instance is in the pool now
    for (auto _ : state) {
        BenchEntity* e = rig.entities->ShowEntity<BenchEntity>("brick", rig.templ);
        rig.entities->HideEntity(e);
        // Without this tick the hidden instance would not be back in the pool, and the next show
        // would have to build another. Zero time passes, so nothing ages.
        manager->Update(0, 0);
    }
}
BENCHMARK(BM_ShowHidePooledEntity);

// Open a pooled form (a blocking one, so the group's background moves too), close it, recycle it.
void BM_OpenClosePooledForm(benchmark::State& state) {
    Rig rig;
    GameFrameModule* manager = rig.UIModule();
    // The first open reads the layout and builds the form, so one full cycle runs before timing
    // starts.
    rig.ui->OpenUIForm<BenchForm>();
    rig.ui->CloseUIForm<BenchForm>();
    manager->Update(0, 0);
    for (auto _ : state) {
        rig.ui->OpenUIForm<BenchForm>();
        rig.ui->CloseUIForm<BenchForm>();
        manager->Update(0, 0);
    }
}
BENCHMARK(BM_OpenClosePooledForm);

// The entity manager's tick with 1,000 shown entities.
void BM_EntityManagerTick(benchmark::State& state) {
    Rig rig;
    GameFrameModule* manager = rig.EntityModule();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) rig.entities->ShowEntity<BenchEntity>("brick", rig.templ);
    for (auto _ : state) manager->Update(1.0f / 60, 1.0f / 60);
    // Rate and invert together give seconds divided by iterations times n: 1,000 ticks of 1,000
    // entities in 0.02 s show as 20 ns.
    state.counters["per_entity"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EntityManagerTick)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
