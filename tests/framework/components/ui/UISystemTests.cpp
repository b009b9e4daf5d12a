// UI system: the groups and camera, opening from layouts, clicks end to end,
// the animations on unscaled time, closing once, blockers, pooling, failures.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <cmath>
#include <functional>

#include "framework/components/EventComponent.h"
#include "framework/components/curves/BuiltInCurve.h"
#include "framework/components/ui/SampleForm.h"
#include "framework/components/ui/UIButtonHooks.h"
#include "framework/components/ui/UIEvents.h"
#include "framework/components/ui/UIFixture.h"
#include "framework/core/GameFrameException.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/EventSystem.h"

namespace fwtest {

using namespace GameFrame;

// Takes forms through their life: a table row maps a logic type to a layout, OpenUIForm turns it
// into an instance in a window group, and closing plays an animation before the instance is hidden
// and pooled. The form classes count or break their own callbacks, so the tests can tell how often
// the UI called them. Time moves only through Step, which makes the state in the middle of an
// animation predictable. Tests that write layouts must switch to the scratch assets first, and a
// form needs its row before it is opened.
class PlainForm : public UIFormLogic {
public:
    int inits = 0, opens = 0, closes = 0, recycles = 0;
    void OnInit(void*) override { ++inits; }
    void OnOpen(void*) override { ++opens; }
    void OnClose() override { ++closes; }
    void OnRecycle() override { ++recycles; }
};
// Forms are looked up by type, and opening an open type again gives back the same instance. Having
// several forms open side by side therefore takes separate types; these two just inherit the
// counters.
class OtherForm : public PlainForm {};
class ThirdForm : public PlainForm {};
// Both callbacks throw, so one open shows that a failing OnInit neither stops OnOpen from being
// called nor costs the caller the form.
class BrokenForm : public UIFormLogic {
public:
    void OnInit(void*) override { throw std::runtime_error("no init"); }
    void OnOpen(void*) override { throw std::runtime_error("no open"); }
};
// AddForm writes the type's full name into the table row, and the pool counts instances under that
// same name, as in PooledCount("fwtest.PlainForm").
GAMEFRAME_REGISTER_TYPE(PlainForm, "fwtest.PlainForm", UIFormLogic);
GAMEFRAME_REGISTER_TYPE(OtherForm, "fwtest.OtherForm", PlainForm);
GAMEFRAME_REGISTER_TYPE(ThirdForm, "fwtest.ThirdForm", PlainForm);
GAMEFRAME_REGISTER_TYPE(BrokenForm, "fwtest.BrokenForm", UIFormLogic);

// Counts the close announcements.
struct CloseEvents {
    int count = 0;
    void On(void*, GameEventArgs&) { ++count; }
};

class UISystemTest : public UIFixture {};

TEST_F(UISystemTest, StartingMakesOneCanvasPerWindowTypeDrawnByTheUICamera) {
    ASSERT_TRUE(ui->IsReady());
    host::Camera* camera = UIComponent::UICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), "UICamera");
    EXPECT_EQ(camera->gameObject()->transform().localPosition(), glm::vec3(1000.0f));
    // Clearing depth alone keeps the colours already on screen, and depth 1 draws this camera
    // after those of lower depth, so the world stays visible behind the forms.
    EXPECT_EQ(camera->clearFlags, host::CameraClearFlags::Depth);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->farClipPlane, 300.0f);
    EXPECT_EQ(camera->depth, 1.0f);
    EXPECT_NE(host::ui::EventSystem::current(), nullptr);
    ASSERT_NE(ui->m_InstanceRoot, nullptr);
    EXPECT_EQ(ui->m_InstanceRoot->name(), "UI Form Instances");
    EXPECT_EQ(ui->m_InstanceRoot->layer(), host::Layers::UI);
    EXPECT_EQ(ui->UIGroupCount(), 6);
    // The order matters: the index v gives each group its expected sorting order and plane
    // distance, so a new window type has to be entered at its own place.
    const char* names[] = {"Normal", "Modal", "Coins", "ModalUpCoins", "Tips", "System"};
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(names[v]);
        host::GameObject* node = ui->GetuiGroupParent(names[v]);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->name(), std::string("UI Group - ") + names[v]);
        auto* canvas = node->GetComponent<host::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode(), host::ui::RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas->worldCamera(), camera->gameObject());
        EXPECT_EQ(canvas->sortingOrder(), v + 1);
        // Later groups lie nearer to the camera: Normal (v = 0) at 300, right on the far plane,
        // down to System (v = 5) at 300 - 250 = 50.
        EXPECT_EQ(canvas->planeDistance(), 300.0f - 50.0f * v);
        auto* scaler = node->GetComponent<host::ui::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->uiScaleMode, host::ui::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler->screenMatchMode, host::ui::ScreenMatchMode::Expand);
        EXPECT_EQ(scaler->referenceResolution, glm::vec2(750, 1334));
        EXPECT_NE(node->GetComponent<host::ui::GraphicRaycaster>(), nullptr);
        // Each group owns one blocker object, which stays inactive until a blocking form opens in
        // that group.
        host::GameObject* bg = ui->GetBg(names[v]);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->parent(), node);
        EXPECT_FALSE(bg->activeSelf());
    }
}

