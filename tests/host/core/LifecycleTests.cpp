// Behaviour life cycle, deferred destroy and activation, as the scene runs them.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Log.h"

namespace {

using host::Behaviour;
using host::Engine;
using host::GameObject;

using Journal = std::vector<std::string>;

// Writes "<name>.<callback>" for every life-cycle call; optional actions run inside them.
class Recorder : public Behaviour {
public:
    // The journal is borrowed, so it must outlive the recorder, including the callbacks made while
    // the recorder is being destroyed.
    Recorder(std::string name, Journal* journal, int order = 0)
        : m_name(std::move(name)), m_journal(journal), m_order(order) {}
    // Lower values run earlier; equal values keep creation order.
    int ExecutionOrder() const override { return m_order; }
    // Both run after the callback has written its own entry, so anything they trigger is
    // journalled after it, and an exception they throw does not lose the entry.
    std::function<void()> onStart, onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { m_journal->push_back(m_name + "." + what); }
    std::string m_name;
    Journal* m_journal;
    int m_order;
};

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose end still calls OnDisable and OnDestroy
    Engine engine;
    static constexpr double kDt = 1.0 / 60.0;

    // Hands over the entries and leaves the journal empty, so each check sees just the calls made
    // since the previous Take.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrderFromAttachToDestroy) {
    auto detached = std::make_unique<GameObject>("A");
    // The raw pointer stays good after the move below, because only ownership of the object
    // changes hands, not its address.
    auto* a = detached->AddComponent<Recorder>("a", &journal);
    EXPECT_TRUE(Take().empty()) << "a detached object has no life cycle";

    // Joining the scene runs Awake and OnEnable at once, inside Add. Start waits for the next
    // Step.
    GameObject* go = engine.scene().Add(std::move(detached));
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    EXPECT_FALSE(a->started());

