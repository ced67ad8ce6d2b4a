/*
 * Drives the dictionary and leaderboard overview requests against the fixture's test backend and
 * checks when a stored entry may stand in for the network. Each test registers a canned answer,
 * sends requests, steps until a callback has fired, then inspects what the backend recorded. The
 * success and cache callbacks fill the same variable, so a cached answer is told from a fresh one
 * by the request count or by the web service's own flag. Recorded requests pile up until cleared,
 * which makes the counts cumulative within a test.
 */
#include <memory>
#include <string>
#include <vector>

#include "backend/requests/RequestLeaderboardOverview.h"
#include "backend/requests/RequestLocalizationDictionary.h"
#include "backend/tests/WebTestSupport.h"
#include "backend/web/CachableWebServiceHttpClientGet.h"
#include "backend/web/RequestImpl.h"

namespace backend::test {
namespace {

using CachedEndpointTest = WebTest;

// Sends a dictionary request and waits for its one answer (fresh or cached).
std::shared_ptr<PayloadLocalizationDictionary> SendDictionary(WebTest& t, std::function<bool(std::function<bool()>)> step,
                                                              std::shared_ptr<RequestLocalizationDictionary::Parameters> p,
                                                              bool online) {
    (void)t;
    auto request = std::make_shared<RequestLocalizationDictionary>(p);
    // Set before Send, because this flag decides whether the network or the stored entry answers.
    request->IsInternetConnected = online;
    // Stays null when the request fails, so callers assert on the returned pointer; the failed
    // flag is there to end the wait on an error.
    std::shared_ptr<PayloadLocalizationDictionary> answer;
    bool failed = false;
    request->onSuccess += [&](std::shared_ptr<PayloadLocalizationDictionary> a) { answer = a; };
    request->onCacheLoaded += [&](std::shared_ptr<PayloadLocalizationDictionary> a) { answer = a; };
    request->onError += [&](IWebService*) { failed = true; };
    request->Send();
    step([&] { return answer || failed; });
    return answer;
}

TEST_F(CachedEndpointTest, DictionaryQueryHasOnlyTheGivenFields) {
    backend.Json("GET", "/translations", 200, R"({"translations":{"es":{"name":"es","key_to_string":{"k":"v"}}}})");
    struct Case {
        std::string language, game, query;
    };
    for (const Case& c : {Case{"es", "g1", "game_id=g1&language=es"}, Case{"es", "", "language=es"},
                          Case{"", "g1", "game_id=g1"}, Case{"", "", ""}}) {
        SCOPED_TRACE(c.query);
        // Drops the recorded requests but keeps the registered answer, so the count below is 1 in
        // each pass.
        backend.Clear();
        auto p = std::make_shared<RequestLocalizationDictionary::Parameters>(c.language, c.game);
        auto answer = SendDictionary(*this, [&](std::function<bool()> f) { return StepUntil(f); }, p, true);
        ASSERT_EQ(backend.RequestCount(), 1u);
        auto r = backend.Requests()[0];
        EXPECT_EQ(r.path, "/translations");
        EXPECT_EQ(r.query, c.query);
        EXPECT_EQ(r.Header("client-version"), "1.2.3");
        EXPECT_FALSE(r.HasHeader("Authorization"));
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->Translations.Size(), 1u);
        // The text for the last case, which has no query, is also the start of the earlier cases'
        // lines; comparing the newest line for equality keeps those from passing in its place.
        std::string logged = "Requesting dictionary from: " + backend.Url("/translations") +
                             (c.query.empty() ? "" : "?" + c.query);
        ASSERT_FALSE(Lines(logged).empty());
        EXPECT_EQ(Lines(logged).back(), logged);  // the latest line is this request's URL, whole
    }
}

TEST_F(CachedEndpointTest, DictionaryAsksTheNetworkWhileOnlineAndServesTheEntryOffline) {
    backend.Json("GET", "/translations", 200, R"({"translations":{"es":{"name":"es"}}})");
    auto p = std::make_shared<RequestLocalizationDictionary::Parameters>("es", "gx");
    auto step = [&](std::function<bool()> f) { return StepUntil(f); };
    ASSERT_TRUE(SendDictionary(*this, step, p, true));
    ASSERT_TRUE(SendDictionary(*this, step, p, true));
    EXPECT_EQ(backend.RequestCount(), 2u);
    // The count staying at 2 shows that this answer came from the entry left by the online sends.
    auto cached = SendDictionary(*this, step, p, false);
    EXPECT_EQ(backend.RequestCount(), 2u);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->Translations.Size(), 1u);
}

TEST_F(CachedEndpointTest, LeaderboardOverviewDefaultsToThreeAndAlwaysAsksTheNetwork) {
    backend.Json("GET", "^/(public-)?leaderboards/g1", 200, R"({"count":4})");
    // The third pass repeats the private request of the first, so an entry stored by the first
    // would have its chance to answer here.
    for (bool isPublic : {false, true, false}) {
        auto p = std::make_shared<RequestLeaderboardOverview::Parameters>();
        p->IsPublic = isPublic;
        p->GameId = "g1";
        p->AuthToken = "T";
        auto request = std::make_shared<RequestLeaderboardOverview>(p);
        std::shared_ptr<PayloadLeaderboard> answer;
        request->onSuccess += [&](std::shared_ptr<PayloadLeaderboard> a) { answer = a; };
        request->onCacheLoaded += [&](std::shared_ptr<PayloadLeaderboard> a) { answer = a; };
        request->Send();
        ASSERT_TRUE(StepUntil([&] { return answer != nullptr; }));
        EXPECT_EQ(answer->Count, 4);
        ASSERT_TRUE(request->request);
        EXPECT_FALSE(request->request->IsLoadedFromCache());
    }
    auto all = backend.Requests();
    ASSERT_EQ(all.size(), 3u);  // the entry written by the first answer served none of them
    EXPECT_EQ(all[1].path, "/public-leaderboards/g1");
    for (const auto& r : all) {
        EXPECT_EQ(r.query, "count=3");
        EXPECT_EQ(r.Header("Authorization"), "Bearer T");
        EXPECT_EQ(r.Header("client-version"), "1.2.3");
    }
}

}  // namespace
}  // namespace backend::test
