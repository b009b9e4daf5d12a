// Entity system: ids, pooling and its release rules, the hooks, lookups,
// bindings with button dispatch, and instances that go away underneath.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include <limits>

#include "framework/components/ComponentFixture.h"
#include "framework/components/DataTableComponent.h"
#include "framework/components/GameEntry.h"
#include "framework/components/entity/EntityBindBehaviour.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/ui/AutoAddListenerButton.h"
#include "framework/components/ui/UIButtonHooks.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameException.h"
#include "host/assets/ComponentRegistry.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"

namespace fwtest {

using namespace GameFrame;

class ProbeEventArg final : public EventArgs<ProbeEventArg> {
public:
    static ProbeEventArg* Create() { return Acquire(); }
};

// Counts how often each hook runs. The counts live in the logic object and are not reset on hiding
// or recycling, so they add up across reuse and show whether an instance was taken from the pool
// or made anew.
class TestBrick : public EntityLogic {
public:
    int inits = 0, shows = 0, hides = 0, recycles = 0, updates = 0;
    // The pointer exactly as passed to ShowEntity. It is not owned and is kept just for comparing
    // addresses.
    void* lastShowData = nullptr;
    void OnInit(void*) override { ++inits; }
    void OnShow(void* userData) override {
        ++shows;
        lastShowData = userData;
    }
    void OnHide(bool, void*) override { ++hides; }
    void OnRecycle() override { ++recycles; }
    void OnUpdate(float, float) override { ++updates; }
};

// Adds no behaviour. Groups go by the logic type, so a second type is what gives the test a second
// pool with its own release settings.
class TestWorld : public EntityLogic {};

// Stands for content code that fails while being shown, to see whether the error reaches the
// caller or ends up in the log.
class ThrowingShow : public EntityLogic {
public:
    void OnShow(void*) override { throw std::runtime_error("boom"); }
};

// Hides itself on its second tick, as pop-ups do.
class SelfHiding : public EntityLogic {
public:
    int ticks = 0;
    void OnUpdate(float, float) override {
        // The hide comes from inside the entity's own update, while the manager is still going
        // through the shown entities. That is the case the tick has to survive.
        if (++ticks == 2) GameEntry::GetComponent<EntityComponent>()->HideEntity(this);
    }
};

class PanelBind : public UIBindView {
public:
    // Null until BindWidgets runs, and still null when the node has no Button.
    host::ui::Button* btn_Buy = nullptr;

protected:
    void BindWidgets() override { btn_Buy = Bind<host::ui::Button>("btn_Buy"); }
};

class ShopEntity : public EntiyLogicUIBindBehaviour<PanelBind> {
public:
    std::vector<std::string> clicks;
    void OnClick(const std::string& name, host::ui::Button*) override { clicks.push_back(name); }
};

// Leaves OnClick as inherited, so a press lands in the base version, which logs a warning with the
// button's name.
class SilentShop : public EntiyLogicUIBindBehaviour<PanelBind> {};

class RowView : public EntityChildView {
public:
    // Static, so the count covers nested views together and can be read after the views have been
    // dropped. A test has to zero it before the step it measures.
    static inline int cleared = 0;
    int updates = 0;
    void OnUpdate(float e, float r) override {
        // Both overrides pass the call on to the base, so the framework's own handling of the view
        // still runs and the counters just listen in.
        EntityChildView::OnUpdate(e, r);
        ++updates;
    }
    void Clear() override {
        ++cleared;
        EntityChildView::Clear();
    }
};

class ListEntity : public EntiyLogicBindBehaviour<PanelBind> {};

// The totals are static because the shutdown test reads them after the engine, and the entities
// with it, are gone. Carrier adds to the same totals through its call to the base hook.
class CountedHides : public EntityLogic {
public:
    static inline int hides = 0;
    static inline int shutdownHides = 0;
    void OnHide(bool isShutdown, void*) override {
        ++hides;
        if (isShutdown) ++shutdownHides;
    }
};

// Hides what it carries when it hides itself.
class Carrier : public CountedHides {
public:
    EntityLogic* load = nullptr;
    void OnHide(bool isShutdown, void* userData) override {
        CountedHides::OnHide(isShutdown, userData);
        // The Available check keeps a load that was already hidden from being hidden twice. The
        // pointer is cleared afterwards because this instance may be reused from the pool and must
        // not hide an old load again.
        if (load && load->Available()) GameEntry::GetComponent<EntityComponent>()->HideEntity(load);
        load = nullptr;
    }
};

MERGEDIG_REGISTER_COMPONENT(PanelBind, "fwtest.PanelBind");

class EntitySystemTest : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        // The count of live instances is shared by all tests, so it is zeroed before anything is
        // shown. Copies made by ShowEntity count towards it and the template does not: two shows
        // give 2.
        InstanceProbe::Alive() = 0;
        entities = Add<EntityComponent>("Entity");
        brick = Template("Brick");
    }
    // Looks for a part of the text in records of any level, for messages whose full wording a test
    // does not want to fix.
    bool LogHas(std::string_view part) {
        for (const host::LogRecord& r : log->Records())
            if (r.message.find(part) != std::string::npos) return true;
        return false;
    }
    EntityComponent* entities = nullptr;
    host::GameObject* brick = nullptr;
};

