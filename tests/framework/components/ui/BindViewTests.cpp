// Bindings outside forms: plain scene views, form data, UI-bound child views.
#include <gtest/gtest.h>

#include "framework/components/ComponentFixture.h"
#include "framework/components/entity/EntityBindBehaviour.h"
#include "framework/components/ui/AutoAddListenerButton.h"
#include "framework/components/ui/BaseBindView.h"
#include "framework/components/ui/UIButtonHooks.h"
#include "framework/components/ui/UIFixture.h"
#include "framework/components/ui/UIFormBindBehaviour.h"
#include "host/assets/ComponentRegistry.h"
#include "host/ui/Button.h"

namespace fwtest {

using namespace GameFrame;

// Records the names of the clicked buttons, so a test can tell which button was reported as well
// as how often.
class ShopView final : public BaseBindView {
public:
    host::ui::Button* btn_Buy = nullptr;
    std::vector<std::string> clicks;
    void OnClick(const std::string& name, host::ui::Button*) override { clicks.push_back(name); }

protected:
    void BindWidgets() override { btn_Buy = Bind<host::ui::Button>("btn_Buy"); }
};

// Holds the row's widgets as a component on the row, while TakeRowView below holds the behaviour
// and reaches them through BindView.
class TakeRowBind final : public UIBindView {
public:
    host::ui::Button* btn_Take = nullptr;

protected:
    void BindWidgets() override { btn_Take = Bind<host::ui::Button>("btn_Take"); }
};

class TakeRowView final : public EntityChildViewUIBindBehaviour<TakeRowBind> {
public:
    // Static, so that the count can still be read after the view has gone back to the pool. It is
    // shared by all instances, so a test must reset it first.
    static inline int clicks = 0;
    void OnClick(const std::string&, host::ui::Button*) override { ++clicks; }
};

MERGEDIG_REGISTER_COMPONENT(ShopView, "fwtest.ShopView");
MERGEDIG_REGISTER_COMPONENT(TakeRowBind, "fwtest.TakeRowBind");

struct Offer {
    int price = 0;
};
class OfferBind final : public UIBindView {};
class OfferForm final : public UIFormLoginBindAndDataBehaviour<OfferBind, Offer> {
public:
    int seenPrice = -1;
    // The base call must come first, because it sets Data from userData. The -1 marks an open
    // without data, which a price of 0 could not do.
    void OnOpen(void* userData) override {
        UIFormLoginBindAndDataBehaviour<OfferBind, Offer>::OnOpen(userData);
        seenPrice = Data ? Data->price : -1;
    }
};
// The scratch layout in FormDataTest names the component by this string, so the two must stay the
// same.
MERGEDIG_REGISTER_COMPONENT(OfferBind, "fwtest.OfferBind");
GAMEFRAME_REGISTER_TYPE(OfferForm, "fwtest.OfferForm", UIFormLogic);

class BindViewTest : public ComponentFixture {
protected:
    host::GameObject* ButtonUnder(host::GameObject* parent, const std::string& name) {
        host::GameObject* b = parent->CreateChild(name);
        b->AddComponent<host::ui::Button>();
        // The marker component sits beside the Button, and views look for it when they wire
        // clicks.
        b->AddComponent<AutoAddListenerButton>();
        return b;
    }
    void TearDown() override {
        // The counters set by the tests capture a local variable by reference. That variable is
        // gone once the test body ends, so the hook is cleared before anything else is torn down.
        UIButtonHooks::SetPressCounter(nullptr);
        ComponentFixture::TearDown();
    }
};

TEST_F(BindViewTest, ASceneViewWiresItsButtonsWhenCreatedAndLetsGoWhenDestroyed) {
    int presses = 0;
    UIButtonHooks::SetPressCounter([&] { ++presses; });
    host::GameObject* o = engine->scene().CreateGameObject("Shop");
    // Kept inactive while it is put together, so that the view binds only when its button child is
    // already there.
    o->SetActive(false);
    ButtonUnder(o, "btn_Buy");
    auto* view = o->AddComponent<ShopView>();
    o->SetActive(true);  // created: resolved and wired
    ASSERT_NE(view->btn_Buy, nullptr);
    view->btn_Buy->Press();
    EXPECT_EQ(view->clicks, std::vector<std::string>{"btn_Buy"});
    // A press on a scene view's button is counted by the hook, unlike one on the child view in the
    // next test.
    EXPECT_EQ(presses, 1);
    struct Probe {
        int n = 0;
        void On(void*, GameEventArgs&) { ++n; }
    } probe;
    class Ping final : public EventArgs<Ping> {
    public:
        static Ping* Create() { return Acquire(); }
    };
    // Subscribed through the view and not directly on the event component, so that the view is the
    // one that must remove it.
    view->Subscribe(Ping::EventId(), EventHandler::Bind(&probe, &Probe::On));
    EXPECT_EQ(events->Count(Ping::EventId()), 1);
    host::Destroy(o);
    // The count is read after a full frame, which gives the destruction time to take effect.
    Step();
    EXPECT_EQ(events->Count(Ping::EventId()), 0);
}

TEST_F(BindViewTest, AUIBoundChildViewTakesItsListenersOffWhenReleasedAndDoesNotCountForThePacing) {
    int presses = 0;
    UIButtonHooks::SetPressCounter([&] { ++presses; });
    host::GameObject* row = engine->scene().CreateGameObject("Row");
    row->SetActive(false);
    host::GameObject* b = ButtonUnder(row, "btn_Take");
    row->AddComponent<TakeRowBind>();
    row->SetActive(true);
    TakeRowView::clicks = 0;
    // The view is created for an existing row and finds the TakeRowBind already on it.
    TakeRowView* view = EntityChildView::Create<TakeRowView>(row);
    ASSERT_NE(view->BindView, nullptr);
    b->GetComponent<host::ui::Button>()->Press();
    EXPECT_EQ(TakeRowView::clicks, 1);
    EXPECT_EQ(presses, 0);
    // Only the view is released; the row and its button live on. The second press therefore shows
    // that the listener is gone, because the count stays at 1.
    ReferencePool::Release(view);
    b->GetComponent<host::ui::Button>()->Press();
    EXPECT_EQ(TakeRowView::clicks, 1);
}

class FormDataTest : public UIFixture {};

TEST_F(FormDataTest, TheOpenParameterIsTheFormsDataAtEachOpen) {
    UseScratchAssets();
    scratch.Write("UI/Offer.json", R"({"name": "Offer", "components": [{"type": "RectTransform"},
        {"type": "GameFrame.WindowInfo"}, {"type": "fwtest.OfferBind"}]})");
    AddForm(Type::Of<OfferForm>(), "UI/Offer.json");
    // The form keeps the address and not a copy, as the check against &dear shows, so both offers
    // must outlive its use of them.
    Offer cheap{5}, dear{50};
    auto* form = ui->OpenUIForm<OfferForm>(&cheap);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->seenPrice, 5);
    // Opens the form again while it is still open. The earlier pointer then shows the new price,
    // so the same instance went through OnOpen a second time.
    ui->OpenUIForm<OfferForm>(&dear, true);
    EXPECT_EQ(form->seenPrice, 50);
    EXPECT_EQ(form->Data, &dear);
    form->CloseForm();
    // Closing drops the pointer, so the form does not hold on to data owned by its caller.
    EXPECT_EQ(form->Data, nullptr);
}

}  // namespace fwtest
