/*
 * Starts the analytics test scene in a real engine and checks what it sends through the analytics
 * sender. The fixture installs a recording platform as the sender's platform service, so the
 * messages end up as JSON text in the platform's `sent` list. Events() turns that list back into
 * payloads, and the test compares their names, their order and a sample of their properties. The
 * list is not emptied between the two starts of the scene, so the last check counts both.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devtools/tests/AnalyticsTest.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/tests/TestEngine.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/testing/RecordingPlatform.h"
#include "engine/core/SceneObject.h"

namespace analyticstests {

struct AnalyticsScene : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    host::RecordingPlatform* platform = nullptr;

    AnalyticsScene() {
        platform = engine::SceneObject::Create("Platform")->AddComponent<host::RecordingPlatform>();
        host::AnalyticsSender::SetPlatformService(platform);
    }
    // The destructor body runs before the member `e` is destroyed, so the sender drops its
    // platform pointer while the engine still exists.
    ~AnalyticsScene() override { host::AnalyticsSender::SetPlatformService(nullptr); }

    // The analytics messages (type 6) sent so far, as their payloads.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        for (const std::string& m : platform->sent) {
            nlohmann::json j = nlohmann::json::parse(m);
            // A message without the field reads as -1 and is skipped like any other type.
            if (j.value("SwiftMessageType", -1) != 6) continue;
            nlohmann::json payload = j["Payload"];
            // The payload can be an object or a string that itself holds JSON. The string is
            // parsed a second time so that callers can index both forms the same way.
            if (payload.is_string()) payload = nlohmann::json::parse(payload.get<std::string>());
            out.push_back(payload);
        }
        return out;
    }
};

TEST_F(AnalyticsScene, TheSceneSendsTheTwentyThreeEventsOnceInOrder) {
    devtools::AnalyticsTest::Register();
    e.Scenes().LoadScene(devtools::AnalyticsTest::SceneName, engine::LoadSceneMode::Additive);
    for (int i = 0; i < 5; ++i) e.Step();

    const std::vector<nlohmann::json> events = Events();
    // A wrong count ends the test here, because the fixed indices below, up to 22, need all the
    // events to be present.
    ASSERT_EQ(events.size(), static_cast<size_t>(devtools::AnalyticsTest::EventCount));
    const std::vector<std::string> names = {
        "cancelledMarketPlaceTransaction", "createdVideo", "enteredMarketPlace", "initializedMarketPlaceTransaction",
        "receivedFreeTokens", "selectedMarketPlaceAction", "spawnedGame", "spentTimeInGame", "tappedButtonInReaction",
        "tappedExitButton", "tappedInfoCards", "initializedImpulsePurchase", "viewedImpulsePurchase",
        "tappedButtonInLeaderboard", "initializedWheelOfFortune", "swipedInfoCard", "completedMapTutorials",
        "selectedSpendable", "viewedEnvironment", "viewedWheelOfFortune", "tappedCollectibleJournal",
        "tappedToggleInGameSelector", "viewedGameSelector"};
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(events[i].value("eventName", ""), names.at(i));
        const nlohmann::json& p = events[i]["properties"];
        // The index is zero-based: 6 is spawnedGame, whose placeholder is spelled with a small
        // "session". The others up to 20, tappedCollectibleJournal, have "Session", and the last
        // two events carry no session id.
        if (i == 6) {
            EXPECT_EQ(p["gameSessionId"], "game session Id goes here");
        } else if (i < 21) {
            EXPECT_EQ(p["gameSessionId"], "game Session Id goes here");
        } else {
            EXPECT_FALSE(p.contains("gameSessionId"));
        }
    }

    // A few of the placeholder values, as the host reads them.
    struct Value {
        size_t index;
        const char* key;
        nlohmann::json expected;
    };
    // The comparison is strict about JSON types: coinPrice must be the number 12, while price must
    // be the string "3.99" and apiResponseCode the string "400".
    const std::vector<Value> values = {
        {0, "screen", "mainMarket"},
        {1, "enterScreen", "firstCollectible"},
        {1, "isAR", true},
        {3, "apiResponseCode", "400"},
        {3, "singleSpendableCounts", "id1, id2, id3"},
        {7, "screen", "homepage"},
        {7, "impulseId", "impulseId goes here"},
        {11, "coinPrice", 12},
        {11, "timeRemaining", "12.3"},
        {12, "price", "3.99"},
        {18, "arMode", true},
        {20, "collectibleId", "collectible id goes here"},
        {21, "toggle", "ar"},
        {21, "enabled", true},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(std::string(names.at(v.index)) + "." + v.key);
        EXPECT_EQ(events.at(v.index)["properties"][v.key], v.expected);
    }
    EXPECT_TRUE(events.at(22)["properties"].empty());

    // A second start of the scene sends them again, once.
    for (engine::Scene s : e.Scenes().LoadedScenes(false))
        if (s.Name() == devtools::AnalyticsTest::SceneName) e.Scenes().UnloadScene(s);
    // The loop above has unloaded the scene, so this load starts it anew. The recorded messages
    // add up to 23 + 23 = 46.
    e.Scenes().LoadScene(devtools::AnalyticsTest::SceneName, engine::LoadSceneMode::Additive);
    for (int i = 0; i < 5; ++i) e.Step();
    EXPECT_EQ(Events().size(), 2u * devtools::AnalyticsTest::EventCount);
}

}  // namespace analyticstests
