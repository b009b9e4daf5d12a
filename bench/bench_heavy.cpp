// bench_heavy: the heaviest moment of play, the whole game as it runs.
//
// The shipped boot scene from a save with the full crowd, played to the
// battle, then pushed to its worst: sixteen characters digging (bricks that
// outlast the run, the world held), 700 thrown pieces of material in flight
// onto the building, the first building finished so ten visitors walk, and
// every overlay open at once — the main window, the coin window, a flying
// bonus crossing the screen, gold icons flying on the effect screen, gold
// pop-ups over the pit and a toast (the flights and the toast started again
// whenever they end, so every measured frame has them).
//
// BM_HeavyLogic: one engine step with no window (logic only; run it on one
//   core: taskset -c N). Target ≤ 170 µs.
// BM_HeavyFrame/W: the same step drawn in a W × (450: 800, 750: 1334) window
//   by Mesa's software rasteriser, glFinish included. Targets ≥ 120 fps at
//   450 × 800 and ≥ 60 fps at 750 × 1334 on two cores:
//     LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen taskset -c A,B bench_heavy
// Counters: "fps" (wall), "cpu_all_ms" (CPU time of every thread a frame),
// "rss_mb" (resident memory at the end), and what the frame held.
// MERGEDIG_HEAVY_SHOT=FILE writes the last drawn frame of the first drawn
// benchmark as a PNG, to look at. MERGEDIG_HEAVY_OFF=shadow,proj,edge,half,ui,
// particles,pieces switches parts of the drawing off (the shadow texture's
// camera, the projectors, the edge pass, the world at half scale, the
// canvases, the particle systems, the thrown pieces) to see what each costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "app/HostServices.h"
#include "app/procedures/Procedures.h"
#include "framework/components/EventComponent.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/data/ToastRequest.h"
#include "game/data/compound/BrickInfo.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/FlyGold.h"
#include "game/data/compound/WorldInfo.h"
#include "game/ui/ShowFlyGoodEffectEventArg.h"
#include "game/world/BuildEntityChildView.h"
#include "game/world/CharacterEntity.h"
#include "game/world/GetGoldEntity.h"
#include "game/world/HumanEntity.h"
#include "game/world/MaterialData.h"
#include "game/world/MaterialEntity.h"
#include "game/world/WorldEntity.h"
#include "host/anim/ParticleSystem.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Platform.h"
#include "host/core/Random.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"
#include "host/render/GL.h"
#include "host/render/Image.h"
#include "host/render/Projection.h"
#include "host/render/RenderHost.h"
#include "host/render/Renderer.h"
#include "host/render/UiRenderer.h"
#include "host/store/Preferences.h"
#include "host/ui/Canvas.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// Frames of the set-up (the boot, the crowd gathering): coarse, so a drawn set-up does not take minutes.
constexpr double kSetupDt = 0.1;
constexpr int kCharacters = 16, kPieces = 700, kVisitors = 10;

double ProcessSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::filesystem::path AssetRoot() {
    if (const char* env = std::getenv("MERGEDIG_ASSETS")) return env;
    return MERGEDIG_ASSETS_DIR;
}

class HeavyGame {
public:
    // width 0: no window (logic only).
    explicit HeavyGame(int width) : m_width(width), m_height(width == 450 ? 800 : 1334) {}
    ~HeavyGame() {
        if (m_engine) {
            m_engine->Quit();
            m_engine->scene().Clear();
        }
        m_video.reset();
        m_engine.reset();
        GameFrame::GameFrameEntry::Shutdown();
        GameFrame::ReferencePool::SetEnableStrictCheck(false);
        host::Preferences::SetCurrent(nullptr);
        host::Clock::Set(nullptr);
        host::Input::Reset();
        std::error_code ec;
        if (!m_scratch.empty()) std::filesystem::remove_all(m_scratch, ec);
    }