TEST_F(EntitySystemTest, IdsKeepGrowingAndAHiddenInstanceReturnsToItsPoolAtTheNextTick) {
    // The three numbers are release interval, capacity and expiry. Switched off like this, they
    // keep the pool from discarding anything, so the instance counts below depend on reuse alone.
    ASSERT_TRUE(entities->AddEntityGroup<TestBrick>(kPoolNever, kPoolNoLimit, kPoolNever));
    EXPECT_FALSE(entities->AddEntityGroup<TestBrick>(1, 1, 1));  // adding again does nothing
    EXPECT_NE(entities->InstanceRoot()->Find("Entity Group - TestBrick"), nullptr);

    int data = 7;
    TestBrick* a = entities->ShowEntity<TestBrick>("brick", brick, &data);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Entity()->Id(), 1);
    EXPECT_EQ(a->lastShowData, &data);
    EXPECT_TRUE(a->Visible());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    host::GameObject* first = a->gameObject();

    // Hidden and shown again in the same frame: the hidden instance is not free yet.
    entities->HideEntity(a);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(a->hides, 1);
    // Hiding merely queues the instance. Since no tick has run, the pool has nothing free, and a
    // second instance is made with id 2.
    TestBrick* b = entities->ShowEntity<TestBrick>("brick", brick);
    EXPECT_NE(b->gameObject(), first);
    EXPECT_EQ(b->Entity()->Id(), 2);
    EXPECT_EQ(InstanceProbe::Alive(), 2);

    Step();  // the queue is recycled: first's instance is free now
    EXPECT_EQ(a->recycles, 1);
    entities->HideEntity(b);
    // The tick has freed a's instance, while b was hidden a moment ago and is still queued. The
    // pool therefore hands back the first object with its old logic, and the count of live
    // instances stays at 2.
    TestBrick* c = entities->ShowEntity<TestBrick>("brick", brick);
    EXPECT_EQ(c->gameObject(), first);
    EXPECT_EQ(c, a);  // the same logic, not initialised again
    EXPECT_EQ(c->inits, 1);
    EXPECT_EQ(c->shows, 2);
    EXPECT_EQ(c->Entity()->Id(), 3);
    EXPECT_EQ(InstanceProbe::Alive(), 2);
    // Ids belong to shows, not to instances: three shows used ids 1 to 3 on two objects. An id
    // kept from an earlier show does not match the same object later.
    EXPECT_EQ(entities->Manager()->Serial(), 3);
}

TEST_F(EntitySystemTest, TheTickRecyclesFirstThenUpdatesShownEntitiesInOrderAndSurvivesSelfHiding) {
    entities->AddEntityGroup<TestBrick>(kPoolNever, kPoolNoLimit, kPoolNever);
    entities->AddEntityGroup<SelfHiding>(kPoolNever, kPoolNoLimit, kPoolNever);
    TestBrick* x = entities->ShowEntity<TestBrick>("x", brick);
    SelfHiding* s = entities->ShowEntity<SelfHiding>("s", brick);
    TestBrick* y = entities->ShowEntity<TestBrick>("y", brick);
    // In tick 2 the middle entity hides itself, and y, which comes after it, must still be updated
    // in that tick. After three ticks x and y have 3 updates each and s has stopped at 2.
    Step(3);
    EXPECT_EQ(x->updates, 3);
    EXPECT_EQ(y->updates, 3);
    EXPECT_EQ(s->ticks, 2);
    EXPECT_EQ(entities->GetEntities<TestBrick>(), (std::vector<TestBrick*>{x, y}));
    EXPECT_EQ(entities->GetEntity<TestBrick>("y"), y);
    EXPECT_EQ(entities->GetEntity<TestBrick>([&](TestBrick* t) { return t != x; }), y);
    EXPECT_EQ(entities->GetEntity<SelfHiding>(), nullptr);
    // With a name, only entities shown under that name are hidden; the call without one below
    // hides the rest of the group. Both drop out of the lookups at once, before any tick recycles
    // them.
    entities->HideGroupEntity<TestBrick>("x");
    EXPECT_EQ(entities->GetEntities<TestBrick>(), (std::vector<TestBrick*>{y}));
    entities->HideGroupEntity<TestBrick>();
    EXPECT_EQ(entities->EntityCount(), 0);
}

