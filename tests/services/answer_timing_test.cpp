// Every local service answers on a later frame, never inside the call; a late plan answers after
// its engine time, a never plan not at all, a fail plan with the service's failure.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/error.h"
#include "engine/callbacks.h"
#include "service_test.h"
#include "services/local_downloads.h"
#include "services/local_friends.h"
#include "services/local_game_service.h"
#include "services/local_offers.h"
#include "services/local_social.h"
#include "services/local_store.h"
#include "services/local_update_checker.h"

namespace qm::services {
namespace {

// One asynchronous call of one service: `control` gives its answer plans; `call` starts it and
// records each answer (true for success, false for failure) in `answers`.
struct AsyncCall {
  // Returns a reference to the service's own control, so a plan queued through it applies to the
  // next `call`.
  std::function<AnswerControl&()> control;
  std::function<void()> call;
};

// Counts instead of flags, so that a second answer shows up as a total of 2.
struct Outcome {
  int successes = 0;
  int failures = 0;
  int total() const { return successes + failures; }
};

// The parameter is the name of a case; Make turns it into a service and the call to test.
class AnswerTimingTest : public testing::ServiceTest,
                         public ::testing::WithParamInterface<std::string> {
 protected:
  // The files come first because the services built by Make are pointed at these folders. The call
  // itself is not started here, which leaves each test room to queue a plan before it.
  void SetUp() override {
    WriteGame("services/offers/placements/appOpen.json", R"({"offer":{"type":"gift"}})");
    WriteGame("services/store/catalogue.json", R"({"products":[{"id":"p1","price":0.99}]})");
    WriteGame("khv_config/config/gifts.nut", "");
    call_ = Make(GetParam());
  }

  // Builds the named service, wires its callbacks to `record` and returns the two functions the
  // tests use. Any set-up that needs answers of its own is finished here, so that `outcome_`
  // counts the tested call alone.
  AsyncCall Make(const std::string& name) {
    auto& o = outcome_;
    // `o` is bound to the member outcome_, so the captured reference stays valid after Make
    // returns; the callbacks hold copies of `record`.
    auto record = [&o](bool ok) { ok ? ++o.successes : ++o.failures; };
    if (name == "store prices") {
      auto store = std::make_shared<LocalStore>(game() / "services/store/catalogue.json", "");
      store->SetPriceCallbacks([record] { record(true); },
                               [record](const std::string&) { record(false); });
      keep_ = store;
      return {[store]() -> AnswerControl& { return store->price_answers(); },
              [store] { store->RetrievePrices({"p1"}); }};
    }
    if (name == "offer shown") {
      auto offers = std::make_shared<LocalOffers>(game() / "services/offers");
      OfferCallbacks cb;
      cb.shown = [record](const std::string&, const std::string&) { record(true); };
      cb.failed = [record](const std::string&) { record(false); };
      offers->SetCallbacks(cb);
      keep_ = offers;
      return {[offers]() -> AnswerControl& { return offers->show_answers(); },
              [offers] { offers->ShowOffer("appOpen"); }};
    }
    if (name == "server time") {
      auto friends = std::make_shared<LocalFriends>(std::vector<std::filesystem::path>{game()}, "");
      // Init starts a connection answer as well. Giving that one a never plan leaves the server
      // time as the one answer on its way, and the plans of time_answers() are untouched.
      friends->connection_answers().NeverAnswerNext();
      EXPECT_TRUE(friends->Init("khv_config"));
      keep_ = friends;
      return {[friends]() -> AnswerControl& { return friends->time_answers(); },
              [friends, record] {
                // The returned bool says whether the request was accepted; the answer comes
                // through the callback, where code 0 is success.
                EXPECT_TRUE(friends->GetServerTime(
                    [record](const ServerTimeResponse& r, double) { record(r.code == 0); }));
              }};
    }
    if (name == "first connection state") {
      auto friends = std::make_shared<LocalFriends>(std::vector<std::filesystem::path>{game()}, "");
      // Registered before Init, since the start is what sends the first state. Every state other
      // than connected counts as a failure.
      friends->SetOnConnectionStateChanged(
          [record](int state) { record(state == kConnectionConnected); });
      keep_ = friends;
      return {[friends]() -> AnswerControl& { return friends->connection_answers(); },
              [friends] { EXPECT_TRUE(friends->Init("khv_config")); }};
    }
    if (name == "apply updates") {
      auto updates = std::make_shared<LocalUpdateChecker>(game() / "updates", user() / "staging",
                                                          user() / "cache");
      UpdateCheckerDescriptor d{"assets/downloadable", "1.0.0", 15, {}};
      d.callbacks.apply_updates_finished = [record](bool applied) { record(applied); };
      updates->Init("https://host/qm/");
      updates->Create(d);
      WriteGame("updates/host/qm/assets/downloadable/balance.tbl", "balance = {}");
      updates->CheckNextFrame();
      // The check answers on this frame. It has to be over before the test begins, because
      // ApplyUpdates needs an update that was found.
      Frame();
      EXPECT_TRUE(updates->HasUpdates());
      keep_ = updates;
      return {[updates]() -> AnswerControl& { return updates->apply_answers(); },
              [updates] { updates->ApplyUpdates(); }};
    }
    if (name == "pack removal") {
      auto downloads = std::make_shared<LocalDownloads>(user());
      keep_ = downloads;
      return {[downloads]() -> AnswerControl& { return downloads->removal_answers(); },
              [downloads, record] {
                // This callback gets a count and no success flag, so each answer is recorded as a
                // success, even that of a failed removal. FailPlanAnswersWithAFailureOnALaterFrame
                // treats this case apart for that reason.
                downloads->RemovePacks({"x.tzar"}, [record](int) { record(true); });
              }};
    }
    if (name == "facebook login") {
      auto facebook = std::make_shared<LocalSocial>("facebook");
      facebook->Init("app-id");
      keep_ = facebook;
      return {[facebook]() -> AnswerControl& { return facebook->login_answers(); },
              [facebook, record] { facebook->Login(record); }};
    }
    if (name == "game service sign-in") {
      auto service = std::make_shared<LocalGameService>();
      keep_ = service;
      return {[service]() -> AnswerControl& { return service->sign_in_answers(); },
              [service, record] { service->SignIn(record); }};
    }
    if (name == "achievement submission") {
      auto service = std::make_shared<LocalGameService>();
      keep_ = service;
      return {[service]() -> AnswerControl& { return service->submit_answers(); },
              [service, record] {
                service->SubmitAchievement("com.example.cat1", 40,
                                           [record](const std::string&, bool ok) { record(ok); });
              }};
    }
    // Reached when a name in the list below has no branch here. The empty AsyncCall returned would
    // throw std::bad_function_call when used.
    ADD_FAILURE() << "no case " << name;
    return {};
  }

  AsyncCall call_;
  Outcome outcome_;
  // shared_ptr<void> remembers how to delete what it was made from, so one member can own a
  // service of any type.
  std::shared_ptr<void> keep_;
};

TEST_P(AnswerTimingTest, AnswersOnTheNextFrameNeverInsideTheCall) {
  call_.call();
  // Checked before any frame runs: an answer given inside the call would already be counted.
  EXPECT_EQ(outcome_.total(), 0);
  Frame();
  EXPECT_EQ(outcome_.successes, 1);
  EXPECT_EQ(outcome_.failures, 0);
  Wait(1000);
  EXPECT_EQ(outcome_.total(), 1);  // exactly one answer
}

TEST_P(AnswerTimingTest, LateAnswerComesAfterItsEngineTime) {
  // Queued before the call, which takes its plan from the control.
  call_.control().LateNext(7500);
  call_.call();
  // 7400 ms is 100 short of the plan; the 200 that follow bring the total to 7600, 100 past it, so
  // the answer must fall between the two checks.
  Wait(7400);
  EXPECT_EQ(outcome_.total(), 0);
  Wait(200);
  EXPECT_EQ(outcome_.successes, 1);
}

TEST_P(AnswerTimingTest, NeverPlanGivesNoAnswer) {
  call_.control().NeverAnswerNext();
  call_.call();
  // Far beyond the 7500 ms used for the late answer, so a merely slow answer would be caught.
  Wait(60000);
  EXPECT_EQ(outcome_.total(), 0);
}

TEST_P(AnswerTimingTest, FailPlanAnswersWithAFailureOnALaterFrame) {
  call_.control().FailNext("offline");
  call_.call();
  EXPECT_EQ(outcome_.total(), 0);
  Frame();
  if (GetParam() == "pack removal") {
    EXPECT_EQ(outcome_.successes, 1);  // a failed removal still reports (0 removed)
  } else {
    EXPECT_EQ(outcome_.failures, 1);
    EXPECT_EQ(outcome_.successes, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Services, AnswerTimingTest,
                         ::testing::Values("store prices", "offer shown", "server time",
                                           "first connection state", "apply updates",
                                           "pack removal", "facebook login", "game service sign-in",
                                           "achievement submission"),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores, so "game service
                           // sign-in" becomes game_service_sign_in. A new case name with any other
                           // character needs its own replacement here, and a branch in Make.
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == ' ' || c == '-') c = '_';
                           return name;
                         });

TEST(AnswerControlTest, QueuedPlansComeInOrderThenTheDefault) {
  AnswerControl control;
  AnswerPlan slow;
  slow.delay_ms = 300;
  // Set before the two queued plans, yet used after them: the queue goes first, and the default
  // answers once it is empty.
  control.SetDefault(slow);
  control.FailNext("a");
  control.NeverAnswerNext();
  EXPECT_TRUE(control.Next().fail);
  EXPECT_TRUE(control.Next().never);
  EXPECT_EQ(control.Next().delay_ms, 300);
  // Asked twice because the default, unlike a queued plan, is not used up.
  EXPECT_EQ(control.Next().delay_ms, 300);
  // Also puts back the default: the delay falls from 300 to 0.
  control.Reset();
  EXPECT_EQ(control.Next().delay_ms, 0);
}

class AnswerBoundaryTest : public testing::ServiceTest {};

TEST_F(AnswerBoundaryTest, ARaisingCallbackIsReportedAndLaterCallbacksStillRun) {
  std::string reported;
  engine::SetErrorSink([&](const std::string& m) { reported = m; });
  bool second = false;
  // Both callbacks are due on the same frame, the throwing one first, so the second runs only if
  // the error is caught around each callback by itself.
  SendNextFrame("store", [] { throw GameError("bad price"); });
  SendNextFrame("store", [&] { second = true; });
  Frame();
  EXPECT_TRUE(second);
  // The service name given to SendNextFrame becomes the bracketed prefix of the error text.
  EXPECT_EQ(reported, "[store] bad price");
}

TEST_F(AnswerBoundaryTest, AnswersOfAServiceThatIsGoneAreDropped) {
  int answers = 0;
  {
    auto store = std::make_shared<LocalStore>("", "");
    // Success and failure both count, so an answer of either kind after the store is gone would be
    // seen.
    store->SetPriceCallbacks([&] { ++answers; }, [&](const std::string&) { ++answers; });
    store->RetrievePrices({"p1"});
  }
  // The block above released the sole owner while the answer was still pending; this is the frame
  // it would have come on.
  Frame();
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace qm::services