    bool Boot(std::string& error) {
        host::Log::DefaultSink()->minLevel = host::LogLevel::Error;
        std::string tmpl = (std::filesystem::temp_directory_path() / "mergedig-heavy-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            error = "no scratch folder";
            return false;
        }
        m_scratch = tmpl;
        host::Paths::SetData({m_scratch, m_scratch, m_scratch});
        host::Paths::SetAssetRoot(AssetRoot());
        host::Random::Seed(7);
        host::Time::Reset();
        host::Clock::Set(std::make_shared<host::FakeClock>());
        // The full crowd: two items of each level 1 to 8 (sixteen characters, no merge thins them out),
        // the first building finished so visitors walk, gold to spend.
        const std::string world = "<Root>.World1.";
        m_store->SetInt(world + "BuildLevel", 9);
        for (int level = 1; level <= 8; ++level) m_store->SetInt(world + "Item_" + std::to_string(level), 2);
        m_store->SetInt(world + "MaxCompoundItemID", 8);
        m_store->SetInt(world + "BuildIndex_0", 500);
        host::Preferences::SetCurrent(m_store.get());

        m_engine = std::make_unique<host::Engine>();
        if (m_width > 0) {
            host::RenderOptions o;
            o.window.width = m_width;
            o.window.height = m_height;
            o.window.vsync = false;
            m_video = host::RenderHost::Create(*m_engine, o, error);
            if (!m_video) return false;
        } else {
            host::Screen::SetSize(450, 800);
            host::InstallTextMeasurer();
        }
        host::Input::Reset();
        m_engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
        InstallHostServices(*m_engine, true);
        host::AssetLoader loader(host::Paths::AssetRoot());
        host::SceneLoad scene = loader.LoadScene("Scenes/Main.json", m_engine->scene());
        if (!scene.ok()) {
            error = scene.errors.empty() ? "the boot scene does not load" : scene.errors.front();
            return false;
        }
        for (int i = 0; i < 600 && !InBattle(); ++i) m_engine->Step(kSetupDt);
        if (!InBattle()) {
            error = "play never began";
            return false;
        }
        if (GameFrame::UIComponent* ui = Lauch::UI()) ui->CloseUIForm("Win_OfflineWindow");
        Steps(2.0);
        return MakeHeavy(error);
    }

    void Step() {
        m_engine->Step(kDt);
        ++m_frame;
        KeepOverlaysGoing();
    }
    void Steps(double seconds) {
        for (double t = 0; t < seconds; t += kSetupDt) m_engine->Step(kSetupDt);
    }
    host::RenderHost* video() const { return m_video.get(); }

    int32_t Characters() const { return Count<CharacterEntity>(); }
    int32_t Visitors() const { return Count<HumanEntity>(); }
    int32_t Pieces() const { return Count<MaterialEntity>(); }
    int32_t GoldPopups() const { return Count<GetGoldEntity>(); }
    int32_t OpenForms() const {
        GameFrame::UIComponent* ui = Lauch::UI();
        int32_t n = 0;
        for (const char* form : kOverlays) n += ui && ui->GetUIForm(form) ? 1 : 0;
        return n;
    }
    static constexpr const char* kOverlays[] = {"Win_MainWindow", "Win_CoinWindow", "UIFlyGoldGif",
                                                "UIEffect", "UIMessage"};

private:
    static bool InBattle() {
        GameFrame::ProcedureComponent* p = Lauch::Procedure();
        return p && p->CurrentProcedure() && dynamic_cast<ProcedureBattle*>(p->CurrentProcedure());
    }
    template <class T>
    static int32_t Count() {
        GameFrame::EntityComponent* entities = Lauch::Entity();
        return entities ? static_cast<int32_t>(entities->GetEntities<T>().size()) : 0;
    }

    bool MakeHeavy(std::string& error) {
        WorldEntity* world = WorldEntity::Current();
        GameFrame::EntityComponent* entities = Lauch::Entity();
        Compound::DataWorld* data = Lauch::World();
        if (!world || !entities || !data || !data->WorldInfo) {
            error = "no current world";
            return false;
        }
        // Bricks that outlast the run, so every digger keeps striking.
        for (int i = 0; i < 64; ++i)
            if (Compound::BrickInfo* brick = data->WorldInfo->GetBrickInfo(i)) brick->LeftHp->SetValue(1e9f);
        // The player holds the world: every character goes down and digs.
        world->m_IsTouch = true;
        while (Characters() < kCharacters) {
            if (!world->CreateCharacterInfo(1 + Characters() % 8, CharacterState::Idle,
                                            CharacterState::GoInit)) {
                error = "a character could not be made";
                return false;
            }
        }
        // Visitors come one a second while a building stands; the diggers reach their bricks meanwhile.
        for (int i = 0; i < 300 && Visitors() < kVisitors; ++i) m_engine->Step(kSetupDt);
        Steps(3.0);
        m_target = world->GetCurrentBuildEntityChildView()
                       ? world->GetCurrentBuildEntityChildView()->GetLookPos()
                       : glm::vec3(0.0f);
        for (int i = 0; i < kPieces; ++i) {
            auto* piece = entities->ShowEntityFormConfig<MaterialEntity>(
                "Material", MaterialData::Create(nullptr, nullptr, glm::vec3(0.0f),
                                                 glm::vec3(0.1f * static_cast<float>(i % 40) - 2.0f, 0,
                                                           0.1f * static_cast<float>(i / 40)),
                                                 glm::vec3(0.0f), 1.0));
            if (!piece) {
                error = "no Material row or prefab in the entity table";
                return false;
            }
            piece->MoveBuildPos(m_target, 1e6f, nullptr);
        }
        GameFrame::UIComponent* ui = Lauch::UI();
        if (ui && !ui->GetUIForm("Win_CoinWindow")) ui->OpenUIForm("Win_CoinWindow", nullptr, false);
        if (DataFlyGold* fly = Lauch::FlyGold()) fly->GM_AddFlyGold(RewardType::SpeedBuff);
        KeepOverlaysGoing(true);
        Steps(1.0);
        return true;
    }

