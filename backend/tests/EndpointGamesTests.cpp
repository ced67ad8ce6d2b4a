/*
 * Checks what the game and user requests put on the wire (method, path, query, body, headers) and
 * what they hand back to their callbacks, online and in offline mode. The online tests register a
 * canned answer, send through the fixture's helper, which returns the recorded request and reports
 * success through a flag, and then compare both ends. The offline tests switch an OfflineManager
 * on before building the request, and prove that nothing was sent by a request count of zero.
 * Whether a request carries the client version differs from one to the next, so each expectation
 * is spelled out per test.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/offline/OfflineManager.h"
#include "backend/requests/RequestAccomplishments.h"
#include "backend/requests/RequestAchievements.h"
#include "backend/requests/RequestCacheFlush.h"
#include "backend/requests/RequestExperienceOverride.h"
#include "backend/requests/RequestImpulsePurchaseData.h"
#include "backend/requests/RequestImpulsePurchaseSpendablesData.h"
#include "backend/requests/RequestLeaderboardDetail.h"
#include "backend/requests/RequestUser.h"
#include "backend/requests/RequestUserGameData.h"
#include "backend/web/OfflineWebService.h"
#include "core/AsyncProcessor.h"
#include "backend/tests/EndpointTestSupport.h"
#include "backend/web/RequestImpl.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/services/Prefs.h"

namespace backend::test {
namespace {

class GamesEndpointTest : public EndpointFixture {};

TEST_F(GamesEndpointTest, ImpulsePurchaseDataPostsAnEmptyFormWithTheCapitalisedFlag) {
    backend.Json("POST", "/games/g1/impulse-purchase", 200, R"({"coins":40,"singles":[],"packs":[]})");
    // Both values are sent because the query must spell them True and False with a capital; a
    // plain lower-case boolean would fail the comparison below.
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame);
        backend.Clear();
        auto p = std::make_shared<RequestImpulsePurchaseData::Parameters>();
        p->gameId = "g1";
        p->authToken = "tok-imp";
        p->collectibleId = "c5";
        p->inGame = inGame;
        auto request = std::make_shared<RequestImpulsePurchaseData>(p);
        std::shared_ptr<PayloadImpulsePurchaseData> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadImpulsePurchaseData> a) { answer = a; };
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.query, std::string("collectible_id=c5&with_packs=true&in_game=") + (inGame ? "True" : "False"));
        EXPECT_EQ(r.body, "");
        // Finding the text at position 0 is a prefix test, so a charset added after the media type
        // does not break it.
        EXPECT_EQ(r.Header("Content-Type").rfind("application/x-www-form-urlencoded", 0), 0u);
        EXPECT_EQ(r.Header("Authorization"), "Bearer tok-imp");
        EXPECT_EQ(r.Header("client-version"), "1.2.3");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->coins, 40);
    }
    // Checked after the loop, so it covers the log lines of both passes.
    EXPECT_FALSE(AnyLineContains("tok-imp"));  // the record is logged without its token
    EXPECT_TRUE(AnyLineContains("\"collectibleId\":\"c5\""));
}

TEST_F(GamesEndpointTest, ImpulsePurchaseSpendablesDataPostsTheMapAndSurvivesDispose) {
    // The delay keeps the answer outstanding while Dispose runs right after Send; an answer that
    // had already arrived would prove nothing about disposal.
    backend.Json("POST", "/games/g1/impulse-purchase-spendables", 200, R"({"id":"i1","coin_price":12})",
                 tools::Fault::Delay(0.2));
    auto p = std::make_shared<RequestImpulsePurchaseSpendablesData::Parameters>();
    p->gameId = "g1";
    p->authToken = "T";
    p->spendables = {{"s1", 2}, {"s2", 5}};
    auto request = std::make_shared<RequestImpulsePurchaseSpendablesData>(p);
    std::shared_ptr<PayloadImpulsePurchaseItem> answer;
    request->onSuccess += [&](std::shared_ptr<PayloadImpulsePurchaseItem> a) { answer = a; };
    request->Send();
    request->Dispose();  // not kept as the web service: the send goes on
    ASSERT_TRUE(StepUntil([&] { return answer != nullptr; }));
    auto r = backend.Requests()[0];
    // Compared as parsed JSON, so key order and spacing in the body do not matter here. The log
    // check further down does fix the exact text, and that it is written once.
    EXPECT_EQ(nlohmann::json::parse(r.body), (nlohmann::json{{"s1", 2}, {"s2", 5}}));
    EXPECT_EQ(r.Header("Authorization"), "Bearer T");
    EXPECT_FALSE(r.HasHeader("client-version"));
    EXPECT_EQ(answer->id, "i1");
    EXPECT_EQ(Lines("Request: {\"s1\":2,\"s2\":5}").size(), 1u);
}

TEST_F(GamesEndpointTest, LeaderboardDetailPicksPublicOrPrivateAndAlwaysSendsBearer) {
    // One pattern serves the private and the public path, so only the recorded path shows which of
    // them the request chose.
    backend.Json("GET", "^/(public-)?leaderboards/g1/weekly", 200, R"({"count":9,"top-users":[{"count":3}]})");
    struct Case {
        bool isPublic;
        std::string token, path, auth;
    };
    // The public case has no token, yet the header is still expected: being public changes the
    // path and does not suppress the authorization.
    for (const Case& c : {Case{false, "T", "/leaderboards/g1/weekly", "Bearer T"},
                          Case{true, "", "/public-leaderboards/g1/weekly", "Bearer"}}) {
        SCOPED_TRACE(c.path);
        backend.Clear();
        auto p = std::make_shared<RequestLeaderboardDetail::Parameters>();
        p->IsPublic = c.isPublic;
        p->GameId = "g1";
        p->AuthToken = c.token;
        p->Board = "weekly";
        auto request = std::make_shared<RequestLeaderboardDetail>(p);
        std::shared_ptr<PayloadLeaderboard> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadLeaderboard> a) { answer = a; };
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        EXPECT_EQ(r.path, c.path);
        EXPECT_EQ(r.query, "count=3");  // the default count
        EXPECT_EQ(r.Header("Authorization"), c.auth);  // "Bearer " (the server trims the blank)
        EXPECT_EQ(r.Header("client-version"), "1.2.3");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Count, 9);
        EXPECT_EQ(answer->TopUsers.size(), 1u);
    }
}

TEST_F(GamesEndpointTest, AccomplishmentsPostTheCallersBytesAndReportErrors) {
    struct Case {
        int status;
        bool succeeds;
    };
    for (const Case& c : {Case{200, true}, Case{500, false}}) {
        SCOPED_TRACE(c.status);
        backend.Clear();
        // Registered again in each pass because the status changes; the second pass needs the 500
        // to take the place of the earlier 200.
        backend.Json("POST", "/user-accomplishments", c.status, "{}");
        auto p = std::make_shared<RequestAccomplishments::Parameters>();
        p->authToken = "T";
        std::string raw = R"({"game_id":"g1","accomplishment_id":"a1","count":2})";
        // The payload is handed over as raw bytes, and the body is later compared with the same
        // string. Parsing and rewriting it on the way could reorder keys or change spacing and
        // would fail that check.
        p->rawData.assign(raw.begin(), raw.end());
        auto request = std::make_shared<RequestAccomplishments>(p);
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        EXPECT_EQ(ok, c.succeeds);
        EXPECT_EQ(r.body, raw);
        EXPECT_EQ(r.Header("Authorization"), "Bearer T");
        EXPECT_FALSE(r.HasHeader("client-version"));
    }
}

TEST_F(GamesEndpointTest, EngineTransportRequestsCarryBearerButNoVersion) {
    backend.Json("GET", "/users/user-info", 200, R"({"username":"ann","is_verified":true})");
    // The answer has no body, so the success expected below must not depend on there being
    // something to parse.
    backend.Json("DELETE", "/flush", 200, "");
    {
        auto p = std::make_shared<RequestUser::Parameters>();
        p->authToken = "T";
        auto request = std::make_shared<RequestUser>(p);
        std::shared_ptr<PayloadUser> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadUser> a) { answer = a; };
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.Header("Authorization"), "Bearer T");
        EXPECT_FALSE(r.HasHeader("client-version"));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->username, "ann");
        EXPECT_TRUE(answer->is_verified);
    }
    {
        // Forgets the user request of the block above, leaving the flush as the only recorded one.
        backend.Clear();
        auto p = std::make_shared<RequestCacheFlush::Parameters>();
        // Moved in whole: assigning the literal makes GCC 12 warn falsely (-Wrestrict).
        p->AuthToken = std::string("T");
        auto request = std::make_shared<RequestCacheFlush>(p);
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(r.method, "DELETE");
        EXPECT_EQ(r.path, "/flush");
        EXPECT_EQ(r.Header("Authorization"), "Bearer T");
        EXPECT_FALSE(r.HasHeader("client-version"));
    }
}

TEST_F(GamesEndpointTest, AchievementsPatchPresentedOnlineAndAnswerEmptyAtOnceOffline) {
    backend.Json("PATCH", "/games/g1/decorations", 200, R"({"count":1,"achievements":[{}]})");
    // Shared by the online and the offline request, so the different outcomes come from the
    // offline switch and not from the parameters.
    auto p = std::make_shared<RequestAchievements::Parameters>();
    p->gameId = "g1";
    p->authToken = "T";
    {
        auto request = std::make_shared<RequestAchievements>(p);
        std::shared_ptr<PayloadAchievements> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadAchievements> a) { answer = a; };
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        EXPECT_EQ(r.method, "PATCH");
        // The value is the string "true", not a JSON boolean; comparing with a boolean here would
        // fail.
        EXPECT_EQ(nlohmann::json::parse(r.body), (nlohmann::json{{"presented", "true"}}));
        EXPECT_EQ(r.Header("Authorization"), "Bearer T");
        EXPECT_EQ(r.Header("client-version"), "1.2.3");
        EXPECT_EQ(r.Header("Content-Type").rfind("application/json", 0), 0u);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->count, 1);
        EXPECT_EQ(Lines("Request: {\"presented\": \"true\"}").size(), 1u);
    }
    // The store gets a raw pointer to these preferences, so they are declared first and outlive
    // the local store pointer.
    engine::Prefs prefs(::testing::TempDir() + "/endpoint-offline-prefs.json");
    auto store = std::make_shared<OfflineManager>(&prefs);
    store->WhenEnabled();
    store->SetUseOfflineMode(true);
    backend.Clear();
    // Built only after offline mode is on. The answer registered above has a count of 1, so the
    // count of 0 expected below cannot have come from the backend.
    auto request = std::make_shared<RequestAchievements>(p);
    std::shared_ptr<PayloadAchievements> answer;
    request->onSuccess += [&](std::shared_ptr<PayloadAchievements> a) { answer = a; };
    request->Send();
    ASSERT_TRUE(answer);  // before Send returned
    EXPECT_EQ(answer->count, 0);
    EXPECT_TRUE(answer->achievements.empty());
    // Gives a request sent by mistake a few steps to reach the backend before the count is read.
    e.Step(3);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(GamesEndpointTest, ExperienceOverrideUsesTheSelectedGameOrFailsWithoutOne) {
    backend.Json("PATCH", "/games/g7/level", 200, R"({"level":5,"relative_current_xp":10})");
    auto* appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
    // The request takes the token and the game from this manager, so both are set before it is
    // sent. The path checked below has g7 from here, while the "ignored" id in the parameters has
    // no effect.
    controller.appDataManager = appData;
    appData->SetAuthToken("T");
    appData->SetGameIdSelected("g7");
    auto p = std::make_shared<RequestExperienceOverride::Parameters>();
    p->gameId = "ignored";
    p->experienceOverride.Level = 5;
    p->experienceOverride.Progress = 0.5f;
    auto request = std::make_shared<RequestExperienceOverride>(p);
    std::shared_ptr<PayloadExperienceInfo> answer;
    request->onSuccess += [&](std::shared_ptr<PayloadExperienceInfo> a) { answer = a; };
    bool ok = false;
    auto r = SendAndRecord(*request, ok);
    EXPECT_EQ(r.method, "PATCH");
    EXPECT_EQ(r.path, "/games/g7/level");
    auto body = nlohmann::json::parse(r.body);
    EXPECT_EQ(body["level"], 5);
    // 0.5 is exact in both float and double, so plain equality holds; a value such as 0.1f would
    // not equal the double 0.1.
    EXPECT_EQ(body["progress"], 0.5);
    EXPECT_EQ(r.Header("Authorization"), "Bearer T");
    EXPECT_EQ(r.Header("client-version"), "1.2.3");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->level, 5);

    backend.Clear();
    // With no game selected there is no path to build, and the request must report that through
    // onError.
    appData->SetGameIdSelected("");
    auto none = std::make_shared<RequestExperienceOverride>(std::make_shared<RequestExperienceOverride::Parameters>());
    std::string error;
    // The two texts tell an error reported with a web service from one reported with a null
    // pointer.
    none->onError += [&](IWebService* w) { error = w ? w->Error() : "no web service"; };
    none->Send();
    // No step is taken between Send and this check, so the callback has to run inside Send.
    EXPECT_EQ(error, RequestExperienceOverride::noGameError);  // at once, nothing sent
    e.Step(3);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(GamesEndpointTest, PlayerStateOnlineAndAfterOneSecondOffline) {
    backend.Json("GET", "/games/g1/player-state", 200, R"({"coins":12,"spendables":{"s1":2}})");
    auto p = std::make_shared<RequestUserGameData::Parameters>();
    p->gameId = "g1";
    p->authToken = "T";
    {
        auto request = std::make_shared<RequestUserGameData>(p);
        std::shared_ptr<PayloadUserGameData> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadUserGameData> a) { answer = a; };
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.Header("Authorization"), "Bearer T");
        EXPECT_EQ(r.Header("client-version"), "1.2.3");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->coins, 12);
    }
    engine::Prefs prefs(::testing::TempDir() + "/player-state-offline-prefs.json");
    auto store = std::make_shared<OfflineManager>(&prefs);
    store->WhenEnabled();
    store->SetUseOfflineMode(true);
    // Created before the offline sends, whose answers arrive later through routines and not inside
    // Send.
    core::AsyncProcessor::Instance();  // the shared routine host
    backend.Clear();

    // Collects what one offline send reported. The error starts as "none", so a callback that
    // never ran differs from one that ran with a null web service, which stores "null".
    struct Outcome {
        std::shared_ptr<PayloadUserGameData> answer;
        std::string error = "none";
    };
    // Starts a request and returns at once, so three of them can wait side by side. The callbacks
    // hold the outcome by value as a shared pointer, because they run after this lambda and its
    // locals are gone.
    auto send = [&](const std::string& game, bool disposeAtOnce) {
        auto q = std::make_shared<RequestUserGameData::Parameters>();
        q->gameId = game;
        auto request = std::make_shared<RequestUserGameData>(q);
        auto outcome = std::make_shared<Outcome>();
        request->onSuccess += [outcome](std::shared_ptr<PayloadUserGameData> a) { outcome->answer = a; };
        request->onError += [outcome](IWebService* w) { outcome->error = w ? w->Error() : "null"; };
        request->Send();
        if (disposeAtOnce) request->Dispose();
        return outcome;  // the waiting answer keeps the request alive
    };
    PayloadUserGameData kept;
    kept.coins = 7;
    // Only g1 has stored data. The g2 request below therefore takes the error path, and the third,
    // though its data exists, is disposed before its answer is due.
    store->SaveUserGameData(&kept, "g1");
    auto stored = send("g1", false);
    auto missing = send("g2", false);
    auto disposed = send("g1", true);
    // At 0.9 seconds neither an answer nor an error may have arrived; the missing entry has to
    // wait as long as the stored one.
    e.StepSeconds(0.9f);
    EXPECT_FALSE(stored->answer);
    EXPECT_EQ(missing->error, "none");
    // Brings the total to 1.1 seconds, just past the one-second wait.
    e.StepSeconds(0.2f);
    ASSERT_TRUE(stored->answer);
    EXPECT_EQ(stored->answer, store->GetUserGameData("g1"));  // shared: changes persist
    EXPECT_EQ(missing->error, OfflineWebService::NothingStored);
    // Disposing during the wait silences both callbacks, unlike the online spendables request
    // above, which still delivers after Dispose.
    EXPECT_FALSE(disposed->answer);
    EXPECT_EQ(disposed->error, "none");
    EXPECT_EQ(backend.RequestCount(), 0u);
}

}  // namespace
}  // namespace backend::test
