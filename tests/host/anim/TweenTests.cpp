// Tweens: shapes of the moves, easing, callbacks, kills and time.
#include <gtest/gtest.h>

#include <cmath>

#include "host/anim/AnimationSystems.h"
#include "host/anim/Tweens.h"
#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/ui/CanvasGroup.h"

namespace host {
namespace {

// Allows for the float error that builds up when a time is reached by adding many small steps.
constexpr float Eps = 1e-3f;

// Tests start tweens on one object, "Box", through the service that InstallAnimation sets up, and
// step the engine by hand. At the default 0.1 s a frame, Run(5) lands halfway through a one-second
// tween, which is where most expected values come from.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        InstallAnimation(engine);
        box = engine.scene().CreateGameObject("Box");
    }
    // The time scale is static state and not part of the engine, so a test that sets it to zero
    // would freeze the tests after it in the same process.
    ~TweenTest() override { Time::SetTimeScale(1.0f); }
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    Tweens& tweens() { return Tweens::Get(); }
    // Goes through box on each call, so it must not be used once a test has destroyed that object.
    Transform& t() { return box->transform(); }

    Engine engine;
    GameObject* box = nullptr;
};

TEST(Ease, KnownValuesAndEnds) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InOutQuad at 0.25 is 2 x 0.25² = 0.125, and 0.75 mirrors it to 0.875. The Back entries show
    // that an ease may leave the 0..1 range between its ends: InBack dips below 0 and OutBack
    // passes 1 by the same amount.
    const Case cases[] = {
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Covers the enum by number, so the values must run from 0 without gaps up to EaseCount. Each
    // must start at 0, end at 1 and survive the trip to its name and back.
    for (int i = 0; i < EaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5f);
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    // A text that merely begins with a valid name must not match.
    EXPECT_FALSE(ParseEase("InOutQuadratic").has_value());
}

TEST_F(TweenTest, JumpPeaksAtItsPowerBetweenLandings) {
    struct Case {
        int jumps;
        int frames;  // of 0.1 s, in a 1 s jump
        glm::vec3 expected;
    };
    // Power 3 from the origin to (4, 0, 0): the base moves straight, the
    // height rises to 3 halfway through each arc and is 0 at each landing.
    const Case cases[] = {
        {1, 5, {2, 3, 0}}, {1, 10, {4, 0, 0}},       {1, 2, {0.8f, 1.92f, 0}},
        {2, 5, {2, 0, 0}}, {2, 3, {1.2f, 2.88f, 0}}, {2, 10, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("jumps " + std::to_string(c.jumps) + ", frame " + std::to_string(c.frames));
        // A jump starts from where the target stands, so each case needs the origin back.
        t().SetPosition(glm::vec3(0.0f));
        // Two jumps at 0.3 s are 0.6 of the way through the first arc: the height is 12 x 0.6 x
        // 0.4 = 2.88, while x has covered 0.3 x 4 = 1.2.
        tweens().DoJump(t(), {4, 0, 0}, 3.0f, c.jumps, 1.0f);
        Run(c.frames);
        glm::vec3 p = t().position();
        EXPECT_NEAR(p.x, c.expected.x, Eps);
        EXPECT_NEAR(p.y, c.expected.y, Eps);
        EXPECT_NEAR(p.z, c.expected.z, Eps);
        // Cases that stop early leave a running jump behind, which would go on moving the same box
        // during the next case.
        tweens().KillAll();
    }
}

TEST_F(TweenTest, LocalJumpRisesAlongTheParentsUpAndLandsOnTheLocalEnd) {
    GameObject* parent = engine.scene().CreateGameObject("Carrier");
    parent->transform().SetPosition({10, 5, 0});
    box->SetParent(parent, false);
    t().SetLocalPosition({0, 0, 0});
    tweens().DoLocalJump(t(), {0, 1, 2}, 3.0f, 1, 1.0f);
    Run(5);
    // The arc is added to the straight move: halfway to a local end of y = 1 the base is at 0.5,
    // and the full power of 3 comes on top. In world space the parent adds another 5.
    EXPECT_NEAR(t().localPosition().y, 0.5f + 3.0f, Eps);
    EXPECT_NEAR(t().position().y, 5.0f + 3.5f, Eps);
    Run(5);
    EXPECT_NEAR(glm::length(t().localPosition() - glm::vec3(0, 1, 2)), 0.0f, Eps);
}

TEST(PathShape, CatmullRomPassesThroughEveryPoint) {
    const std::vector<std::vector<glm::vec3>> sets = {
        {{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {4, 0, 5}},
        {{0, 0, 0}, {10, 0, 0}},
        {{475, -10, -400}, {380, 12, -200}, {285, -11, -200}, {190, 13, -200}, {200, 20, -200}},
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},  // a repeated point
    };
    for (size_t s = 0; s < sets.size(); ++s) {
        for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
            SCOPED_TRACE("set " + std::to_string(s) +
                         (type == PathType::Linear ? " linear" : " catmull-rom"));
            Path path(sets[s], type, 10);
            for (size_t i = 0; i < sets[s].size(); ++i) {
                // PointFraction turns the index of a point into its share of the path, and
                // evaluating there must give the point back.
                glm::vec3 p = path.Evaluate(path.PointFraction(i));
                // The tolerance grows with the path, as the third set spans hundreds of units, but
                // never drops below 1e-3. A repeated point makes a segment of zero length; should
                // that yield NaN, the comparison is false and the check fails.
                EXPECT_LT(glm::length(p - sets[s][i]), 1e-3f * std::max(1.0f, path.Length()))
                    << "point " << i;
            }
        }
    }
}