// The release rules of a pool, on a pool of plain records.
class Record final : public ObjectBase {
public:
    // The target points to an int that holds the record's own index, so a released record can be
    // told by its number.
    Record(std::string name, int* target, std::vector<int>* released) : m_Released(released) {
        Initialize(std::move(name), target);
    }
    void Release(bool) override { m_Released->push_back(*static_cast<int*>(Target())); }

private:
    std::vector<int>* m_Released;
};

TEST(ObjectPoolRules, TheBrickPoolDiscardsExpiredAndTheOldestBeyondItsCapacity) {
    struct Case {
        const char* what;
        int unused;           // record i goes unused at pool time i
        int inUse;            // records kept in use
        double secondsAfter;  // pool time of the release, after the last record went unused
        std::vector<int> discarded;
    };
    // In the third case 98 unused and 5 used records make 103, so the three oldest unused ones go.
    // In the last, record i goes unused at second i and the release comes at 102 + 499 = 601.
    // Records 0 and 1 have then been idle for 601 and 600 seconds and expire, and of the 101 left,
    // record 2 goes to get back to 100.
    const Case cases[] = {
        {"within capacity and fresh: nothing", 100, 0, 9.0, {}},
        {"five over capacity: the five oldest", 105, 0, 9.0, {0, 1, 2, 3, 4}},
        {"records in use count but stay", 98, 5, 9.0, {0, 1, 2}},
        {"600 s unused is expired, 599 s is not", 3, 0, 599.0, {0, 1}},
        {"expired first, then the oldest while over capacity", 103, 0, 499.0, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Interval 10, capacity 100, expire 600; releases are run by hand here.
        ObjectPoolBase pool("bricks", 10, 100, 600, 0);
        // The loops below run the pool's clock well past 10 seconds. With the timer on, releases
        // would happen along the way and the single one being tested would find other contents.
        pool.SetAutoReleaseInterval(kPoolNever);
        std::vector<int> targets(static_cast<size_t>(c.unused + c.inUse));
        std::vector<int> released;
        for (size_t i = 0; i < targets.size(); ++i) {
            targets[i] = static_cast<int>(i);
            // Records are registered as in use, so those the next loop does not hand back stay in
            // use.
            pool.Register(std::make_unique<Record>("brick", &targets[i], &released), true);
        }
        for (int i = 0; i < c.unused; ++i) {
            // No time passes before record 0, and one second before each later one, so record i
            // goes unused at second i.
            if (i > 0) pool.Update(0, 1.0f);
            pool.Unspawn(&targets[static_cast<size_t>(i)]);
        }
        // Quarters are exact in binary, so the clock lands precisely on 599 or 600 idle seconds.
        // Steps of 0.1 would drift and blur the expiry limit.
        for (double left = c.secondsAfter; left > 0; left -= 0.25) pool.Update(0, 0.25f);
        pool.Release();
        // Comparing the vectors checks the order of release too, oldest first.
        EXPECT_EQ(released, c.discarded);
        EXPECT_EQ(pool.Count(), static_cast<int32_t>(targets.size() - c.discarded.size()));
    }
}

TEST_F(EntitySystemTest, PoolsReleaseOnTheirIntervalAndLowMemoryDiscardsEveryUnusedInstance) {
    entities->AddEntityGroup<TestWorld>(1, kPoolNoLimit, 1);
    entities->AddEntityGroup<TestBrick>(10, 100, 600);
    TestWorld* world = entities->ShowEntity<TestWorld>("world1", brick);
    std::vector<TestBrick*> bricks;
    for (int i = 0; i < 103; ++i) bricks.push_back(entities->ShowEntity<TestBrick>("brick", brick));
    for (TestBrick* b : bricks) entities->HideEntity(b);
    entities->HideEntity(world);
    // Hiding destroys nothing: 103 bricks and the world are all still alive, although the bricks
    // exceed their capacity of 100.
    EXPECT_EQ(InstanceProbe::Alive(), 104);
    // About a second after it was hidden, the world instance is gone; the bricks stay for now.
    double t = 0;
    // Stops at the first change in the count. The limit on t ends the loop if nothing is ever
    // released, and the checks below then fail.
    while (InstanceProbe::Alive() == 104 && t < 5) {
        Step(1, 0.1);
        t += 0.1;
    }
    // The instance expires after 1 second, but the pool looks just once per second, so the release
    // can come up to about one interval later. The bounds leave half a step on either side.
    EXPECT_GE(t, 0.95);
    EXPECT_LE(t, 2.05);
    EXPECT_EQ(InstanceProbe::Alive(), 103);
    // The first brick release (10 s) trims the pool to its capacity of 100.
    Step(100, 0.1);
    // Some 11 to 12 seconds have passed, far short of the 600 second expiry, so the three that
    // went were removed for capacity alone.
    EXPECT_EQ(InstanceProbe::Alive(), 100);
    EXPECT_EQ(entities->GetEntityGroup("TestBrick")->Pool()->Count(), 100);

    // Low memory overrides capacity and expiry: the 100 bricks are within both limits and still
    // go, because none of them is in use.
    base->OnLowMemory();
    Step();  // destroys happen at the end of the frame
    EXPECT_EQ(InstanceProbe::Alive(), 0);
    EXPECT_TRUE(log->Contains("Low memory reported..."));
}

TEST_F(EntitySystemTest, MisuseAndBadTemplatesAreReportedWithTheFixedMessages) {
    testsupport::ExpectErrorLog("can not be made: no template");
    try {
        entities->ShowEntity<TestBrick>("brick", brick);
        FAIL() << "no group";
    } catch (const GameFrameException& e) {
        EXPECT_STREQ(e.what(), "Entity group 'TestBrick' is not exist.");
    }
    entities->AddEntityGroup<TestBrick>(kPoolNever, kPoolNoLimit, kPoolNever);
    try {
        entities->ShowEntity<TestBrick>("nothing", static_cast<const host::GameObject*>(nullptr));
        FAIL() << "no template";
    } catch (const GameFrameException& e) {
        EXPECT_STREQ(e.what(), "Can not create entity in entity helper.");
    }
    EXPECT_TRUE(log->Contains("Entity instance is invalid."));

    entities->AddEntityGroup<ThrowingShow>(kPoolNever, kPoolNoLimit, kPoolNever);
    // The exception from OnShow is logged and not passed on. The caller gets its entity, which
    // stays shown and counted.
    ThrowingShow* t = entities->ShowEntity<ThrowingShow>("bad", brick);
    ASSERT_NE(t, nullptr);
    // The id is 2 although this is the first show to succeed: a failed call above had already used
    // up an id. Ids grow but may have gaps.
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "Entity '[2]bad' OnShow with exception 'boom'."));
    EXPECT_EQ(entities->EntityCount(), 1);

    Add<DataTableComponent>("DataTable");
    Step();
    // A missing table row is logged and gives null, unlike the missing group and template above,
    // which throw. Callers of this variant have to check the result.
    EXPECT_EQ(entities->ShowEntityFormConfig<TestBrick>("gold", "textGold", nullptr), nullptr);
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "EntitiesConfigInfo is null,configName:textGold"));
}