    // The toast and the flights of gold icons end after a second or two: start them again.
    void KeepOverlaysGoing(bool now = false) {
        if (!now && m_frame % 30 != 0) return;
        GameFrame::UIComponent* ui = Lauch::UI();
        if (now || (ui && !ui->GetUIForm("UIMessage"))) ToastRequest::ShowToast("Please Wait,AD not ready");
        if (GameFrame::EventComponent* events = Lauch::Event()) {
            const float w = static_cast<float>(host::Screen::width()),
                        h = static_cast<float>(host::Screen::height());
            events->Fire(nullptr, ShowFlyGoodEffectEventArg::Create(GoodType::Gold, {w * 0.5f, h * 0.4f},
                                                                    {w * 0.15f, h * 0.95f}, 10));
        }
        // A flying bonus that was discarded (its flight ended) gives way to a new one.
        if (DataFlyGold* fly = Lauch::FlyGold())
            if (FlyGoldWorldInfo* info = fly->CurrentFlyGoldWorldInfo();
                info && info->FlyRewardList().empty())
                fly->GM_AddFlyGold(RewardType::SpeedBuff);
    }

    int m_width, m_height;
    std::filesystem::path m_scratch;
    std::unique_ptr<host::Preferences> m_store = host::Preferences::InMemory();
    std::unique_ptr<host::Engine> m_engine;
    std::unique_ptr<host::RenderHost> m_video;
    glm::vec3 m_target{0.0f};
    int64_t m_frame = 0;
};

void Describe(benchmark::State& state, const HeavyGame& game) {
    state.counters["characters"] = game.Characters();
    state.counters["visitors"] = game.Visitors();
    state.counters["pieces"] = game.Pieces();
    state.counters["gold_popups"] = game.GoldPopups();
    state.counters["overlays_open"] = game.OpenForms();
    state.counters["rss_mb"] = static_cast<double>(host::ResidentMemoryBytes()) / (1024.0 * 1024.0);
}

// MERGEDIG_HEAVY_OFF: parts of the drawn frame switched off, to see what each costs.
void Switch(const std::string& off, HeavyGame& game) {
    host::Scene& scene = host::Engine::Current()->scene();
    if (off.find("shadow") != std::string::npos)
        for (host::Camera* c : host::Camera::All())
            if (c->targetTexture) c->enabled = false;
    if (off.find("proj") != std::string::npos)
        for (host::Projector* p : host::Projector::All()) p->enabled = false;
    if (off.find("edge") != std::string::npos) game.video()->renderer().SetPostAntiAliasing(false);
    if (off.find("half") != std::string::npos) game.video()->renderer().SetWorldScale(0.5f);
    if (off.find("ui") != std::string::npos) {
        auto cs = scene.FindObjectsOfType<host::ui::Canvas>();
        for (auto* c : cs) c->gameObject()->SetActive(false);
    }
    if (off.find("particles") != std::string::npos) {
        auto ps = scene.FindObjectsOfType<host::ParticleSystem>();
        for (auto* p : ps) p->gameObject()->SetActive(false);
    }
    if (off.find("pieces") != std::string::npos)
        for (MaterialEntity* m : Lauch::Entity()->GetEntities<MaterialEntity>())
            m->gameObject()->SetActive(false);
}

void BM_HeavyLogic(benchmark::State& state) {
    HeavyGame game(0);
    std::string error;
    if (!game.Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) game.Step();
    for (auto _ : state) game.Step();
    Describe(state, game);
}
BENCHMARK(BM_HeavyLogic)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_HeavyFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    HeavyGame game(width);
    std::string error;
    if (!game.Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (const char* off = std::getenv("MERGEDIG_HEAVY_OFF")) Switch(off, game);
    for (int i = 0; i < 30; ++i) {
        game.Step();
        glFinish();
    }
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessSeconds();
    for (auto _ : state) {
        game.Step();
        glFinish();
    }
    const double n = static_cast<double>(state.iterations());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
    state.counters["fps"] = 1.0 / wall;
    state.counters["cpu_all_ms"] = (ProcessSeconds() - c0) * 1e3 / n;
    const auto& st = game.video()->renderer().stats();
    state.counters["world_draws"] = st.drawCalls;
    state.counters["ui_draws"] = st.uiDrawCalls;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    Describe(state, game);
    static bool shot = false;
    if (const char* file = std::getenv("MERGEDIG_HEAVY_SHOT"); file && !shot) {
        shot = true;
        host::Image image;
        game.video()->onDrawn = [&] { image = game.video()->CaptureGameView(); };
        game.Step();
        game.video()->onDrawn = nullptr;
        std::string why;
        if (image.empty() || !host::WritePng(file, image, why))
            state.SkipWithError(("no shot: " + why).c_str());
    }
}
BENCHMARK(BM_HeavyFrame)->Arg(450)->Arg(750)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
