// Screens: the game's forms over the world, in both languages.
#include "Screens.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HostServices.h"
#include "app/procedures/Procedures.h"
#include "framework/components/EventComponent.h"
#include "framework/components/localization/DeviceLanguage.h"
#include "framework/components/procedure/ProcedureComponent.h"
#include "framework/components/procedure/ProcedureEvents.h"
#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/FlyGold.h"
#include "game/data/compound/WorldInfo.h"
#include "game/world/WorldEntity.h"
#include "host/assets/Paths.h"
#include "host/assets/Prefab.h"
#include "host/core/Clock.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/input/Keys.h"
#include "host/render/Image.h"
#include "host/render/RenderHost.h"
#include "host/store/Preferences.h"

namespace fs = std::filesystem;

namespace {

// Game time passes in fixed thirtieths of a second, whatever the real frame rate, so the waits
// below count frames and not wall time.
constexpr double kDt = 1.0 / 30.0;

// A picture kept in memory after its PNG is written, so that the sheet of a language can be put
// together at the end.
struct Shot {
    std::string name;
    host::Image image;
};

// One language's run of the game, from start to shutdown. The order is Boot, then ShootAll if Boot
// returned true, then Finish in either case; problems and shots are read after that. The drawing
// callback holds this object's address, so the object must stay where it is while m_video lives.
class ScreenRun {
public:
    ScreenRun(fs::path out, std::string lang, std::string only, ScreenSize size)
        : m_out(std::move(out)), m_lang(std::move(lang)), m_only(std::move(only)), m_size(size) {}

    int problems = 0;
    std::vector<Shot> shots;

    // Builds the engine, renderer and host services, loads the main scene and steps it until the
    // battle procedure is current. A false return can leave a half-built run behind, which Finish
    // clears up.
    bool Boot() {
        m_engine = std::make_unique<host::Engine>();
        host::RenderOptions o;
        o.window.width = m_size.width;
        o.window.height = m_size.height;
        o.window.vsync = false;
        std::string error;
        m_video = host::RenderHost::Create(*m_engine, o, error);
        if (!m_video) {
            std::cerr << error << "\n";
            return false;
        }
        // Runs when a frame has been drawn, inside Step. The picture is read back just for a frame
        // that Take asked for, and clearing the flag makes one request give one picture.
        m_video->onDrawn = [this] {
            if (m_capture) m_captured = m_video->CaptureGameView();
            m_capture = false;
        };
        host::Input::Reset();
        m_engine->AddPhaseHook(host::FramePhase::Input, [] { host::Input::BeginFrame(); });
        InstallHostServices(*m_engine, true);
        host::AssetLoader loader(host::Paths::AssetRoot());
        host::SceneLoad scene = loader.LoadScene("Scenes/Main.json", m_engine->scene());
        if (!scene.ok()) {
            for (auto& e : scene.errors) std::cerr << e << "\n";
            return false;
        }
        // The limit is 1800 frames of 1/30 s, or 60 seconds of game time, so a scene that doesn't
        // reach play ends in an error instead of looping forever.
        for (int i = 0; i < 1800 && !InBattle(); ++i) Step();
        if (!InBattle()) {
            std::cerr << m_lang << ": play never began\n";
            return false;
        }
        // The saved game's gold, and a moment for the characters to come out.
        if (auto* world = Lauch::World(); world && world->WorldInfo && world->WorldInfo->GoldData)
            world->WorldInfo->GoldData->AddCount(12345.6);
        Steps(2.0);
        return true;
    }

    // Quits and clears the scene while the renderer and engine still exist, then drops the
    // renderer before the engine it was created on. The framework's own shutdown comes last. It
    // also works after a failed Boot, when m_video may be null.
    void Finish() {
        if (m_engine) {
            m_engine->Quit();
            m_engine->scene().Clear();
        }
        m_video.reset();
        m_engine.reset();
        GameFrame::GameFrameEntry::Shutdown();
    }