TEST_F(UISystemTest, ATestFormFromItsLayoutHearsAPressAndReleaseOnItsButton) {
    // The shipped tables folder holds the game's tables, unknown to the framework.
    testsupport::ExpectErrorLog("unknown table asset type");
    tables->LoadAllDataTables(host::Paths::Asset("Config"));
    ASSERT_NE(tables->GetDataTable<UIFormConfigInfo>(), nullptr);
    int presses = 0;
    // The counter is a static hook that refers to a local variable, so it has to be taken out
    // again before the test returns.
    UIButtonHooks::SetPressCounter([&] { ++presses; });
    auto* form = ui->OpenUIForm<SampleForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UIForm()->GetUIGroup()->Name(), "Modal");
    EXPECT_EQ(form->opens, 1);
    ASSERT_NE(form->m_Bind, nullptr);
    ASSERT_NE(form->m_Bind->btn_Ok, nullptr);
    Step(30);  // the 0.3 s scale-in

    // The tap point is computed from the button's present corners, which is why the scale-in must
    // be over by now.
    Tap(ScreenPointOf(form->m_Bind->btn_Ok->gameObject()));
    EXPECT_EQ(form->clicks, std::vector<std::string>{"btn_Ok"});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(log->Contains(host::LogLevel::Info, "SampleForm OnClick: btn_Ok"));

    // The close button closes the form with its animation; the last blocker of the group goes with it.
    host::GameObject* bg = ui->GetBg("Modal");
    EXPECT_TRUE(bg->activeSelf());
    // The close button is handled apart from the others: neither the form's click list nor the
    // press counter grows.
    Tap(ScreenPointOf(form->m_Bind->btn_Close->gameObject()));
    EXPECT_EQ(form->clicks.size(), 1u);
    EXPECT_EQ(presses, 1);
    // The form stops counting as open as soon as its close begins, while its object stays active
    // until the animation has ended.
    EXPECT_EQ(ui->GetUIForm<SampleForm>(), nullptr);
    Step(30);
    EXPECT_FALSE(form->gameObject()->activeSelf());
    EXPECT_FALSE(bg->activeSelf());
    UIButtonHooks::SetPressCounter(nullptr);
}

// The parameter is the game speed. At speed 0 scaled time stands still, so the animation can
// finish there only if it runs on unscaled time.
class ScaleOpenTest : public UIFixture, public ::testing::WithParamInterface<float> {};

