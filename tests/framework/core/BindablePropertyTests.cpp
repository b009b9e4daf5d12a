/*
 * Checks how a value holder tells its callbacks about changes and how they are removed again.
 * Register adds a callback and returns a handle, and SetValue calls the callbacks only when the
 * type's shared comparer sees a difference. Removal works through the handle or through an equal
 * delegate, also during a notification.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/core/BindableProperty.h"

using namespace GameFrame;

namespace {
struct Watcher {
    std::vector<int> seen;
    void On(int v) { seen.push_back(v); }
};
}  // namespace

TEST(BindableProperty, NotifiesOnChangeOnlyAndForgetsCallbacksByHandleOrByIdentity) {
    BindableProperty<int> p(1);
    Watcher a, b;
    auto ha = p.Register(BindableProperty<int>::Callback::Bind(&a, &Watcher::On));
    // The returned handle is dropped here, yet b is still notified: destroying a handle does not
    // unregister its callback.
    p.Register(BindableProperty<int>::Callback::Bind(&b, &Watcher::On));
    p.SetValue(1);
    p.SetValue(2);
    p.SetValueWithoutEvent(3);
    EXPECT_EQ(a.seen, std::vector<int>{2});
    ha->UnRegister();
    // A newly bound delegate matches the registered one because object and member function are the
    // same.
    p.UnRegister(BindableProperty<int>::Callback::Bind(&b, &Watcher::On));
    p.SetValue(4);
    EXPECT_EQ(a.seen, std::vector<int>{2});
    EXPECT_EQ(b.seen, std::vector<int>{2});
    EXPECT_EQ(static_cast<const int&>(p), 4);
}

TEST(BindableProperty, ACallbackMayRemoveAnotherWhileNotifying) {
    BindableProperty<int> p(0);
    Watcher later;
    std::unique_ptr<IUnRegister> laterHandle;
    p.Register([&](const int&) { laterHandle->UnRegister(); });
    laterHandle = p.Register(BindableProperty<int>::Callback::Bind(&later, &Watcher::On));
    // The first callback runs first and removes the second before its turn, so later sees nothing
    // and one of two callbacks remains.
    p.SetValue(1);
    EXPECT_TRUE(later.seen.empty());
    EXPECT_EQ(p.CallbackCount(), 1);
}

TEST(BindableProperty, AHandleOutlivingItsPropertyIsHarmless) {
    std::unique_ptr<IUnRegister> handle;
    host::Connection* link = nullptr;
    {
        BindableProperty<float> p(0);
        handle = p.Register([](const float&) {});
        link = &static_cast<BindablePropertyUnRegister<float>&>(*handle).OnValueChanged;
        EXPECT_TRUE(link->Connected());
    }
    EXPECT_FALSE(link->Connected());
    // A property made since (often in the same place) keeps its callback when
    // the old handle is used: the handle names its own registration only.
    BindableProperty<float> q(0);
    int calls = 0;
    q.Register([&](const float&) { ++calls; });
    handle->UnRegister();
    handle->UnRegister();
    q.SetValue(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(q.CallbackCount(), 1);
}

TEST(BindableProperty, TheComparerDecidesWhatCountsAsAChange) {
    BindableProperty<double>::ComparerFunction saved = BindableProperty<double>::Comparer;
    BindableProperty<double>::Comparer = [](const double& a, const double& b) {
        return std::abs(a - b) < 0.5;
    };
    BindableProperty<double> p(1.0);
    int calls = 0;
    p.Register([&](const double&) { ++calls; });
    p.SetValue(1.2);
    // 1.2 is within 0.5 of 1.0 and does not notify, while 2.0 is a full 1.0 away and does.
    p.SetValue(2.0);
    // The comparer is static, so without this the changed rule would reach other users of
    // BindableProperty<double>.
    BindableProperty<double>::Comparer = saved;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.Value(), 2.0);
}