    // Play as it opened, then each form over it.
    void ShootAll() {
        GameFrame::UIComponent* ui = Lauch::UI();
        if (!ui) {
            ++problems;
            return;
        }
        ui->CloseUIForm("Win_OfflineWindow");  // the returning player's offer: shot on its own below
        Steps(0.5);
        Take("World");
        for (const std::string& form : Forms()) {
            // The filter is a plain substring test on the form's name in the table, not on the
            // shot's name: "NewFloor" matches both Win_NewFloorWindow and
            // Win_NewFloorGetMoreWindow. The World shot is taken before this loop, so no filter
            // drops it.
            if (!m_only.empty() && form.find(m_only) == std::string::npos) continue;
            if (form == "Win_NewWorldWindow") {
                // The preview belongs to its procedure, which also turns the camera to the next world.
                Change("ProcedureShowNext");
                Steps(1.5);
                Take(form);
                Change("ProcedureBattle");
                Steps(1.0);
                continue;
            }
            if (ui->GetUIForm(form)) continue;  // open during play: in the World shot
            if (form == "UIFlyReward") {
                // A tapped flying bonus, as the game opens it: gold, then a free character (its model).
                ShootFlyReward(ui, RewardType::TimeGold, form + "_Gold");
                ShootFlyReward(ui, RewardType::CompoundAdd, form + "_Character");
                continue;
            }
            if (form == "UIConfirmMessage") {
                // The question the game asks: Esc with no dialog open.
                host::Input::QueueKey(host::Key::Escape, true);
                Step();
                host::Input::QueueKey(host::Key::Escape, false);
                Steps(0.6);
                if (!ui->GetUIForm(form)) {
                    std::cerr << m_lang << ": Esc asked no question\n";
                    ++problems;
                    continue;
                }
                Take(form);
                ui->CloseUIForm(form);
                Steps(0.6);
                continue;
            }
            // The form gets a bare pointer, so what it points to must outlive the open form. That
            // is why the values are members and not locals here.
            void* parameter = Parameter(form);
            if (!ui->OpenUIForm(form, parameter, false)) {
                std::cerr << m_lang << ": " << form << " did not open\n";
                ++problems;
                continue;
            }
            Steps(0.6);
            Take(form);
            ui->CloseUIForm(form);
            Steps(0.6);
        }
    }

private:
    void ShootFlyReward(GameFrame::UIComponent* ui, RewardType kind, const std::string& name) {
        DataFlyGold* fly = Lauch::FlyGold();
        FlyGoldWorldInfo* world = fly ? fly->CurrentFlyGoldWorldInfo() : nullptr;
        if (!world) {
            std::cerr << m_lang << ": no flying bonuses in this world\n";
            ++problems;
            return;
        }
        fly->GM_AddFlyGold(kind);
        if (world->FlyRewardList().empty()) {
            std::cerr << m_lang << ": " << name << ": no flying bonus of that kind\n";
            ++problems;
            return;
        }
        // back() needs a list with something in it, which the check above makes sure of.
        FlyGoldDatInfo* offer = world->FlyRewardList().back();
        ui->OpenUIForm("UIFlyReward", offer, false);
        fly->ChangeFlyGoldInfoState(offer, FlyState::Show);
        Steps(0.6);
        Take(name);
        ui->CloseUIForm("UIFlyReward");
        Steps(0.6);
    }
    // Boot polls this from the first frame, when the procedure component or its current procedure
    // may still be null; both count as not in battle.
    static bool InBattle() {
        GameFrame::ProcedureComponent* p = Lauch::Procedure();
        return p && p->CurrentProcedure() && dynamic_cast<ProcedureBattle*>(p->CurrentProcedure());
    }
    void Step() { m_engine->Step(kDt); }
    // Runs whole frames: 0.5 seconds is about 15 of them, and a wait above zero runs at least one.
    void Steps(double seconds) {
        for (double t = 0; t < seconds; t += kDt) Step();
    }
    // Finds the procedure's type by its name and asks for the change through an event. Without an
    // event component nothing happens.
    static void Change(const char* procedure) {
        if (GameFrame::EventComponent* events = Lauch::Event())
            events->FireNow(nullptr,
                            GameFrame::ChangeProcedureEventArg::Create(GameFrame::Type::Find(procedure)));
    }
    // The forms of the UI form table, in table order (the framework's sample left out).
    static std::vector<std::string> Forms() {
        std::vector<std::string> names;
        std::ifstream in(host::Paths::Asset("Config/UIFormConfig.json"));
        // Parsing with exceptions off turns a missing or broken file into a discarded document.
        // The list is then empty and ShootAll takes the World shot alone.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("tableList")) return names;
        for (const auto& row : doc["tableList"]) {
            const std::string name = row.value("FormName", "");
            // rfind with position 0 is a "starts with" test, so a name with "GameFrame." further
            // along would stay in.
            if (!name.empty() && name.rfind("GameFrame.", 0) != 0) names.push_back(name);
        }
        return names;
    }
    // What the game hands each form that takes a parameter.
    void* Parameter(const std::string& form) {
        if (form == "Win_NewFloorWindow") return &m_buildID;
        if (form == "Win_NewFloorGetMoreWindow") return &m_itemID;
        if (form == "Win_FlashTxtWindow") return WorldEntity::Current();
        if (form == "UIMessage") return &m_toast;
        return nullptr;
    }
    // Asks for a capture and steps one frame, in which the onDrawn callback fills m_captured. An
    // image still empty afterwards means that no frame was captured.
    void Take(const std::string& name) {
        m_capture = true;
        Step();
        if (m_captured.empty()) {
            std::cerr << m_lang << ": " << name << ": nothing was drawn\n";
            ++problems;
            return;
        }
        // With language "en", the World shot is Screens_en_World.png at the default size and
        // Screens_en_750_World.png with the suffix "_750".
        const fs::path file = m_out / ("Screens_" + m_lang + m_size.suffix + "_" + name + ".png");
        std::string error;
        if (!host::WritePng(file.string(), m_captured, error)) {
            std::cerr << file.string() << ": " << error << "\n";
            ++problems;
        }
        // A picture whose file couldn't be written is counted above but still goes on the sheet.
        shots.push_back({name, std::move(m_captured)});
        // Emptied so that the next Take can tell a new capture from this one.
        m_captured = {};
    }