TEST_P(ScaleOpenTest, AScaleOpenOfPointThreeSecondsReachesOneOnTheFirstStepAtOrAfterIt) {
    UseScratchAssets();
    WriteLayout("UI/Scale.json", R"("openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.3)");
    AddForm(Type::Of<PlainForm>(), "UI/Scale.json");
    base->SetGameSpeed(GetParam());
    auto* form = ui->OpenUIForm<PlainForm>();
    ASSERT_NE(form, nullptr);
    host::Transform& t = form->gameObject()->transform();
    EXPECT_FLOAT_EQ(t.localScale().x, 0.4f);  // initScale at the start
    // Unscaled time as the form sums it: the frame times as floats.
    const float dt = 1.0f / 60.0f;
    // 0.3 s is 18 frames on paper, but the float sum of 18 frame times may land just under or over
    // 0.3. Adding up the same way as the form makes the loop stop at the same frame, whichever way
    // the rounding falls.
    float elapsed = 0;
    while (elapsed + dt < 0.3f) {
        Step(1, dt);
        elapsed += dt;
        ASSERT_TRUE(form->UIForm()->IsAnimating()) << "ended early, at " << elapsed;
    }
    Step(1, dt);  // the first step at or after 0.3 s
    // Compared exactly: the last step must set the end value itself and not leave an interpolated
    // one close to it.
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(form->UIForm()->IsAnimating());
    base->SetGameSpeed(1);
}

INSTANTIATE_TEST_SUITE_P(GameSpeed, ScaleOpenTest, ::testing::Values(1.0f, 0.0f));

