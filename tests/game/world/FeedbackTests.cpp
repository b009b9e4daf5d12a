// World feedback: the world canvas, the gold pop-ups and the effects.
#include <gtest/gtest.h>

#include "game/world/EffectEntity.h"
#include "game/world/FeedbackTestSupport.h"
#include "game/world/ShowUIGetGoldEventArg.h"
#include "host/anim/ParticleSystem.h"
#include "host/core/Transform.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Text.h"

namespace worldtest {
namespace {

// Runs the world canvas, the gold pop-ups and the effects frame by frame and checks what each
// frame leaves behind. The canvas tests call ShowCanvas first, then change the main camera or fire
// a gold event and step. The effect tests build a holder with a short particle burst and ask it to
// show a copy. Time moves only through Step, so spans in seconds are counted in frames of a
// sixtieth.
class WorldCanvasTest : public FeedbackFixture {};

// No gold event is fired here: showing the canvas alone brings up one pop-up reading "+0". The
// tests below either wait until it is gone or use it as their subject.
TEST_F(WorldCanvasTest, ShowsAWorldSpaceCanvasOfTheUICameraAndOnePopUpOfNothing) {
    WorldCanvas* canvas = ShowCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->gameObject()->layer(), host::Layers::UI);
    auto* c = canvas->gameObject()->GetComponent<host::ui::Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->renderMode(), host::ui::RenderMode::WorldSpace);
    ASSERT_NE(lauch->WorldUICamera, nullptr);
    EXPECT_EQ(c->worldCamera(), lauch->WorldUICamera->gameObject());
    ASSERT_EQ(PopUps().size(), 1u);
    EXPECT_EQ(PopUps()[0]->lb->text(), "+0");
    EXPECT_EQ(PopUps()[0]->CachedTransform()->parent(), &canvas->gameObject()->transform());
}