TEST_F(EntitySystemTest, ShowEntityFormConfigTakesTheTemplateOfTheTableRow) {
    auto* tables = Add<DataTableComponent>("DataTable");
    auto* table = tables->CreateDataTable<EntitiesConfigInfo>();
    EntitiesConfigInfo row;
    row.ID = 1;
    row.Name = "sampleBox";
    row.Prefab = "Prefabs/FrameworkSampleEntity.json";
    table->AddDataRow(row);
    entities->AddEntityGroup<TestBrick>(kPoolNever, kPoolNoLimit, kPoolNever);
    // "sampleBox" picks the table row, whose prefab supplies the template, while "box" is the name
    // the entity is shown and looked up under.
    TestBrick* box = entities->ShowEntityFormConfig<TestBrick>("box", "sampleBox", nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Entity()->EntityAssetName(), "box");
    EXPECT_EQ(box->gameObject()->name(), "FrameworkSampleEntity");
    // With no parent given, the instance sits under the node of its group.
    EXPECT_EQ(box->gameObject()->parent(), entities->InstanceRoot()->Find("Entity Group - TestBrick"));
}

TEST_F(EntitySystemTest, AHiddenEntityDropsItsSubscriptionsAndChildViews) {
    entities->AddEntityGroup<ListEntity>(kPoolNever, kPoolNoLimit, kPoolNever);
    host::GameObject* panel = Template("Panel");
    panel->AddComponent<PanelBind>();
    panel->CreateChild("btn_Buy")->AddComponent<host::ui::Button>();
    ListEntity* list = entities->ShowEntity<ListEntity>("list", panel);
    int calls = 0;
    // The handler writes through a pointer to the local count. That works because hiding the list
    // ends the subscription before the local goes away.
    struct Counter {
        int* n;
        void On(void*, GameEventArgs&) { ++*n; }
    } counter{&calls};
    list->Subscribe(ProbeEventArg::EventId(), EventHandler::Bind(&counter, &Counter::On));
    RowView* row = list->AddChildEntity<RowView>(list->gameObject());
    // This view hangs on row and not on the list, so it gets its ticks and its Clear through the
    // nesting.
    RowView* sub = row->AddChildEntity<RowView>(list->gameObject());
    Step(2);
    EXPECT_EQ(row->updates, 2);
    EXPECT_EQ(sub->updates, 2);
    EXPECT_EQ(list->GetEntityChild<RowView>(), row);
    events->FireNow(this, ProbeEventArg::Create());
    EXPECT_EQ(calls, 1);
    RowView::cleared = 0;
    entities->HideEntity(list);
    // Hiding the list clears row and the view nested in it, hence 2.
    EXPECT_EQ(RowView::cleared, 2);
    EXPECT_TRUE(list->childViewList.empty());
    // The same event reached the handler a moment ago. That the count stays at 1 shows that hiding
    // removed the subscription.
    events->FireNow(this, ProbeEventArg::Create());
    EXPECT_EQ(calls, 1);
}