    fs::path m_out;
    std::string m_lang, m_only;
    ScreenSize m_size;
    // Declared before m_video, so that plain destruction also drops the renderer first.
    std::unique_ptr<host::Engine> m_engine;
    std::unique_ptr<host::RenderHost> m_video;
    bool m_capture = false;
    host::Image m_captured;
    int32_t m_buildID = 1;
    int32_t m_itemID = 3;
    std::string m_toast = "Please Wait,AD not ready";
};

// A sheet of every shot at half size, four to a row, on dark grey.
host::Image Sheet(const std::vector<Shot>& shots, ScreenSize size) {
    constexpr int kColumns = 4, kGap = 8;
    // Windows wider than 600 are shrunk to a third instead of half: 450 x 800 gives cells of 225 x
    // 400, 750 x 1334 gives 250 x 444.
    const int kScale = size.width > 600 ? 3 : 2;
    const int w = size.width / kScale, h = size.height / kScale;
    // Rounds up, so a last row that isn't full still gets its space: 9 shots give (9 + 3) / 4 = 3
    // rows.
    const int rows = static_cast<int>((shots.size() + kColumns - 1) / kColumns);
    host::Image sheet;
    // Gaps run between the cells and along both edges, hence one more than the columns: 4 * 225 +
    // 5 * 8 = 940 pixels for the default window.
    sheet.width = kColumns * w + (kColumns + 1) * kGap;
    sheet.height = rows * h + (rows + 1) * kGap;
    sheet.channels = 3;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 3, 40);
    for (size_t i = 0; i < shots.size(); ++i) {
        const host::Image& s = shots[i].image;
        const int x0 = kGap + static_cast<int>(i % kColumns) * (w + kGap);
        const int y0 = kGap + static_cast<int>(i / kColumns) * (h + kGap);
        // Takes one source pixel out of every kScale each way, without blending. The second test
        // stops at the edge of a shot smaller than the window, leaving the grey there.
        for (int y = 0; y < h && y * kScale < s.height; ++y)
            for (int x = 0; x < w && x * kScale < s.width; ++x) {
                const glm::u8vec4 c = s.At(x * kScale, y * kScale);
                uint8_t* p = &sheet.pixels[(static_cast<size_t>(y0 + y) * sheet.width + x0 + x) * 3];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
    }
    return sheet;
}

// The small saved game every language starts from.
void SeedStore(host::Preferences& store) {
    store.SetInt("<Root>.World1.Item_1", 3);
    store.SetInt("<Root>.World1.Item_2", 2);
    store.SetInt("<Root>.World1.Item_3", 1);
    store.SetInt("<Root>.World1.MaxCompoundItemID", 3);
    store.SetInt("<Root>.World1.BuildIndex_0", 500);
    store.SetInt("<Root>.World1.BuildIndex_1", 300);
    // Two hours are 7200 seconds, taken back from the present in clock ticks, so the time away is
    // the same whenever the tool runs.
    const int64_t away = host::Clock::LocalNowTicks() - 2 * 3600 * host::TicksPerSecond;
    store.SetString("OfflineTime", std::to_string(away));
}

}  // namespace

