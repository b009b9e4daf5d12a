// The shared fakes behave as the interfaces promise, so other layers' tests
// can lean on them.
#include <gtest/gtest.h>

#include "common/FakeAdNetwork.h"
#include "common/FakeNavigation.h"
#include "common/FakeServices.h"
#include "common/FakeWebRequests.h"
#include "host/core/Engine.h"
#include "host/nav/NavComponents.h"

namespace host {
namespace {

using namespace host::testing;

// Neither load callback runs inside its Load call; both requests wait until the test settles them.
// Fill and Fail settle one each, in the order asked, so the rewarded ad arrives and the
// interstitial gets the error.
TEST(Fakes, AdNetworkIsDrivenByHand) {
    FakeAdNetwork net;
    std::shared_ptr<RewardedAd> ad;
    net.LoadRewarded("unit-r", [&](std::shared_ptr<RewardedAd> a, const std::optional<AdError>&) { ad = a; });
    net.LoadInterstitial("unit-i", [&](std::shared_ptr<InterstitialAd> a, const std::optional<AdError>& e) {
        EXPECT_FALSE(a);
        EXPECT_EQ(e->message, "No fill.");
    });
    EXPECT_EQ(net.PendingLoads(), 2u);
    net.Fill();
    net.Fail();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    ad->OnAdPaid.Add([&](const AdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros)); });
    ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
    ad->Show([&](const AdReward&) { events.push_back("reward"); });
    EXPECT_FALSE(ad->CanShowAd());
    net.Open();
    net.Reward();
    net.Close();
    // No call here stands for the payment: it comes with Open or Reward, after "opened" and before
    // "reward". 1500000 micros are 1.5 units of the currency.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 1500000", "reward", "closed"}));
    EXPECT_EQ(net.log, (std::vector<std::string>{"load rewarded unit-r", "load interstitial unit-i",
                                                 "show rewarded"}));
}

TEST(Fakes, WebRequestsAnswerInTheNextFrame) {
    Engine engine;
    FakeWebRequests web(&engine);
    int calls = 0;
    const auto id = web.Post("https://x/y", "{}", "application/json", [&](const WebResponse& r) {
        ++calls;
        EXPECT_EQ(r.status, 200);
    });
    ASSERT_EQ(web.sent.size(), 1u);
    EXPECT_EQ(web.sent[0].request.method, "POST");
    // Respond only queues the answer. The callback runs inside engine.Step, so calls is still 0 on
    // the next line.
    web.Respond(id, {200, "ok", ""});
    EXPECT_EQ(calls, 0);
    engine.Step(1.0 / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(web.PendingCount(), 0u);
}

TEST(Fakes, NavigationWalksStraightToTheNearestWalkablePoint) {
    Engine engine;
    auto* nav = static_cast<FakeNavigation*>(InstallNavigation(engine, std::make_unique<FakeNavigation>()));
    // The destination's x of 20 lies outside this area and its z of 5 inside, so the agent ends at
    // x = 10.
    nav->walkable = {{0, 0, 10, 10}};
    GameObject* walker = engine.scene().CreateGameObject("Walker");
    auto* agent = walker->AddComponent<NavAgent>();
    agent->SetMaxSpeed(5.0f);
    agent->SetDestination({20, 0, 5});
    // 200 frames are about 3.3 s, enough for some 16 units at speed 5. The cap ends the loop if
    // the agent never arrives.
    for (int i = 0; i < 200 && !agent->reachedDestination(); ++i) engine.Step(1.0 / 60);
    EXPECT_TRUE(agent->reachedDestination());
    EXPECT_NEAR(walker->transform().position().x, 10.0f, 0.01f);
    auto scan = nav->Scan();
    // Counting starts at 1 because the loop body does not run for the Step that reports done: two
    // unfinished steps and the last make 3.
    int steps = 1;
    while (!scan->Step().done) ++steps;
    EXPECT_EQ(steps, 3);
}

TEST(Fakes, ConsentAnswersWhenTold) {
    FakeConsentClient consent;
    consent.statusAfterUpdate = ConsentStatus::Required;
    bool updated = false;
    consent.Update({}, [&](const std::optional<ConsentFormError>& e) { updated = !e; });
    EXPECT_FALSE(updated);
    consent.AnswerUpdate();
    EXPECT_TRUE(updated);
    // A successful update only sets the status to Required; ads stay barred until the form is
    // answered.
    EXPECT_FALSE(consent.CanRequestAds());
    consent.LoadAndShowConsentFormIfRequired(nullptr);
    consent.AnswerForm();
    EXPECT_TRUE(consent.CanRequestAds());
}

}  // namespace
}  // namespace host