class EntityButtonTest : public EntitySystemTest {
protected:
    // Builds the template for the button tests. Without the button, btn_Buy still exists and
    // carries its listener component, so the binding finds the node but not the Button it needs.
    host::GameObject* Panel(bool withButton) {
        host::GameObject* panel = Template("Shop");
        panel->AddComponent<PanelBind>();
        host::GameObject* b = panel->CreateChild("btn_Buy");
        b->AddComponent<host::ui::Image>();
        if (withButton) b->AddComponent<host::ui::Button>();
        b->AddComponent<AutoAddListenerButton>()->isNeedVibration = true;
        host::GameObject* close = panel->CreateChild("btn_Hide");
        close->AddComponent<host::ui::Button>();
        close->AddComponent<AutoAddListenerButton>()->listenerType = ListenerType::Close;
        return panel;
    }
    // The hooks are static and hold lambdas that refer to locals of the test. They have to be
    // cleared here, or a press in a later test would write to variables that no longer exist.
    void TearDown() override {
        UIButtonHooks::SetPressCounter(nullptr);
        UIButtonHooks::SetSelectionHaptic(nullptr);
        EntitySystemTest::TearDown();
    }
};

TEST_F(EntityButtonTest, BoundButtonsReachOnClickWithTheirNameAndDoNotCountForThePacing) {
    testsupport::ExpectErrorLog("has no component of the bound type");
    int presses = 0, haptics = 0;
    UIButtonHooks::SetPressCounter([&] { ++presses; });
    UIButtonHooks::SetSelectionHaptic([&] { ++haptics; });
    entities->AddEntityGroup<ShopEntity>(kPoolNever, kPoolNoLimit, kPoolNever);
    entities->AddEntityGroup<SilentShop>(kPoolNever, kPoolNoLimit, kPoolNever);
    ShopEntity* shop = entities->ShowEntity<ShopEntity>("shop", Panel(true));
    ASSERT_NE(shop->BindView, nullptr);
    ASSERT_NE(shop->BindView->btn_Buy, nullptr);
    EXPECT_TRUE(shop->BindView->btn_Buy->Press());
    EXPECT_EQ(shop->clicks, std::vector<std::string>{"btn_Buy"});
    EXPECT_EQ(presses, 0);  // only form buttons count for the interstitial pacing
    // The one haptic comes from btn_Buy, whose listener component asks for vibration in Panel.
    EXPECT_EQ(haptics, 1);
    // Close markers only close forms; on an entity they do nothing.
    shop->gameObject()->Find("btn_Hide")->GetComponent<host::ui::Button>()->Press();
    EXPECT_EQ(presses, 0);

    SilentShop* silent = entities->ShowEntity<SilentShop>("silent", Panel(true));
    silent->BindView->btn_Buy->Press();
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning, "有按钮被响应但是方法没有被重写:btn_Buy"));

    // The panel lacks the Button. The entity is shown anyway, and the failed binding is reported
    // in several log records, one of which names the path.
    entities->ShowEntity<ShopEntity>("broken", Panel(false));
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "没有按钮节点"));
    EXPECT_TRUE(log->Contains(host::LogLevel::Error, "当前有按钮丢失 检测面板"));
    EXPECT_TRUE(LogHas("path 'btn_Buy' has no component of the bound type"));
}