    engine.Step(kDt);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.Step(kDt);
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));

    host::Destroy(go);
    EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
    engine.Step(kDt);
    // An object waiting for destruction still gets its Update and LateUpdate in that frame.
    // OnDisable and OnDestroy follow, in that order.
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.scene().Find("A"), nullptr);
    engine.Step(kDt);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateEvenForBehavioursMadeMidFrame) {
    GameObject* go = engine.scene().CreateGameObject("A");
    auto* a = go->AddComponent<Recorder>("a", &journal);
    // Made during Start: starts in the same Start phase, so it updates this frame.
    a->onStart = [&] { go->AddComponent<Recorder>("fromStart", &journal); };
    bool made = false;
    // Made during Update: no Update this frame; Start first thing next frame.
    a->onUpdate = [&] {
        // The flag lets this happen in the first Update only; without it a new recorder would be
        // added in each frame.
        if (!std::exchange(made, true)) go->AddComponent<Recorder>("fromUpdate", &journal);
    };
    // Drops the Awake and OnEnable entries that AddComponent wrote for the first recorder.
    Take();

    engine.Step(kDt);
    // fromStart joins while the Start phase is running and gets a full frame. fromUpdate is awake
    // and enabled at once, but without a Start it gets neither Update nor LateUpdate in this
    // frame.
    EXPECT_EQ(Take(), (Journal{"a.Start", "fromStart.Awake", "fromStart.OnEnable", "fromStart.Start",
                               "a.Update", "fromUpdate.Awake", "fromUpdate.OnEnable", "fromStart.Update",
                               "a.LateUpdate", "fromStart.LateUpdate"}));
    engine.Step(kDt);
    // The late Start comes before all updates of the frame, so fromUpdate is never updated
    // unstarted. From here on the three tick in creation order.
    EXPECT_EQ(Take(), (Journal{"fromUpdate.Start", "a.Update", "fromStart.Update", "fromUpdate.Update",
                               "a.LateUpdate", "fromStart.LateUpdate", "fromUpdate.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderFirstThenCreationOrder) {
    GameObject* go = engine.scene().CreateGameObject("A");
    // Created first but given order 10, so it has to run last. The two recorders with order 0 tie
    // and are told apart by creation order.
    go->AddComponent<Recorder>("late", &journal, 10);
    go->AddComponent<Recorder>("first", &journal, -5);
    go->AddComponent<Recorder>("second", &journal, 0);
    go->AddComponent<Recorder>("third", &journal, 0);
    // The first step also holds the Start calls; its entries are dropped so that the check covers
    // an ordinary frame.
    engine.Step(kDt);
    Take();
    engine.Step(kDt);
    EXPECT_EQ(Take(),
              (Journal{"first.Update", "second.Update", "third.Update", "late.Update", "first.LateUpdate",
                       "second.LateUpdate", "third.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectsLiveUntilTheEndOfTheFrame) {
    GameObject* killer = engine.scene().CreateGameObject("Killer");
    GameObject* victim = engine.scene().CreateGameObject("Victim");
    GameObject* child = victim->CreateChild("Child");
    // Order -1 puts the killer's Update ahead of the victim's, so v.Update in the journal proves
    // that an object already marked for destruction is still ticked.
    auto* k = killer->AddComponent<Recorder>("k", &journal, -1);
    victim->AddComponent<Recorder>("v", &journal);
    child->AddComponent<Recorder>("c", &journal);
    engine.Step(kDt);
    Take();

    bool seenDuringFrame = false;
    k->onUpdate = [&] {
        host::Destroy(victim);
        host::Destroy(victim);  // twice is once
        // In the same frame the child can still be found under the victim, and the victim reports
        // that its destruction is pending.
        seenDuringFrame = engine.scene().Find("Victim/Child") == child && victim->IsDestroyPending();
        k->onUpdate = nullptr;
    };
    engine.Step(kDt);
    EXPECT_TRUE(seenDuringFrame);
    // The child goes with its parent. The whole subtree is disabled before the first OnDestroy, so
    // no OnDestroy here runs while another part of the subtree is still enabled.
    EXPECT_EQ(Take(), (Journal{"k.Update", "v.Update", "c.Update", "k.LateUpdate", "v.LateUpdate",
                               "c.LateUpdate", "v.OnDisable", "c.OnDisable", "v.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(engine.scene().Find("Victim"), nullptr);
    // Only the killer's recorder is left; v and c have gone from the scene's count.
    EXPECT_EQ(engine.scene().BehaviourCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = engine.scene().CreateGameObject("A");
    auto* a = go->AddComponent<Recorder>("a", &journal);
    go->AddComponent<Recorder>("b", &journal);
    engine.Step(kDt);
    Take();
    host::Destroy(a);
    // Destroying a component is deferred too: it is still listed until the end of the frame, so
    // the count is 2 here and 1 after the step.
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 2u);
    engine.Step(kDt);
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                               "a.OnDestroy"}));
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(engine.scene().Find("A"), go);
}

TEST_F(LifecycleTest, InactiveObjectsAreNotTicked) {
    GameObject* parent = engine.scene().CreateGameObject("P");
    GameObject* child = parent->CreateChild("C");
    child->AddComponent<Recorder>("c", &journal);
    engine.Step(kDt);
    Take();

    // The change reaches the child's behaviour inside this call, without waiting for a step.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"c.OnDisable"}));
    // The child's own flag is untouched; it is inactive only through its parent. That is why
    // activating the parent alone brings it back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    engine.Step(kDt);
    engine.Step(kDt);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"c.OnEnable"})) << "no second Awake";
    engine.Step(kDt);
    EXPECT_EQ(Take(), (Journal{"c.Update", "c.LateUpdate"})) << "no second Start";
}

TEST_F(LifecycleTest, BehavioursOnInactiveObjectsWakeWhenFirstActive) {
    auto detached = std::make_unique<GameObject>("Hidden");
    // Deactivated before it joins the scene, so Add finds an inactive object and wakes nothing.
    detached->SetActive(false);
    detached->AddComponent<Recorder>("h", &journal);
    GameObject* go = engine.scene().Add(std::move(detached));
    engine.Step(kDt);
    EXPECT_TRUE(Take().empty());

    go->SetActive(true);
    // The delayed Awake runs inside SetActive, and Start again waits for the following step.
    EXPECT_EQ(Take(), (Journal{"h.Awake", "h.OnEnable"}));
    engine.Step(kDt);
    EXPECT_EQ(Take(), (Journal{"h.Start", "h.Update", "h.LateUpdate"}));

    // A disabled behaviour on an active object: awake, but no OnEnable and no ticks.
    auto* d = go->AddComponent<Recorder>("d", &journal);
    Take();
    // Disabled before its first step, so its Start has not run and is still due when it is enabled
    // again.
    d->SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"d.OnDisable"}));
    engine.Step(kDt);
    EXPECT_EQ(Take(), (Journal{"h.Update", "h.LateUpdate"}));
    d->SetEnabled(true);
    engine.Step(kDt);
    // d.OnEnable comes from SetEnabled itself, before the step. The overdue Start then runs ahead
    // of all updates, h's included.
    EXPECT_EQ(Take(),
              (Journal{"d.OnEnable", "d.Start", "h.Update", "d.Update", "h.LateUpdate", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, AnExceptionIsLoggedWithTheObjectAndTheFrameGoesOn) {
    testsupport::ExpectErrorLog("failed: boom");
    GameObject* go = engine.scene().CreateGameObject("Root")->CreateChild("Thrower");
    auto* t = go->AddComponent<Recorder>("t", &journal);
    go->AddComponent<Recorder>("next", &journal);
    // Thrown after the Update entry was written, so t.Update still appears in the journal.
    t->onUpdate = [] { throw std::runtime_error("boom"); };
    Take();
    host::ScopedLogCapture capture;
    engine.Step(kDt);
    // The exception costs only the rest of that one callback: the next behaviour is updated, and
    // the thrower still gets its LateUpdate.
    EXPECT_EQ(Take(), (Journal{"t.Start", "next.Start", "t.Update", "next.Update", "t.LateUpdate",
                               "next.LateUpdate"}));
    // An assert, because the line below reads the first record and must not run on an empty list.
    ASSERT_EQ(capture->Records().size(), 1u);
    const std::string message = capture->Records()[0].message;
    EXPECT_NE(message.find("Update"), std::string::npos) << message;
    EXPECT_NE(message.find("Root/Thrower"), std::string::npos) << message;
    EXPECT_NE(message.find("boom"), std::string::npos) << message;
}

TEST_F(LifecycleTest, PhaseHooksRunInFrameOrder) {
    Journal order;
    GameObject* go = engine.scene().CreateGameObject("A");
    auto* a = go->AddComponent<Recorder>("a", &order);
    engine.Step(kDt);
    order.clear();
    // The destruction is carried out within the step below. The recorder is then gone before the
    // local journal it writes to, whereas the engine's own end comes after the test body has
    // returned.
    a->onUpdate = [&] { host::Destroy(a); };
    using P = host::FramePhase;
    // The hooks are registered out of frame order on purpose, so the result can only follow from
    // the phases.
    for (auto [phase, name] : {std::pair{P::Present, "Present"},
                               {P::Input, "Input"},
                               {P::Render, "Render"},
                               {P::Tweens, "Tweens"},
                               {P::Overlay, "Overlay"},
                               {P::Animators, "Animators"}})
        engine.AddPhaseHook(phase, [&order, name = name] { order.push_back(name); });
    engine.Step(kDt);
    // Tweens and Animators run between Update and LateUpdate. Pending destruction is carried out
    // after Overlay and before Present.
    EXPECT_EQ(order, (Journal{"Input", "a.Update", "Tweens", "Animators", "a.LateUpdate", "Render", "Overlay",
                              "a.OnDisable", "a.OnDestroy", "Present"}));
}

}  // namespace
