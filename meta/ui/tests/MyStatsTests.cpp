/*
 * Runs the stats panel against a loopback web backend and follows a tab selection from the request
 * through the spinner to the filled leaderboard page. The fixture connects a recording platform to
 * the analytics context, and Open builds a hidden panel with a fixed token, game and user. Two
 * logs are kept apart: the fixture's events hold the tab callbacks, while recorder->events hold
 * the analytics. Replies arrive while the engine is stepped, so the tests wait with StepUntil
 * before they look at the page. The last test needs no backend and checks a single tab component.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/tests/WebTestSupport.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/platform/OutgoingHostMessage.h"
#include "meta/ui/LeaderboardPageTop10.h"
#include "meta/ui/LeaderboardPageUI.h"
#include "meta/ui/LeaderboardPageUserUI.h"
#include "meta/ui/MyStatsTabUI_RF.h"
#include "meta/ui/MyStatsUIDashvale.h"
#include "meta/ui/MyStatsUITumbra.h"
#include "meta/ui/MyStatsUI_RF.h"

// Named, not anonymous: the test sources share a translation unit in unity builds.
namespace my_stats_tests {

using meta::MyStatsUI_RF;
using Tab = MyStatsUI_RF::SelectedTab;

// Keeps the analytics events it is handed as "eventName screen button" lines.
class RecordingPlatform : public backend::test::TestPlatformService {
public:
    std::vector<std::string> events;
    void SendHostMessage(const host::OutgoingHostMessage& message) override {
        // Text that is not JSON gives a discarded value instead of an exception. For that value
        // contains() is false and is_object() fails, so the message is dropped two lines down.
        nlohmann::json j = nlohmann::json::parse(message.write(false), nullptr, false);
        // The event is read from "Payload" when the message has one, otherwise from the message
        // itself.
        const nlohmann::json* payload = j.contains("Payload") ? &j["Payload"] : &j;
        if (!payload->is_object() || !payload->contains("eventName")) return;
        // value() returns a copy, and binding it to a const reference keeps that copy alive to the
        // end of the function. Without "properties" an empty object takes its place and the line
        // is just the event name.
        const nlohmann::json& p = payload->value("properties", nlohmann::json::object());
        std::string line = (*payload)["eventName"].get<std::string>();
        // The fixed order makes lines comparable: "tappedButtonInTumbra ranking back" is event,
        // screen, button. A property that is absent or not a string is left out, as in
        // "spentTimeInGame leaderboard".
        for (const char* key : {"screen", "button"})
            if (p.contains(key) && p[key].is_string()) line += " " + p[key].get<std::string>();
        events.push_back(line);
    }
};

// Builds a leaderboard reply with users u1, u2 and so on, whose counts fall by one from 49. Row 11
// is therefore u11 with 50 - 11 = 39, which the first test expects for the local user. Zero users
// give an empty array.
std::string Board(const std::string& title, int users) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 1; i <= users; ++i)
        rows.push_back({{"user", {{"username", "u" + std::to_string(i)}, {"id", "id" + std::to_string(i)}}},
                        {"count", 50 - i}});
    return nlohmann::json{{"challenge", rows}, {"challenge-title", title}, {"challenge-id", "ch1"}}.dump();
}

class MyStatsTest : public backend::test::WebTest {
protected:
    MyStatsTest() {
        recorder = engine::SceneObject::Create("Recorder")->AddComponent<RecordingPlatform>();
        recorder->baseUrl = backend.BaseUrl();
        controller.platformService = recorder;
        // The context is reached through a static call and is given a bare pointer to this
        // fixture's controller, so the destructor has to take it back.
        host::AnalyticsContext::SetAppController(&controller);
        canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform();
    }
    // Runs before the base fixture is torn down, so the context lets go of the controller while it
    // still exists.
    ~MyStatsTest() override { host::AnalyticsContext::SetAppController(nullptr); }

    // Creates the panel type asked for but returns the base pointer, so instantiations for
    // different games share one signature and fit in one case table.
    template <class Panel = MyStatsUI_RF>
    MyStatsUI_RF* Open() {
        Panel* panel = Panel::Create(canvas);
        meta::LeaderboardPageUI::Parameters p;
        p.AuthToken = "tok-stats";
        p.GameId = "g1";
        // Matches the eleventh row of Board, so with twelve users the local player stands below
        // the top ten.
        p.LocalUsername = "u11";
        p.LocalProfileURL = "";
        panel->InitLeaderboard(p);
        panel->Setup();
        panel->Hide();
        // Subscribed after the set-up and the hide, so the list holds what the test itself causes.
        panel->OnLeaderboardsTabSelected += [this] { events.push_back("leaderboard tab"); };
        panel->OnChallengesTabSelected += [this] { events.push_back("challenges tab"); };
        return panel;
    }
    static bool SpinnerShown(MyStatsUI_RF* panel) { return panel->_spinner.Get()->IsVisible(); }
    static std::string PageTitle(MyStatsUI_RF* panel) {
        return panel->Leaderboard()->_top10.Get()->_title.Get()->GetText();
    }
    // Counts what the backend has recorded so far. It can lag behind what the panel has sent, so
    // wait on it before relying on the number.
    size_t BoardRequests() { return backend.Requests("GET", "/leaderboards/g1/challenge").size(); }

    RecordingPlatform* recorder = nullptr;
    engine::Transform* canvas = nullptr;
    std::vector<std::string> events;
};

TEST_F(MyStatsTest, TheLeaderboardTabAsksForTheChallengeBoardOnceAndFillsThePage) {
    backend.Json("GET", "/leaderboards/g1/challenge", 200, Board("weekly", 12));
    MyStatsUI_RF* panel = Open();
    panel->ShowTween();
    panel->SelectLeaderboardTab();
    // The spinner and the tab styling change within the select call; the page has to wait for the
    // reply.
    EXPECT_TRUE(SpinnerShown(panel));
    EXPECT_EQ(panel->_title.Get()->GetText(), "my stats leaderboard");
    EXPECT_TRUE(panel->_leaderboardTabUnderline.Get()->Enabled());
    EXPECT_FALSE(panel->_challengesTabUnderline.Get()->Enabled());
    // The selected tab gets a white outline of width 0.1, and the other is left with zero width
    // and zero alpha.
    EXPECT_FLOAT_EQ(panel->_leaderboardTabText.Get()->OutlineWidth(), 0.1f);
    EXPECT_EQ(panel->_leaderboardTabText.Get()->OutlineColor(), engine::Color::White());
    EXPECT_FLOAT_EQ(panel->_challengesTabText.Get()->OutlineWidth(), 0);
    EXPECT_FLOAT_EQ(panel->_challengesTabText.Get()->OutlineColor().a, 0);
    ASSERT_TRUE(StepUntil([&] { return panel->Leaderboard()->IsVisible(); }));
    EXPECT_FALSE(SpinnerShown(panel));
    // An assertion rather than an expectation, because the next line indexes the first request.
    ASSERT_EQ(BoardRequests(), 1u);
    tools::RecordedRequest r = backend.Requests()[0];
    EXPECT_EQ(r.query, "count=10");
    EXPECT_EQ(r.Header("Authorization"), "Bearer tok-stats");
    meta::LeaderboardPageUserUI* local = panel->Leaderboard()->_localUser.Get();
    EXPECT_EQ(local->_userName.Get()->GetText(), "@u11");
    EXPECT_EQ(local->_rank.Get()->GetText(), "11");
    EXPECT_EQ(local->_collectiblesCount.Get()->GetText(), "39");
    EXPECT_EQ(PageTitle(panel), "weekly");
    EXPECT_EQ(events, std::vector<std::string>{"leaderboard tab"});

    // Leaving with back and coming back to the same tab asks for nothing.
    panel->BackButton()->onClick();
    panel->ShowTween();
    panel->SelectLeaderboardTab();
    // A few frames give an unwanted request the chance to go out before the count is checked.
    for (int i = 0; i < 5; ++i) e.Step();
    EXPECT_EQ(BoardRequests(), 1u);
    // Selecting the tab that is already selected raises no second tab event either.
    EXPECT_EQ(events.size(), 1u);
    // The token belongs in the request header and must not turn up in the log.
    EXPECT_FALSE(AnyLineContains("tok-stats"));

    panel->SetCoinCount(75);
    EXPECT_EQ(panel->CoinsText(), "75");
}

TEST_F(MyStatsTest, SwitchingTabsAsksAgainAndReportsTheTimeOfTheTabLeft) {
    backend.Json("GET", "/leaderboards/g1/challenge", 200, Board("weekly", 3));
    MyStatsUI_RF* panel = Open();
    panel->ShowTween();
    panel->SelectLeaderboardTab();
    // A request disposed before it reaches the loopback backend is never recorded: let the first arrive.
    ASSERT_TRUE(StepUntil([&] { return BoardRequests() >= 1; }));
    // Leaving a tab is what reports its time: this click closes off "leaderboard" and the next one
    // "challenges". The tab open at the end has not been left, so two lines are recorded for three
    // selections.
    panel->ChallengesTabButton()->onClick();
    EXPECT_EQ(panel->_title.Get()->GetText(), "my stats challenges");
    EXPECT_TRUE(panel->_challengesTabUnderline.Get()->Enabled());
    panel->LeaderboardTabButton()->onClick();
    // The loopback backend records a request on its own thread: wait for the second one too.
    ASSERT_TRUE(StepUntil([&] { return panel->Leaderboard()->IsVisible() && BoardRequests() >= 2; }));
    // The wait above accepts two or more; this rules out a third.
    EXPECT_EQ(BoardRequests(), 2u);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"spentTimeInGame leaderboard", "spentTimeInGame challenges"}));
    EXPECT_EQ(events, (std::vector<std::string>{"leaderboard tab", "challenges tab", "leaderboard tab"}));
}

TEST_F(MyStatsTest, AFailedRequestHidesTheSpinnerWarnsAndKeepsThePage) {
    backend.Json("GET", "/leaderboards/g1/challenge", 200, Board("weekly", 3));
    MyStatsUI_RF* panel = Open();
    panel->ShowTween();
    panel->SelectLeaderboardTab();
    ASSERT_TRUE(StepUntil([&] { return panel->Leaderboard()->IsVisible(); }));

    // Set after one good load, so the page already shows "weekly" and the test can see that the
    // failure does not wipe it.
    backend.SetFault("GET", "/leaderboards/g1/challenge", tools::Fault::Status(500));
    panel->SelectChallengesTab();
    // Going away and back is what forces a new request, which now meets the 500.
    panel->SelectLeaderboardTab();
    EXPECT_TRUE(SpinnerShown(panel));
    ASSERT_TRUE(StepUntil([&] { return !SpinnerShown(panel); }));
    EXPECT_EQ(Lines("The leaderboard could not be loaded", 'W').size(), 1u);
    EXPECT_EQ(PageTitle(panel), "weekly");
    // A further second in which a late change could still bring the page back.
    e.StepSeconds(1);
    EXPECT_FALSE(panel->Leaderboard()->IsVisible());  // hidden by the switch, not shown again
}

TEST_F(MyStatsTest, OnlyTheLastRequestSentFillsThePage) {
    // Atomic because the handler raises it on the backend's thread while the test polls it.
    std::atomic<int> calls{0};
    backend.Route("GET", "/leaderboards/g1/challenge", [&](const tools::RecordedRequest&, tools::TestResponse& r) {
        // The number is taken once, so a second call arriving during the sleep cannot change which
        // title this reply gets.
        const int n = ++calls;
        if (n == 1) backend.Sleep(0.3);
        r.body = Board(n == 1 ? "stale" : "fresh", 3);
    });
    MyStatsUI_RF* panel = Open();
    panel->ShowTween();
    panel->SelectLeaderboardTab();
    // The first request must have reached the handler before the tabs change. Were it dropped
    // earlier, the second request would be number 1 and would itself be answered with "stale".
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    panel->SelectChallengesTab();
    panel->SelectLeaderboardTab();
    ASSERT_TRUE(StepUntil([&] { return panel->Leaderboard()->IsVisible(); }));
    EXPECT_EQ(PageTitle(panel), "fresh");
    // Thirty rounds of 0.02 s make at least 0.6 s of waiting, twice the 0.3 s delay of the first
    // reply, so a stale answer has time to arrive and be noticed.
    for (int i = 0; i < 30; ++i) {
        e.Step();
        backend.Sleep(0.02);
    }
    EXPECT_EQ(PageTitle(panel), "fresh");

    // Clean-up gives up the request in flight.
    panel->SelectChallengesTab();
    panel->SelectLeaderboardTab();
    panel->Cleanup();
    for (int i = 0; i < 30; ++i) {
        e.Step();
        backend.Sleep(0.02);
    }
    // A reply that was still handled would have hidden the spinner, so its staying up shows that
    // the request was given up.
    EXPECT_TRUE(SpinnerShown(panel));
}

TEST_F(MyStatsTest, TheGamesReportTheirRankingButtonsAndTheTimeOnTheRankings) {
    backend.Json("GET", "/leaderboards/g1/challenge", 200, Board("weekly", 3));
    struct Case {
        const char* name;
        // Points to an instantiation of Open, which lets each row pick its own panel class.
        MyStatsUI_RF* (MyStatsTest::*open)();
        std::string title, tapped, spent;
    };
    const Case cases[] = {
        {"Tumbra", &MyStatsTest::Open<meta::MyStatsUITumbra>, "tumbra ranking", "tappedButtonInTumbra", "spentTimeInGame"},
        {"Dashvale", &MyStatsTest::Open<meta::MyStatsUIDashvale>, "dash vale ranking", "tappedButtonInRunner",
         "spentTimeInGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives as long as the fixture, so the lines of the previous game have to go
        // first.
        recorder->events.clear();
        MyStatsUI_RF* panel = (this->*c.open)();
        // Hardware back before the rankings were ever shown: no time to report.
        panel->DoClickHardwareBackButton();
        panel->ShowTween();
        panel->SelectLeaderboardTab();
        panel->SelectLeaderboardTab();  // already selected: reported all the same
        EXPECT_EQ(panel->_title.Get()->GetText(), c.title);
        panel->CoinsButton()->onClick();
        panel->BackButton()->onClick();
        // In order: the early hardware back, the two selections, the coins, and then the back
        // button, which reports the time before its own tap. The first back has no time line in
        // front of it.
        EXPECT_EQ(recorder->events, (std::vector<std::string>{c.tapped + " ranking back",
                                                              c.tapped + " ranking leaderboard",
                                                              c.tapped + " ranking leaderboard",
                                                              c.tapped + " ranking coins",
                                                              c.spent + " rankings",
                                                              c.tapped + " ranking back"}));
        // Both panels share the canvas and the recorder, so this one is shut down before the next
        // opens.
        panel->Cleanup();
    }
}

TEST(MyStatsTabUI_RF, StartsPlainAndRegistersItsButtonOnce) {
    engine::Engine e(engine::test::QuietOptions());
    auto* tab = meta::MyStatsTabUI_RF::Create(engine::SceneObject::CreateWith<engine::RectTransform>("C")->GetTransform());
    // Starts the tab with its underline on and a solid red outline, so Setup has something to
    // undo.
    tab->_underline.Get()->SetEnabled(true);
    tab->_tabText.Get()->SetOutlineColor({1, 0, 0, 1});
    tab->Setup();
    // Plain: no outline, its colour kept but transparent.
    EXPECT_EQ(tab->_tabText.Get()->OutlineColor(), (engine::Color{1, 0, 0, 0}));
    EXPECT_FALSE(tab->HasFocus());
    EXPECT_FALSE(tab->_underline.Get()->Enabled());
    int taps = 0;
    tab->RegisterTabButton([&] { ++taps; });
    // Ignored, since the tab already has a handler. Replacing the first would give 10 taps and
    // adding to it 11, while the expected 1 shows that the first stays alone.
    tab->RegisterTabButton([&] { taps += 10; });
    tab->_tabButton.Get()->onClick();
    EXPECT_EQ(taps, 1);
    tab->ShowTab({});
    EXPECT_TRUE(tab->HasFocus());
    EXPECT_TRUE(tab->_underline.Get()->Enabled());
    tab->HideTab();
    EXPECT_FALSE(tab->_underline.Get()->Enabled());
    tab->Cleanup();
    // The button can still be clicked after Cleanup, but the handler is gone and the count stays
    // at 1.
    tab->_tabButton.Get()->onClick();
    EXPECT_EQ(taps, 1);
}

}  // namespace my_stats_tests