// Sets up process-wide state (paths, language, random seed, clock, preferences) before each run,
// because the game reads it while booting. Returns the problems of all runs together, or 1 if the
// scratch folder can't be made.
int RenderScreens(const fs::path& assets, const fs::path& out, const std::string& only, ScreenSize size,
                  const std::string& onlyLanguage) {
    host::Paths::SetAssetRoot(assets);
    char scratch[] = "/tmp/mergedig-screens-XXXXXX";
    // mkdtemp writes the final name over the X's, so the template has to be a writable array.
    if (!mkdtemp(scratch)) {
        std::cerr << "cannot make a scratch folder\n";
        return 1;
    }
    const fs::path data = scratch;
    host::Paths::SetData({data, data, data});
    int problems = 0;
    const struct {
        const char* name;
        GameFrame::DeviceLanguage language;
    } languages[] = {{"en", GameFrame::DeviceLanguage::English},
                     {"zh", GameFrame::DeviceLanguage::ChineseSimplified}};
    for (const auto& lang : languages) {
        if (!onlyLanguage.empty() && onlyLanguage != lang.name) continue;
        const GameFrame::DeviceLanguage language = lang.language;
        // The lambda holds its own copy of the language, so it doesn't depend on the loop
        // variable.
        GameFrame::SetDeviceLanguageProvider([language] { return language; });
        // The same seed and a reset clock for each language, so both runs start from the same
        // state.
        host::Random::Seed(11);
        host::Time::Reset();
        auto store = host::Preferences::InMemory();
        SeedStore(*store);
        // The current store is a raw pointer to the one owned here. It must live until Finish is
        // done, and is unset below before the store goes away.
        host::Preferences::SetCurrent(store.get());
        ScreenRun run(out, lang.name, only, size);
        if (run.Boot())
            run.ShootAll();
        else
            ++run.problems;
        run.Finish();
        GameFrame::ReferencePool::SetEnableStrictCheck(false);
        host::Preferences::SetCurrent(nullptr);
        problems += run.problems;
        if (!run.shots.empty()) {
            std::string error;
            const fs::path file = out / ("Screens_" + std::string(lang.name) + size.suffix + ".png");
            if (!host::WritePng(file.string(), Sheet(run.shots, size), error)) {
                std::cerr << file.string() << ": " << error << "\n";
                ++problems;
            }
        }
    }
    GameFrame::SetDeviceLanguageProvider(nullptr);
    std::error_code ec;
    // With an error code passed in, a folder that can't be removed neither throws nor counts as a
    // problem.
    fs::remove_all(data, ec);
    return problems;
}