TEST_F(UISystemTest, EveryAnimationTypeFollowsItsCurveAndEndsInItsEndState) {
    UseScratchAssets();
    // Half-way through the 0.5 s animations, as the form sums unscaled frame times.
    constexpr int kHalf = 15;
    const float dt = 1.0f / 60.0f;
    float half = 0, closeAlpha = 1;  // the close fades by alpha += p * (0 - alpha) each step
    // The closing fade works on the alpha already reached, so it compounds: 1, then 1 * (1 - 1/30)
    // = 0.967, then 0.967 * (1 - 2/30) = 0.902, and about 0.007 after 15 steps, where a linear
    // fade would be at 0.5.
    for (int i = 0; i < kHalf; ++i) {
        half += dt;
        closeAlpha += (half / 0.5f) * (0.0f - closeAlpha);
    }
    const float p = half / 0.5f;
    const float parentH = 1334.0f, parentW = 750.0f;  // 450 x 800 expands to 750 x 1333.3 canvas units
    using Sample = std::function<void(host::GameObject * form, host::GameObject * panel, bool closing)>;
    // Opening runs from 0.4 to 1 on OutBack, closing from 1 to 0.4 on InBack; p is the elapsed
    // share of the animation in both directions.
    auto scale = [&](host::GameObject* f, host::GameObject*, bool closing) {
        const float s = closing ? glm::mix(1.0f, 0.4f, BuiltInCurve::Evaluate(EaseCurve::InBack, p))
                                : glm::mix(0.4f, 1.0f, BuiltInCurve::Evaluate(EaseCurve::OutBack, p));
        EXPECT_NEAR(f->transform().localScale().x, s, 1e-4) << (closing ? "closing" : "opening");
    };
    // The two directions differ: opening sets alpha to p, while closing follows the compounded
    // value worked out above.
    auto alpha = [&](host::GameObject* f, host::GameObject*, bool closing) {
        EXPECT_NEAR(f->GetComponent<host::ui::CanvasGroup>()->alpha(), closing ? closeAlpha : p, 1e-4)
            << (closing ? "closing" : "opening");
    };
    auto unmoved = [](host::GameObject* f, host::GameObject*, bool) {
        EXPECT_EQ(f->transform().localScale(), glm::vec3(1));
    };
    // A slide of the form by `away` (x, y) from its place; linear.
    auto slide = [&](glm::vec2 away) -> Sample {
        // The offset shrinks while opening and grows while closing, so FromLeft is 375 units left
        // of home half-way through either. The lambda outlives this call and so copies away; what
        // it holds by reference belongs to the test body.
        return [&, away](host::GameObject* f, host::GameObject*, bool closing) {
            const float off = closing ? p : 1.0f - p;
            const glm::vec3 at = f->transform().localPosition();
            const glm::vec3 home = f->GetComponent<UIForm>()->initPos;
            EXPECT_NEAR(at.x, home.x + away.x * off, 1.0f) << (closing ? "closing" : "opening");
            EXPECT_NEAR(at.y, home.y + away.y * off, 1.0f) << (closing ? "closing" : "opening");
        };
    };
    struct Case {
        const char* type;
        Sample sample;  // at the start (p = 0, opening) it is checked as well
    };
    const Case cases[] = {
        {"None", unmoved},
        {"Custom", unmoved},
        {"Scale", scale},
        {"Alpha", alpha},
        {"ScaleAndAlpha",
         [&](host::GameObject* f, host::GameObject* panel, bool closing) {
             scale(f, panel, closing);
             alpha(f, panel, closing);
         }},
        {"Position",
         [&](host::GameObject*, host::GameObject* panel, bool closing) {
             // Here the panel moves and not the form: half-way it stands at -300 * 0.5 = -150.
             EXPECT_NEAR(panel->transform().localPosition().y, -300.0f * (closing ? p : 1.0f - p), 1e-3)
                 << (closing ? "closing" : "opening");
         }},
        {"FromTop", slide({0, parentH})},  // half the parent + half its own height
        {"FromBottom", slide({0, -parentH})},
        {"FromLeft", slide({-parentW, 0})},
        {"FromRight", slide({parentW, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string file = std::string("UI/") + c.type + ".json";
        // The move list is written for each type, but the panel has to follow it only under
        // Position; in the other cases it must still end at y = 0.
        WriteLayout(
            file,
            std::string(R"("openAnimType": ")") + c.type + R"(", "closeAnimType": ")" + c.type +
                R"(", "animTime": 0.5, "PoisitionMoveList": [{"MoveNode": "Panel", "OfficePos": [0, -300, 0]}])");
        auto* rows = tables->GetDataTable<UIFormConfigInfo>();
        // AddForm appends to an existing table. Dropping the table first leaves a single row for
        // PlainForm, so the form opens with the layout of this case and not with an earlier one.
        if (rows) tables->DestroyDataTable<UIFormConfigInfo>();
        AddForm(Type::Of<PlainForm>(), file);
        auto* form = ui->OpenUIForm<PlainForm>();
        ASSERT_NE(form, nullptr);
        host::GameObject* f = form->gameObject();
        host::GameObject* panel = f->Find("Panel");
        // These two types have no running time: their close is complete when CloseForm returns, so
        // there is no half-way state to sample.
        const bool instant = std::string(c.type) == "None" || std::string(c.type) == "Custom";
        Step(kHalf, dt);
        c.sample(f, panel, false);
        // Together with the 15 steps before, this makes 31 frames, or about 0.517 s: one frame
        // more than the animation, to absorb float rounding.
        Step(31 - kHalf, dt);  // 0.5 s and a frame
        EXPECT_FALSE(form->UIForm()->IsAnimating());
        EXPECT_EQ(f->transform().localScale(), glm::vec3(1.0f));
        EXPECT_FLOAT_EQ(f->GetComponent<host::ui::CanvasGroup>()->alpha(), 1.0f);
        EXPECT_NEAR(glm::length(f->transform().localPosition() - form->UIForm()->initPos), 0.0f, 1e-3);
        EXPECT_NEAR(panel->transform().localPosition().y, 0.0f, 1e-3);

        form->CloseForm();
        // An animated form stays available until its close animation is done, an instant one is
        // unavailable at once.
        EXPECT_EQ(form->Available(), !instant);
        if (!instant) {
            Step(kHalf, dt);
            c.sample(f, panel, true);
        }
        Step(31, dt);
        EXPECT_FALSE(form->Available());
        EXPECT_FALSE(f->activeSelf());
        EXPECT_EQ(form->closes, 1);
        // Back in place for the next open.
        EXPECT_EQ(f->transform().localScale(), glm::vec3(1.0f));
        EXPECT_FLOAT_EQ(f->GetComponent<host::ui::CanvasGroup>()->alpha(), 1.0f);
        // The next case has another layout under the same form name: its pooled instance must go.
        engine->scene().Destroy(f);
        Step();
    }
}

TEST_F(UISystemTest, ClosingAFormTwiceDuringItsCloseAnimationClosesItOnce) {
    UseScratchAssets();
    WriteLayout("UI/Fade.json",
                R"("mBlockCtrl": true, "openAnimType": "Alpha", "closeAnimType": "Alpha", "animTime": 0.3)");
    AddForm(Type::Of<PlainForm>(), "UI/Fade.json");
    CloseEvents closes;
    // The handler is bound to a local object, so it must be unsubscribed before the test ends.
    // Unsubscribing binds the same object and method anew, and that pair identifies the handler.
    events->Subscribe(ShowUICloseEventArg::EventId(), EventHandler::Bind(&closes, &CloseEvents::On));
    auto* form = ui->OpenUIForm<PlainForm>();
    Step(20);
    // This call alone starts the close. The next three arrive while it is running and must add no
    // event, no OnClose and no recycle.
    form->CloseForm();
    Step(5);
    form->CloseForm();             // still animating: ignored
    ui->CloseUIForm<PlainForm>();  // no longer open: nothing to close
    ui->CloseUIForm(form->UIForm());
    Step(30);
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(form->closes, 1);
    EXPECT_EQ(form->recycles, 1);
    EXPECT_FALSE(log->Contains("界面已经关闭"));  // the second call was silent
    // Now the close has finished. A further call is reported at Info level but still doesn't reach
    // OnClose.
    form->CloseForm();
    EXPECT_TRUE(log->Contains(host::LogLevel::Info, "界面已经关闭"));
    EXPECT_EQ(form->closes, 1);
    events->Unsubscribe(ShowUICloseEventArg::EventId(), EventHandler::Bind(&closes, &CloseEvents::On));
}

TEST_F(UISystemTest, BlockersFollowTheTopBlockingFormAndFullScreenFormsHideTheWorld) {
    UseScratchAssets();
    WriteLayout("UI/Block.json", R"("mBlockCtrl": true, "windowType": "Modal")");
    WriteLayout("UI/Free.json", R"("mBlockCtrl": false, "windowType": "Modal")");
    AddForm(Type::Of<PlainForm>(), "UI/Block.json");
    AddForm(Type::Of<OtherForm>(), "UI/Block.json");
    AddForm(Type::Of<ThirdForm>(), "UI/Free.json");
    host::GameObject* cameraObject = engine->scene().CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    host::Camera* main = cameraObject->AddComponent<host::Camera>();

    host::GameObject* bg = ui->GetBg("Modal");
    auto* a = ui->OpenUIForm<PlainForm>();
    // The flag has no effect on a form already open. Closing and reopening brings the same
    // instance back from the pool with the flag still set, and this second open is what hides the
    // world.
    a->UIForm()->IsFullScreenUI = true;  // set before its next open
    ui->CloseUIForm<PlainForm>();
    Step(2);
    a = ui->OpenUIForm<PlainForm>();
    // A culling mask of 0 selects no layer, so the main camera draws nothing behind the
    // full-screen form.
    EXPECT_EQ(main->cullingMask, 0u);
    auto* b = ui->OpenUIForm<OtherForm>();
    auto* c = ui->OpenUIForm<ThirdForm>();
    // True when the blocker is the sibling directly before the form, so that it covers whatever
    // lies lower in the group but not the form itself.
    auto below = [&](UIFormLogic* f) { return bg->siblingIndex() + 1 == f->gameObject()->siblingIndex(); };
    EXPECT_TRUE(bg->activeSelf());
    // The third form is on top but doesn't block, so the blocker stays under the second one, the
    // highest form that does.
    EXPECT_TRUE(below(b));
    ui->CloseUIForm<OtherForm>();  // no animation: the close finishes at once
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_TRUE(below(a));
    ui->CloseUIForm<ThirdForm>();
    EXPECT_TRUE(below(a));
    EXPECT_EQ(main->cullingMask, 0u);
    ui->CloseUIForm<PlainForm>();  // the last blocking (and full-screen) form
    EXPECT_FALSE(bg->activeSelf());
    // The world comes back with the UI layer left out of the mask, since the UI camera draws that
    // layer.
    EXPECT_EQ(main->cullingMask, host::Layers::Everything & ~(1u << host::Layers::UI));
    (void)c;
}

TEST_F(UISystemTest, RepeatedOpeningAndPoolReuse) {
    UseScratchAssets();
    WriteLayout("UI/Plain.json", R"("openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.2)");
    AddForm(Type::Of<PlainForm>(), "UI/Plain.json");
    auto* form = ui->OpenUIForm<PlainForm>();
    // Kept as a number because the instance gets a new serial id when it is opened from the pool.
    const int32_t firstSerial = form->UIForm()->SerialId();
    EXPECT_EQ(ui->OpenUIForm<PlainForm>(), form);
    EXPECT_EQ(form->opens, 1);  // not allowed to repeat: returned as it is
    EXPECT_EQ(ui->OpenUIForm<PlainForm>(nullptr, true), form);
    EXPECT_EQ(form->opens, 2);  // allowed: the same instance opens again
    EXPECT_EQ(ui->UIFormCount(), 1);

    host::GameObject* instance = form->gameObject();
    form->CloseForm();
    // Reopened while the close animates: the closing instance is not taken.
    auto* second = ui->OpenUIForm<PlainForm>();
    EXPECT_NE(second->gameObject(), instance);
    // Long enough for the first instance to finish closing and enter the pool, while the second
    // stays open.
    Step(20);
    EXPECT_EQ(ui->Manager()->PooledCount("fwtest.PlainForm"), 1);
    second->CloseForm();
    Step(20);
    EXPECT_EQ(ui->Manager()->PooledCount("fwtest.PlainForm"), 2);
    auto* third = ui->OpenUIForm<PlainForm>();
    // Both pooled instances had their one OnInit when they were created, so the count is 1
    // whichever of them is taken.
    EXPECT_EQ(third->inits, 1);  // reused without a second init
    EXPECT_GT(third->UIForm()->SerialId(), firstSerial);
    // Depth counts from 0 within the group, and no other form is open here.
    EXPECT_EQ(third->UIForm()->DepthInUIGroup(), 0);
}

TEST_F(UISystemTest, FailuresAreLoggedAndTheUIKeepsRunning) {
    testsupport::ExpectErrorLog("can not be loaded");
    UseScratchAssets();
    // No form table exists yet, and that is treated like a missing row: a warning and a null
    // result.
    EXPECT_EQ(ui->OpenUIForm<PlainForm>(), nullptr);
    EXPECT_TRUE(
        log->Contains(host::LogLevel::Warning, "typeName:fwtest.PlainForm not find in UIFormConfigInfo"));

    WriteLayout("UI/Plain.json", R"("windowType": "Tips")");
    AddForm(Type::Of<BrokenForm>(), "UI/Plain.json");
    auto* broken = ui->OpenUIForm<BrokenForm>();
    ASSERT_NE(broken, nullptr);
    const int32_t id = broken->UIForm()->SerialId();
    EXPECT_TRUE(log->Contains(
        host::LogLevel::Error,
        "UI form '[" + std::to_string(id) + "]fwtest.BrokenForm' OnInit with exception 'no init'."));
    EXPECT_TRUE(log->Contains(
        host::LogLevel::Error,
        "UI form '[" + std::to_string(id) + "]fwtest.BrokenForm' OnOpen with exception 'no open'."));
    // The row is there but its layout file was never written, so the open fails at loading and
    // returns null.
    AddForm(Type::Of<PlainForm>(), "UI/Missing.json");
    EXPECT_EQ(ui->OpenUIForm<PlainForm>(), nullptr);
    try {
        // A null form is a caller's mistake and throws, unlike the failures above, which are
        // logged. FAIL catches the case where no exception comes.
        ui->CloseUIForm(nullptr);
        FAIL();
    } catch (const GameFrameException& e) {
        EXPECT_STREQ(e.what(), "UI form is invalid.");
    }
    // One more frame after the failures shows that the UI still updates with the broken form open.
    Step();
}

}  // namespace fwtest
