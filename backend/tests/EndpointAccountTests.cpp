/*
 * Sends each account and game request to a local backend and checks both directions: the method,
 * path, query, headers and body that arrive, and the payload parsed from the answer. A test
 * registers an answer, fills a Parameters object, binds a typed success handler and then sends,
 * since the payload is delivered only through that handler. The endpoints differ in the headers
 * they carry: login goes without bearer token and client version, app data without the token, and
 * code redemption without the version. Passwords, tokens and coupon codes must also stay out of
 * the log.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/requests/RequestAppData.h"
#include "backend/requests/RequestChallenge.h"
#include "backend/requests/RequestCodeRedemption.h"
#include "backend/requests/RequestImpulsePurchaseSpendables.h"
#include "backend/requests/RequestLogin.h"
#include "backend/requests/RequestSetCoinCount.h"
#include "backend/requests/RequestUserData.h"
#include "backend/requests/RequestVirtualGoodsReset.h"
#include "backend/tests/EndpointTestSupport.h"
#include "backend/web/RequestImpl.h"

namespace backend::test {
namespace {

// Adds nothing to the shared fixture; it gives the tests here a suite name of their own.
class EndpointTest : public EndpointFixture {};

TEST_F(EndpointTest, LoginPostsEscapedCredentialsWithoutAuthOrVersionAndNeverLogsThem) {
    backend.Json("POST", "/login", 200, R"({"token":"tok-123","user":{"username":"ann"}})");
    auto p = std::make_shared<RequestLogin::Parameters>();
    p->username = "ann";
    // The quote and the backslash would break the JSON body if they were pasted in unescaped.
    p->password = R"(pa"ss\word)";
    auto request = std::make_shared<RequestLogin>(p);
    std::shared_ptr<PayloadLogin> answer;
    request->onSuccess += [&](std::shared_ptr<PayloadLogin> a) { answer = a; };
    // Starts as false, so a send that reports nothing back cannot pass for a success.
    bool ok = false;
    auto r = SendAndRecord(*request, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/login");
    EXPECT_FALSE(r.HasHeader("Authorization"));
    EXPECT_FALSE(r.HasHeader("client-version"));
    // rfind from position 0 tests for a prefix, so a charset after the media type is accepted.
    EXPECT_EQ(r.Header("Content-Type").rfind("application/json", 0), 0u);
    auto body = nlohmann::json::parse(r.body);
    // Compares parsed JSON, so the order of the keys and the spacing do not matter.
    EXPECT_EQ(body, (nlohmann::json{{"username", "ann"}, {"password", R"(pa"ss\word)"}}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->token, "tok-123");
    ASSERT_TRUE(answer->user);
    EXPECT_EQ(answer->user->username, "ann");
    EXPECT_FALSE(AnyLineContains("tok-123"));
    EXPECT_FALSE(AnyLineContains("ss\\word"));
}

TEST_F(EndpointTest, AppDataAsksForPlatformAndClientVersion) {
    backend.Json("GET", "/client-versions/android/1.2.3", 200,
                 R"({"version_major":1,"is_live":true,"client_games":[{"game":{"id":"g1"}}],"device_blacklist":["x1"]})");
    auto p = std::make_shared<RequestAppData::Parameters>();
    // Only the platform is a parameter. The 1.2.3 in the path is the client version that also goes
    // into the header.
    p->platform = "android";
    auto request = std::make_shared<RequestAppData>(p);
    std::shared_ptr<PayloadAppData> answer;
    request->onSuccess += [&](std::shared_ptr<PayloadAppData> a) { answer = a; };
    bool ok = false;
    auto r = SendAndRecord(*request, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.Header("client-version"), "1.2.3");
    EXPECT_FALSE(r.HasHeader("Authorization"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->versionMajor, 1);
    EXPECT_TRUE(answer->isLive);
    // Each entry of client_games wraps its game in an object under "game", so one wrapper must
    // give one game.
    EXPECT_EQ(answer->games.size(), 1u);
    // The answer calls this list device_blacklist; the payload keeps it under another name.
    EXPECT_EQ(answer->recordingBlacklist, std::vector<std::string>{"x1"});
}

TEST_F(EndpointTest, AuthorizedGetsCarryBearerAndVersionAndParseTheirAnswers) {
    backend.Json("GET", "/challenges/c7", 200, R"({"achievement_id":"b1","items":{}})");
    backend.Json("GET", "/users", 200, R"([{"username":"a b&c"},{"username":"z"}])");
    // An empty body is a valid answer here, because the success handler of this endpoint takes no
    // payload.
    backend.Json("GET", "/games/g1/reset-virtual-goods", 200, "");
    struct Case {
        // make builds the request and binds its typed handler; parsed tells whether the expected
        // content has arrived. Both work on the locals declared below through references, so those
        // have to live as long as the cases.
        std::string name, path, query;
        std::function<std::shared_ptr<Request<>>()> make;
        std::function<bool()> parsed;
    };
    std::shared_ptr<PayloadChallenge> challenge;
    std::shared_ptr<std::vector<PayloadUser>> users;
    bool reset = false;
    std::vector<Case> cases = {
        {"challenge", "/challenges/c7", "",
         [&] {
             auto p = std::make_shared<RequestChallenge::Parameters>();
             p->challengeId = "c7";
             p->authToken = "T";
             auto r = std::make_shared<RequestChallenge>(p);
             r->onSuccess += [&](std::shared_ptr<PayloadChallenge> a) { challenge = a; };
             return r;
         },
         [&] { return challenge && challenge->badgeId == "b1" && challenge->items; }},
        {"user search", "/users", "username=a%20b%26c",
         [&] {
             auto p = std::make_shared<RequestUserData::Parameters>();
             // The space and the ampersand have to be percent-encoded. A bare & would end the
             // value and begin another parameter, so "a b&c" must arrive as a%20b%26c.
             p->username = "a b&c";
             p->authToken = "T";
             auto r = std::make_shared<RequestUserData>(p);
             r->onSuccess += [&](std::shared_ptr<std::vector<PayloadUser>> a) { users = a; };
             return r;
         },
         [&] { return users && users->size() == 2 && (*users)[0].username == "a b&c"; }},
        {"virtual goods reset", "/games/g1/reset-virtual-goods", "",
         [&] {
             auto p = std::make_shared<RequestVirtualGoodsReset::Parameters>();
             p->gameId = "g1";
             p->authToken = "T";
             auto r = std::make_shared<RequestVirtualGoodsReset>(p);
             r->onSuccess += [&] { reset = true; };
             return r;
         },
         [&] { return reset; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the requests of the previous case, so the count of 1 and the first entry below
        // belong to this one.
        backend.Clear();
        // Typed successes go to the typed callback bound in `make`; this view is the untyped frame.
        auto request = c.make();
        bool failed = false;
        request->onError += [&](IWebService*) { failed = true; };
        request->Send();
        // Waits for the expected content and not for just any success, so an answer that was
        // parsed wrongly does not end the wait.
        ASSERT_TRUE(StepUntil([&] { return failed || c.parsed(); }));
        EXPECT_FALSE(failed);
        ASSERT_EQ(backend.RequestCount(), 1u);
        auto r = backend.Requests()[0];
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.path, c.path);
        EXPECT_EQ(r.query, c.query);
        EXPECT_EQ(r.Header("Authorization"), "Bearer T");
        EXPECT_EQ(r.Header("client-version"), "1.2.3");
        EXPECT_TRUE(c.parsed());
    }
}

TEST_F(EndpointTest, ImpulsePurchaseSpendablesWrapsTheArrayAndToleratesAnythingElse) {
    struct Case {
        std::string body;
        size_t purchases;
    };
    // The backend sends a bare array, which the payload holds as its purchases. An object, or text
    // that is not JSON at all, must still arrive as a success with an empty list.
    for (const Case& c : {Case{R"([{"id":"p1","coins":5},{"id":"p2"}])", 2}, Case{R"({"not":"array"})", 0},
                          Case{"garbage", 0}}) {
        SCOPED_TRACE(c.body);
        backend.Clear();
        backend.Json("GET", "/games/g1/impulse-purchase", 200, c.body);
        auto p = std::make_shared<RequestImpulsePurchaseSpendables::Parameters>();
        p->gameId = "g1";
        p->authToken = "T";
        auto request = std::make_shared<RequestImpulsePurchaseSpendables>(p);
        std::shared_ptr<PayloadImpulsePurchaseSpendables> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadImpulsePurchaseSpendables> a) { answer = a; };
        bool ok = false;
        auto r = SendAndRecord(*request, ok);
        EXPECT_EQ(r.Header("Authorization"), "Bearer T");
        EXPECT_EQ(r.Header("client-version"), "1.2.3");
        // Set only by the success handler, so this also proves that the two unusable bodies did
        // not end as errors.
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->purchases.size(), c.purchases);
        // The cases with no purchases have no first element to look at.
        if (c.purchases) {
            EXPECT_EQ(answer->purchases[0].Id, "p1");
            EXPECT_EQ(answer->purchases[0].coins, 5);
        }
    }
}

TEST_F(EndpointTest, SetCoinCountPatchesTheCountWithVersion) {
    backend.Json("PATCH", "/coin-count", 200, "{}");
    auto p = std::make_shared<RequestSetCoinCount::Parameters>();
    p->authToken = "T";
    p->coins = 250;
    auto request = std::make_shared<RequestSetCoinCount>(p);
    bool ok = false;
    auto r = SendAndRecord(*request, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.method, "PATCH");
    // Compared as exact text: the count is the only field and there is no spacing.
    EXPECT_EQ(r.body, R"({"coins":250})");
    EXPECT_EQ(r.Header("Authorization"), "Bearer T");
    EXPECT_EQ(r.Header("client-version"), "1.2.3");
    EXPECT_EQ(r.Header("Content-Type").rfind("application/json", 0), 0u);
}

TEST_F(EndpointTest, CodeRedemptionPostsTheCodeWithoutVersionAndKeepsItOutOfTheLog) {
    backend.Json("POST", "/users/coupon-redemption", 200, R"({"is_success":true,"part_id":"p9"})");
    auto p = std::make_shared<RequestCodeRedemption::Parameters>();
    p->AuthToken = "T";
    p->CouponCode = "SECRET-CODE";
    auto request = std::make_shared<RequestCodeRedemption>(p);
    std::shared_ptr<PayloadCodeRedemption> answer;
    request->onSuccess += [&](std::shared_ptr<PayloadCodeRedemption> a) { answer = a; };
    bool ok = false;
    auto r = SendAndRecord(*request, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.method, "POST");
    // On the wire the field is coupon_code, whatever the property is called.
    EXPECT_EQ(nlohmann::json::parse(r.body), (nlohmann::json{{"coupon_code", "SECRET-CODE"}}));
    EXPECT_EQ(r.Header("Authorization"), "Bearer T");
    EXPECT_FALSE(r.HasHeader("client-version"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsSuccess);
    EXPECT_EQ(answer->PartId, "p9");
    EXPECT_FALSE(AnyLineContains("SECRET-CODE"));
}

TEST_F(EndpointTest, AnUnparsableAnswerBecomesAnError) {
    // The status is 200, so only the failed parse can turn this answer into an error.
    backend.Json("GET", "/challenges/c1", 200, "not json");
    auto p = std::make_shared<RequestChallenge::Parameters>();
    p->challengeId = "c1";
    auto request = std::make_shared<RequestChallenge>(p);
    // Starts as true, so the check below fails if the outcome is not reported at all.
    bool ok = true;
    SendAndRecord(*request, ok);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace backend::test