TEST(PathShape, WalksAtAnEvenSpeed) {
    // Two segments of very different length: equal time steps still cover
    // equal distances along the curve.
    Path path({{0, 0, 0}, {1, 0, 0}, {9, 0, 0}}, PathType::CatmullRom, 20);
    float previous = 0;
    glm::vec3 last = path.Evaluate(0);
    for (int i = 1; i <= 10; ++i) {
        glm::vec3 p = path.Evaluate(static_cast<float>(i) / 10.0f);
        float step = glm::length(p - last);
        // The first step has no earlier one to compare with. After it each step is held against
        // its neighbour; the segments of length 1 and 8 should both be walked at about 0.9 per
        // step.
        if (i > 1) {
            EXPECT_NEAR(step, previous, 0.1f) << "step " << i;
        }
        previous = step;
        last = p;
    }
}

TEST_F(TweenTest, LocalPathStartsWhereTheTargetIsAndEndsOnTheLastPoint) {
    t().SetLocalPosition({-5, 0, 0});
    std::vector<glm::vec3> points = {{0, 3, 0}, {5, -3, 0}, {10, 0, 0}};
    // The current position becomes the start of the path without being listed among the points.
    tweens().DoLocalPath(t(), points, 2.0f, PathType::CatmullRom, 10).SetEase(Ease::InOutQuad);
    float nearest[3] = {1e9f, 1e9f, 1e9f};
    for (int i = 0; i < 200; ++i) {
        // 200 steps of 0.01 s match the 2 s duration exactly, so the final check sees the finished
        // tween.
        engine.Step(0.01);
        // Frames sample the curve at separate moments and seldom hit a point exactly, so the
        // closest approach is recorded and later checked with a tolerance of 0.2.
        for (int k = 0; k < 3; ++k)
            nearest[k] = std::min(nearest[k], glm::length(t().localPosition() - points[k]));
        if (i == 0) {
            // One frame is 0.005 of the duration, which InOutQuad turns into 2 x 0.005² = 0.00005
            // of the path, so the box has hardly moved.
            EXPECT_LT(glm::length(t().localPosition() - glm::vec3(-5, 0, 0)), 0.1f);
        }
    }
    for (int k = 0; k < 3; ++k) EXPECT_LT(nearest[k], 0.2f) << "point " << k;
    EXPECT_LT(glm::length(t().localPosition() - points[2]), 1e-4f);
}