TEST_F(WorldCanvasTest, TheUICameraTakesTheMainCamerasProjectionEveryFrame) {
    ShowCanvas();
    host::Camera* ui = lauch->WorldUICamera;
    // Changed after the canvas was shown, so a projection copied only once at the show would fail
    // here.
    mainCamera->orthographicSize = 13.0f;
    Step();
    EXPECT_TRUE(ui->orthographic);
    EXPECT_FLOAT_EQ(ui->orthographicSize, 13.0f);
    mainCamera->orthographic = false;
    mainCamera->fieldOfView = 35.0f;
    mainCamera->farClipPlane = 250.0f;
    Step();
    EXPECT_FALSE(ui->orthographic);
    EXPECT_FLOAT_EQ(ui->fieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(ui->farClipPlane, 250.0f);
    // And the pose, after the main camera moved.
    mainCamera->gameObject()->transform().SetPosition(glm::vec3(4, 5, 6));
    Step();
    EXPECT_NEAR(glm::distance(ui->gameObject()->transform().position(), glm::vec3(4, 5, 6)), 0.0f, 1e-4f);
}

TEST_F(WorldCanvasTest, APopUpRisesFromTheGoldsPointForAtLeastNineTenthsOfASecondAndEndsTransparent) {
    ShowCanvas();
    // 70 frames are about 1.17 s, longer than the life of under one second that is checked below.
    Step(70);  // the first pop-up of nothing is gone
    ASSERT_TRUE(PopUps().empty());
    DataLinks::Fire(nullptr, ShowUIGetGoldEventArg::Create(glm::vec3(1, 2, 3), 1234.0));
    Step();
    ASSERT_EQ(PopUps().size(), 1u);
    GetGoldEntity* pop = PopUps()[0];
    // The clock is read after the step that followed the event, so the life measured below starts
    // from the pop-up's first frame on show.
    const double shown = host::Time::GameTime();
    EXPECT_EQ(pop->lb->text(), "+1.23K");
    EXPECT_NEAR(glm::distance(pop->CachedTransform()->position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // It faces the way the camera looks.
    const glm::vec3 camForward = mainCamera->gameObject()->transform().forward();
    EXPECT_NEAR(glm::dot(pop->CachedTransform()->forward(), camForward), 1.0f, 1e-4f);

    float lastAlpha = 1.0f;
    float peakScale = 0.0f;
    double hidden = -1.0;
    // Alpha and scale are read before each step, so lastAlpha keeps the value of the last frame in
    // which the pop-up was visible. The limit of 120 frames (2 s) ends the loop for a pop-up that
    // does not hide; hidden then stays at -1 and the assertion below reports it.
    for (int frame = 0; frame < 120 && hidden < 0; ++frame) {
        lastAlpha = pop->canvasGroup->alpha();
        peakScale = std::max(peakScale, pop->MoveNode->localScale().x);
        Step();
        if (!pop->Visible()) hidden = host::Time::GameTime();
    }
    ASSERT_GT(hidden, 0.0) << "the pop-up never hid";
    EXPECT_GE(hidden - shown, 0.9 - 1e-6);
    EXPECT_LT(hidden - shown, 1.0);
    EXPECT_FLOAT_EQ(peakScale, 1.0f);
    EXPECT_FLOAT_EQ(lastAlpha, 0.0f);
    // Read after the pop-up has hidden: the node still stands at its end height, one unit up.
    EXPECT_NEAR(pop->MoveNode->localPosition().y, 1.0f, 1e-6f);
}

TEST_F(WorldCanvasTest, TheScaleInIsLinearOverAFifthOfASecond) {
    ShowCanvas();
    GetGoldEntity* pop = PopUps()[0];
    // The first step ran when it was shown; five more make 0.1 s of 0.2.
    Step(5, 1.0 / 60.0);
    EXPECT_NEAR(pop->MoveNode->localScale().x, 0.5f, 1e-4f);
    // The fade has not begun while the pop-up is still growing.
    EXPECT_FLOAT_EQ(pop->canvasGroup->alpha(), 1.0f);
}

// ---------------------------------------------------------------- effects

class EffectTest : public FeedbackFixture {
protected:
    // Builds a holder turned by the given angle, with the effect template as its child. The burst
    // lasts 0.1 s and does not loop, which lets an effect come to its end by itself.
    ShowEffectComponent* MakeEffect(float interval, glm::vec3 angle) {
        host::GameObject* holder = engine->scene().CreateGameObject("Holder");
        holder->transform().SetEulerAngles(angle);
        host::GameObject* burst = holder->CreateChild("Burst");
        auto* ps = burst->AddComponent<host::ParticleSystem>();
        ps->duration = 0.1f;
        ps->looping = false;
        // These 30 degrees about z differ from the holder angles the tests use, so the shown
        // rotation tells which of the two was taken.
        burst->transform().SetLocalEulerAngles(glm::vec3(0, 0, 30));
        auto* effect = holder->AddComponent<ShowEffectComponent>();
        effect->ShowEffect = burst;
        effect->IntervalTime = interval;
        return effect;
    }
    size_t ShownEffects() { return entities->GetEntities<EffectEntity>().size(); }
};

TEST_F(EffectTest, AnIntervalOfTwoShowsAtMostOneEffectEveryTwoSeconds) {
    ShowEffectComponent* effect = MakeEffect(2.0f, glm::vec3(0.0f));
    int shownCount = 0;
    std::vector<double> times;
    // Asked every frame for five seconds.
    for (int frame = 0; frame < 300; ++frame) {
        // A show is recognised by the entity count growing across the call. Both counts are taken
        // before the step, since an effect that ends during a frame lowers the count again.
        const int32_t before = entities->EntityCount();
        effect->ShowEffectEntity();
        if (entities->EntityCount() > before) {
            ++shownCount;
            times.push_back(host::Time::GameTime());
        }
        Step();
    }
    // 300 frames cover five seconds, so the next show, due at 6 s, is not reached.
    EXPECT_EQ(shownCount, 3);  // at 0, 2 and 4 s
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 2.0 - 1e-6);
}

TEST_F(EffectTest, AZeroAngleKeepsTheTemplatesRotationAndAnyOtherAngleIsTaken) {
    struct Case {
        glm::vec3 holderAngle;
        glm::vec3 expectedEuler;
    };
    // With the holder at zero, the effect keeps the burst's own (0, 0, 30). With the holder at (0,
    // 90, 0), it has exactly that angle, with none of the template's 30 degrees mixed in.
    const Case cases[] = {{glm::vec3(0.0f), glm::vec3(0, 0, 30)}, {glm::vec3(0, 90, 0), glm::vec3(0, 90, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holderAngle.y);
        ShowEffectComponent* effect = MakeEffect(0.0f, c.holderAngle);
        effect->ShowEffectEntity();
        auto shown = entities->GetEntities<EffectEntity>();
        ASSERT_FALSE(shown.empty());
        const glm::vec3 e = shown.back()->CachedTransform()->eulerAngles();
        EXPECT_NEAR(glm::distance(e, c.expectedEuler), 0.0f, 1e-3f) << e.x << " " << e.y << " " << e.z;
        // Hidden before the next case, so that the last entity in its list is its own effect.
        entities->HideGroupEntity<EffectEntity>();
        Step();
    }
}

// The interval is 0, so the missing template, and not a wait between two shows, is what keeps the
// effect away.
TEST_F(EffectTest, WithoutATemplateItWarnsAndShowsNothing) {
    ShowEffectComponent* effect = MakeEffect(0.0f, glm::vec3(0.0f));
    effect->ShowEffect = nullptr;
    effect->ShowEffectEntity();
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning, "ShowEffect is null"));
    EXPECT_EQ(ShownEffects(), 0u);
}

TEST_F(EffectTest, AnEffectHidesOnceItsParticlesHaveStopped) {
    ShowEffectComponent* effect = MakeEffect(0.0f, glm::vec3(0.0f));
    effect->ShowEffectEntity();
    ASSERT_EQ(ShownEffects(), 1u);
    // 60 frames are one second, against a burst of 0.1 s.
    Step(60);
    EXPECT_EQ(ShownEffects(), 0u);
}

}  // namespace
}  // namespace worldtest