TEST_F(EntitySystemTest, AnInstanceDestroyedByItsParentIsForgotten) {
    entities->AddEntityGroup<TestBrick>(kPoolNever, kPoolNoLimit, kPoolNever);
    host::GameObject* holder = engine->scene().CreateGameObject("Holder");
    TestBrick* shown = entities->ShowEntity<TestBrick>("brick", brick, nullptr, holder);
    TestBrick* pooled = entities->ShowEntity<TestBrick>("brick", brick, nullptr, holder);
    // After the Step this instance sits under its group's node and no longer under holder, so
    // destroying holder takes just the shown one.
    entities->HideEntity(pooled);  // queued, then back under the group
    Step();
    EXPECT_EQ(shown->gameObject()->parent(), holder);
    host::Destroy(holder);
    Step();
    // The destroyed instance has to leave both the list of shown entities and the pool. Otherwise
    // a later show could hand out a dead object.
    EXPECT_EQ(entities->EntityCount(), 0);
    EXPECT_EQ(entities->GetEntityGroup("TestBrick")->Pool()->Count(), 1);
    // The pooled one is reused; a new one replaces the destroyed one.
    TestBrick* again = entities->ShowEntity<TestBrick>("brick", brick);
    EXPECT_EQ(again, pooled);
    // The single pooled instance was taken by the call before, so this one makes a new object, and
    // the live count ends at 2.
    entities->ShowEntity<TestBrick>("brick", brick);
    Step();
    EXPECT_EQ(InstanceProbe::Alive(), 2);
}

TEST_F(EntitySystemTest, ShuttingTheFrameworkDownHidesEveryShownEntityOnceAndFreesEveryInstance) {
    // The carrier's group comes first, so its hook runs before the load's turn.
    entities->AddEntityGroup<Carrier>(kPoolNever, kPoolNoLimit, kPoolNever);
    entities->AddEntityGroup<CountedHides>(kPoolNever, kPoolNoLimit, kPoolNever);
    entities->ShowEntity<CountedHides>("brick", brick);
    CountedHides* hidden = entities->ShowEntity<CountedHides>("brick", brick);
    // Hidden before the counters are zeroed, so this entity must not be counted again at shutdown,
    // even though its recycling is still pending.
    entities->HideEntity(hidden);
    // A carrier hides its load itself on the way down; the load is not hidden again.
    Carrier* carrier = entities->ShowEntity<Carrier>("carrier", brick);
    carrier->load = entities->ShowEntity<CountedHides>("brick", brick);
    CountedHides::hides = 0;
    CountedHides::shutdownHides = 0;
    engine.reset();  // the scene goes, and the framework with it
    // The three are the plain entity, the carrier and its load. The load is hidden by the
    // carrier's hook and must then be skipped on its own turn, or the count would be 4.
    EXPECT_EQ(CountedHides::hides, 3);
    // The carrier hides its load with an ordinary HideEntity, yet the load's hook is told about
    // the shutdown as well.
    EXPECT_EQ(CountedHides::shutdownHides, 3);
    EXPECT_EQ(InstanceProbe::Alive(), 0);
}

}  // namespace fwtest