TEST_F(TweenTest, MovesScalesRotatesAndFades) {
    float alpha = 1.0f;
    tweens().DoMove(t(), {2, 4, 6}, 1.0f);
    tweens().DoScale(t(), 3.0f, 1.0f);
    tweens().DoLocalRotate(t(), {0, 90, 0}, 1.0f);
    // The last two arguments tie the fade to an owning object and to a key; Kill on the object and
    // KillKey use them to find it. The other three tweens share one transform and must run side by
    // side without replacing each other.
    tweens().DoFade({[&] { return alpha; }, [&](float a) { alpha = a; }, box, &alpha}, 0.0f, 1.0f);
    Run(5);
    EXPECT_NEAR(t().position().y, 2.0f, Eps);
    EXPECT_NEAR(t().localScale().x, 2.0f, Eps);
    EXPECT_NEAR(alpha, 0.5f, Eps);
    EXPECT_NEAR(t().localEulerAngles().y, 45.0f, 0.01f);
    Run(5);
    EXPECT_NEAR(glm::length(t().position() - glm::vec3(2, 4, 6)), 0.0f, Eps);
    EXPECT_NEAR(t().localScale().z, 3.0f, Eps);
    EXPECT_NEAR(t().localEulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(alpha, 0.0f, Eps);
    // Finished tweens leave the service by themselves.
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, CompletionFiresOnceAndOnlyForTweensThatEnd) {
    int calls = 0;
    Tween a = tweens().DoLocalMove(t(), {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
    Run(20);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.IsActive());
    a.Kill(true);  // a finished tween cannot complete again
    EXPECT_EQ(calls, 1);

    // Kill(true) completes now, at the end value, once.
    int completed = 0;
    Tween b = tweens().DoLocalMove(t(), {7, 0, 0}, 5.0f).OnComplete([&] { ++completed; });
    Run(1);
    // The callback runs inside this call and the value jumps to 7, with no step in between.
    b.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(t().localPosition().x, 7.0f, Eps);
    // Six seconds is longer than the 5 s the tween had, so a completion left pending would show up
    // here.
    Run(60);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KilledTweensNeverCallBack) {
    GameObject* other = engine.scene().CreateGameObject("Other");
    float value = 0;
    int calls = 0;
    auto count = [&] { ++calls; };
    Tween byHandle = tweens().DoLocalMove(t(), {1, 0, 0}, 1.0f).OnComplete(count);
    tweens().DoScale(other->transform(), 2.0f, 1.0f).OnComplete(count);
    tweens()
        .DoFloat({[&] { return value; }, [&](float v) { value = v; }, other, &value}, 1.0f, 1.0f)
        .OnComplete(count);
    tweens().DelayedCall(0.5f, count);
    Run(2);
    byHandle.Kill();
    EXPECT_FALSE(byHandle.IsActive());
    // The two are the scale on the object's transform and the float that names the object as its
    // owner.
    EXPECT_EQ(tweens().Kill(*other), 2);  // by object: its transform and what it owns
    // Only the delayed call is left, as it belongs to no object and the move was killed through
    // its handle.
    EXPECT_EQ(tweens().ActiveCount(), 1);
    tweens().KillAll();
    Run(30);
    EXPECT_EQ(calls, 0);
    // Two frames of a linear one-second move cover 0.2; a kill without completion does not jump to
    // the end or go back.
    EXPECT_NEAR(t().localPosition().x, 0.2f, Eps);  // left where it was
}

TEST_F(TweenTest, KillByTransformSparesOtherTargets) {
    float value = 0;
    tweens().DoLocalMove(t(), {1, 0, 0}, 1.0f);
    tweens().DoScale(t(), 2.0f, 1.0f);
    tweens().DoFloat({[&] { return value; }, [&](float v) { value = v; }, box, &value}, 1.0f, 1.0f);
    EXPECT_TRUE(tweens().IsTweening(t()));
    // Killing by transform is narrower than killing by object: the float owned by box is not
    // counted, and KillKey still finds it afterwards.
    EXPECT_EQ(tweens().Kill(t()), 2);
    EXPECT_FALSE(tweens().IsTweening(t()));
    EXPECT_EQ(tweens().KillKey(&value), 1);
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZero) {
    GameObject* other = engine.scene().CreateGameObject("Other");
    Time::SetTimeScale(0.0f);
    // SetUpdate(true) makes the tween follow unscaled time, so it reaches 0.5 while the one on the
    // other object stands still.
    tweens().DoLocalMove(t(), {1, 0, 0}, 1.0f).SetUpdate(true);
    tweens().DoLocalMove(other->transform(), {1, 0, 0}, 1.0f);
    Run(5);
    EXPECT_NEAR(t().localPosition().x, 0.5f, Eps);
    EXPECT_NEAR(other->transform().localPosition().x, 0.0f, Eps);
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItEnds) {
    tweens().DoLocalMove(t(), {1, 0, 0}, 1.0f).SetDelay(0.5f);
    Run(4);
    t().SetLocalPosition({-1, 0, 0});  // moved during the delay: the tween starts from here
    // The fifth frame completes the 0.5 s delay, so the move is only now at its start. It reads
    // its start value here and not at creation; 0.5 s later it is therefore midway between -1 and
    // 1, at 0.
    Run(1);
    EXPECT_NEAR(t().localPosition().x, -1.0f, Eps);
    Run(5);
    EXPECT_NEAR(t().localPosition().x, 0.0f, Eps);
    Run(5);
    EXPECT_NEAR(t().localPosition().x, 1.0f, Eps);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLast) {
    int calls = 0;
    // Two loops of 1 s end after 2 s back at the start value. The callback belongs to the whole
    // tween, so it fires once and not per loop.
    tweens().DoLocalMove(t(), {1, 0, 0}, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++calls; });
    Run(15);
    EXPECT_NEAR(t().localPosition().x, 0.5f, Eps);  // on the way back
    Run(5);
    EXPECT_NEAR(t().localPosition().x, 0.0f, Eps);
    EXPECT_EQ(calls, 1);

    Tween forever = tweens().DoLocalMove(t(), {2, 0, 0}, 1.0f).SetLoops(-1);
    // The endless tween starts at 0, where the yoyo ended. After 2.5 s it is halfway through its
    // third pass from 0 to 2, hence 1.
    Run(25);
    EXPECT_NEAR(t().localPosition().x, 1.0f, Eps);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsNextFrame) {
    Tween second;
    tweens().DoLocalMove(t(), {1, 0, 0}, 0.2f).OnComplete([&] {
        // The new tween is added while the service is stepping. Its elapsed time must stay 0 for
        // that frame, otherwise it would be charged for time that passed before it existed. One
        // frame later it has gone from 1 to 1.1.
        second = tweens().DoLocalMove(t(), {2, 0, 0}, 1.0f);
    });
    Run(2);
    EXPECT_NEAR(t().localPosition().x, 1.0f, Eps);
    EXPECT_TRUE(second.IsActive());
    EXPECT_NEAR(second.Elapsed(), 0.0f, Eps);
    Run(1);
    EXPECT_NEAR(t().localPosition().x, 1.1f, Eps);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensSilently) {
    int calls = 0;
    Tween move = tweens().DoLocalMove(t(), {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Run(2);
    // From here on box and its transform must not be touched, so the checks use only the handle
    // and the service.
    Destroy(box);
    Run(20);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0);
    EXPECT_EQ(calls, 0);
    // Even a completing kill must not run the callback, since the tween ended with its target.
    move.Kill(true);  // still harmless
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbacksMayKillAndDestroyWhileTheServiceSteps) {
    GameObject* other = engine.scene().CreateGameObject("Other");
    int calls = 0;
    // The first completion kills the second tween and destroys its object at once.
    tweens().DoLocalMove(t(), {1, 0, 0}, 0.1f).OnComplete([&] {
        tweens().Kill(*other);
        // This also destroys the object whose own tween is completing, so the service cannot rely
        // on the target after the callback returns.
        engine.scene().Clear();
    });
    // Both tweens end in the same frame. The count stays 0 only if the first, made earlier, is
    // handled first and the kill takes effect within the current pass.
    tweens().DoLocalMove(other->transform(), {1, 0, 0}, 0.1f).OnComplete([&] { ++calls; });
    Run(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndOthersGoOn) {
    ScopedLogCapture log;
    int calls = 0;
    tweens().DoLocalMove(t(), {1, 0, 0}, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    // Falls due in the same frame as the throwing callback, so it shows that the exception does
    // not cut the pass short.
    tweens().DelayedCall(0.1f, [&] { ++calls; });
    Run(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "tween completion callback failed: boom"));
}

// Stands in for a UI group: anything with alpha() and SetAlpha().
class Group final : public Component {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a; }

private:
    float m_alpha = 1.0f;
};

TEST_F(TweenTest, GroupFadesEndWithTheGroup) {
    auto* group = box->AddComponent<Group>();
    int calls = 0;
    tweens().DoFade(*group, 0.0f, 1.0f).OnComplete([&] { ++calls; });
    Run(5);
    EXPECT_NEAR(group->alpha(), 0.5f, Eps);
    // Completing by component sets the end value and fires the callback, which is the one call
    // counted up to here.
    EXPECT_EQ(tweens().Kill(*group, true), 1);
    EXPECT_NEAR(group->alpha(), 0.0f, Eps);
    EXPECT_EQ(calls, 1);

    Tween fade = tweens().DoFade(*group, 1.0f, 1.0f).OnComplete([&] { ++calls; });
    Run(2);
    // The tween has to follow the component and not the object that carries it. The group pointer
    // is dead after the next step, so only the handle and the counter are checked.
    Destroy(group);  // the group goes, its object stays
    Run(1);
    fade.Kill(true);
    Run(10);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, FadesACanvasGroup) {
    auto* group = box->AddComponent<ui::CanvasGroup>();
    int calls = 0;
    tweens().DoFade(*group, 0.0f, 0.4f).SetEase(Ease::OutSine).OnComplete([&] { ++calls; });
    Run(2);
    // Two of four frames is half the time, where OutSine gives about 0.707, leaving an alpha of
    // about 0.293.
    EXPECT_NEAR(group->alpha(), 1.0f - Evaluate(Ease::OutSine, 0.5f), Eps);
    Run(2);
    EXPECT_NEAR(group->alpha(), 0.0f, Eps);
    EXPECT_EQ(calls, 1);
    tweens().DoFade(*group, 1.0f, 1.0f);
    // One, not two: the fade that has already finished no longer counts.
    EXPECT_EQ(tweens().Kill(*group), 1);
}

TEST(TweenHandle, OutlivesItsService) {
    Tween h;
    {
        Tweens tw;
        float v = 0;
        // The callbacks refer to v, which is declared after the service and so is destroyed before
        // it; tearing the service down must not call them.
        h = tw.DoFloat({[&] { return v; }, [&](float x) { v = x; }}, 1.0f, 1.0f);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    // On a dead handle setters do nothing but still return something to chain on.
    h.SetEase(Ease::OutBack).Kill(true);
}

}  // namespace
}  // namespace host
