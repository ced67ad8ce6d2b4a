/*
 * Checks the analytics events from their constructors to the JSON text the host gets. The fixture
 * builds an engine whose host channel writes into a vector; an event given to Properties goes
 * through AnalyticsSender and the Android platform service into that vector, and the text inside
 * the envelope comes back for an exact comparison. Events fill some fields from AnalyticsContext,
 * which has no app controller until a test calls UseAppDataManager, so an event must be
 * constructed after that call to pick up the user, game and session. The wall clock is a fixture
 * member that tests set.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/HostChannel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/CancelledMarketPlaceTransactionPayload.h"
#include "host/analytics/ChallengesPanelPayload.h"
#include "host/analytics/CodeRedemptionPayload.h"
#include "host/analytics/CollidedInRunnerPayload.h"
#include "host/analytics/CompletedMapTutorialsPayload.h"
#include "host/analytics/CreatedVideoPayload.h"
#include "host/analytics/DownloadedOfflineGamePayload.h"
#include "host/analytics/EarnedCombosPayload.h"
#include "host/analytics/EnteredMarketPlacePayload.h"
#include "host/analytics/FinalizedKeyImpulsePurchasePayload.h"
#include "host/analytics/InitializedImpulsePurchasePayload.h"
#include "host/analytics/InitializedMarketPlaceTransactionPayload.h"
#include "host/analytics/InitializedWheelOfFortunePayload.h"
#include "host/analytics/ReceivedFreeTokensPayload.h"
#include "host/analytics/ReportedLocationPayload.h"
#include "host/analytics/SelectedAvatarButtonPayload.h"
#include "host/analytics/SelectedMarketPlaceActionPayload.h"
#include "host/analytics/SelectedSpendablePayload.h"
#include "host/analytics/SendPayload.h"
#include "host/analytics/SpawnedGamePayload.h"
#include "host/analytics/SpentTimeInAvatarPayload.h"
#include "host/analytics/SpentTimeInAvatarTutorialPayload.h"
#include "host/analytics/SpentTimeInDashvalePayload.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/analytics/SpentTimeInTumbraPayload.h"
#include "host/analytics/StartedGamePayload.h"
#include "host/analytics/SwipedInfoCardPayload.h"
#include "host/analytics/TappedButtonInCustomBackgroundPayload.h"
#include "host/analytics/TappedButtonInGameSelectorPayload.h"
#include "host/analytics/TappedButtonInJournal.h"
#include "host/analytics/TappedButtonInJournalVideoPayload.h"
#include "host/analytics/TappedButtonInLoadingPayload.h"
#include "host/analytics/TappedButtonInMyStats.h"
#include "host/analytics/TappedButtonInReactionPayload.h"
#include "host/analytics/TappedButtonInRunnerPayload.h"
#include "host/analytics/TappedButtonInStaticTutorialPayload.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"
#include "host/analytics/TappedChallengeBannerPayload.h"
#include "host/analytics/TappedCollectibleJournalPayload.h"
#include "host/analytics/TappedExitButtonPayload.h"
#include "host/analytics/TappedInfoCardsPayload.h"
#include "host/analytics/TappedLeaderboardButtonPayload.h"
#include "host/analytics/TappedToggleInGameSelectorPayload.h"
#include "host/analytics/UnlockedLevelPayload.h"
#include "host/analytics/ViewedEnvironmentPayload.h"
#include "host/analytics/ViewedGameSelectorPayload.h"
#include "host/analytics/ViewedImpulsePurchasePayload.h"
#include "host/analytics/ViewedWheelOfFortunePayload.h"
#include "host/messages/HostMessageJson.h"
#include "host/platform/PlatformServiceAndroid.h"

using namespace host;
using engine::compat::DateTime;
using engine::compat::DateTimeKind;

namespace {

DateTime Utc(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return DateTime::FromParts(year, month, day, hour, minute, second, millisecond, DateTimeKind::Utc);
}

// A fresh engine with a stopped wall clock, an Android platform service as the sender's, and the
// host messages as the host receives them.
class AnalyticsTest : public ::testing::Test {
public:
    // The member initialisers have run by now, so the engine is current and scene objects can be
    // created. The receiver takes the place of the native host: each JSON text passed to the host
    // channel is appended to sent. The controller gets its data manager here but is not given to
    // AnalyticsContext, which leaves the case without a manager as the default for tests.
    AnalyticsTest() {
        engine.Host().SetReceiver([this](const std::string& json) { sent.push_back(json); });
        platform = engine::SceneObject::Create("Platform")->AddComponent<PlatformServiceAndroid>();
        platform->Setup();
        AnalyticsSender::SetPlatformService(platform);
        controller.appDataManager = appData;
    }

    void StopClockAt(const DateTime& utc) {
        // Goes through Unix milliseconds, so anything finer than a millisecond is lost. The
        // engine's clock callback reads now on each call, so the new time holds at once, with no
        // restart of the engine.
        now = std::chrono::system_clock::time_point{} + std::chrono::milliseconds(utc.ToUnixMilliseconds());
    }
    void UseAppDataManager() { AnalyticsContext::SetAppController(&controller); }

    // The "properties" text of the one event sent since the last call, after checking the
    // envelope and the event name.
    template <class T>
    std::string Properties(const T& event, const std::string& eventName) {
        sent.clear();
        AnalyticsSender::SendEngineAnalytics(event);
        // ADD_FAILURE rather than ASSERT, because ASSERT needs a function that returns void; it
        // marks the test as failed and lets the caller go on with its next row.
        if (sent.size() != 1) {
            ADD_FAILURE() << "sent " << sent.size() << " messages";
            return {};
        }
        // The whole start of the text is fixed, including key order and the absence of blanks. The
        // event name is spliced in unescaped, which suffices for names without quotes or
        // backslashes.
        const std::string prefix =
            R"({"SwiftMessageType":6,"Payload":{"eventName":")" + eventName + R"(","properties":)";
        const std::string& json = sent[0];
        // A text shorter than the prefix plus two would make the length passed to substr below
        // wrap round to a huge value, so it is turned away here. The two closing braces belong to
        // Payload and to the message itself.
        if (json.rfind(prefix, 0) != 0 || json.size() < prefix.size() + 2 ||
            json.compare(json.size() - 2, 2, "}}") != 0) {
            ADD_FAILURE() << "unexpected envelope " << json;
            return {};
        }
        // Cuts out what lies between the prefix and the two closing braces: for an event without
        // keys, whose message ends in "properties":{}}}, the result is {}.
        return json.substr(prefix.size(), json.size() - prefix.size() - 2);
    }

    // Declared before engine, whose options hold a callback that reads it; members are initialised
    // in declaration order, so it has a value before the engine can ask for the time.
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::time_point{} + std::chrono::hours(1);
    engine::Engine engine{[this] {
        engine::EngineOptions o = engine::test::QuietOptions();
        o.wallClock = [this] { return now; };
        return o;
    }()};
    std::vector<std::string> sent;
    PlatformServiceAndroid* platform = nullptr;
    core::FakeAppDataManager* appData =
        engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
    core::FakeAppController controller;
};

// An element for spendableUseSet: id ends up in the spendables list and duration, at the same
// position, in the interactions list.
struct SpendableUse {
    std::string id;
    float duration = 0;
};

}  // namespace

// Covers two ways of having no service: none set, and one set but since destroyed. In both the
// event vanishes with no exception, and in the first no log line is added either.
TEST_F(AnalyticsTest, AnEventWithoutAPlatformServiceIsDroppedWithoutATrace) {
    AnalyticsSender::SetPlatformService(nullptr);
    size_t logLines = engine.Log().Recent().size();
    AnalyticsSender::SendEngineAnalytics(ViewedGameSelectorPayload{});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(engine.Log().Recent().size(), logLines);

    AnalyticsSender::SetPlatformService(platform);
    // The sender still holds the pointer it was given; destroying the scene object destroys the
    // component too, so the next send has to notice that.
    engine::Destroy(platform->GetSceneObject());
    AnalyticsSender::SendEngineAnalytics(ViewedGameSelectorPayload{});
    EXPECT_TRUE(sent.empty()) << "a destroyed service is not used";
}

// Sends a default-constructed instance of each listed event and compares the complete properties
// text, so a key that is added, renamed, dropped or moved fails its row. No app controller is set,
// hence ids that the context could supply are null here too.
TEST_F(AnalyticsTest, EveryEventCarriesItsNameAndExactlyItsKeysWithUnsetTextsAsNull) {
    struct Row {
        std::string eventName;
        std::function<std::string(AnalyticsTest&, const std::string&)> properties;
        std::string expected;
    };
    // Builds a row's function from an event: the inner lambda keeps its own copy of the event,
    // since the argument is gone before the rows are run, and calls Properties with the concrete
    // type.
    auto of = [](auto event) {
        return [event](AnalyticsTest& t, const std::string& name) { return t.Properties(event, name); };
    };
    // Unset texts, lists and optional values are written as null, flags as false, integers as 0
    // and floats as 0.0, the decimal point showing which number type a field has. Three rows have
    // the name spentTimeInGame; of these Dashvale appends level and destroyedVillain after the
    // shared keys, while Tumbra adds none. The blank at the end of one event name is part of the
    // text the host gets.
    const Row rows[] = {
        {"cancelledMarketPlaceTransaction", of(CancelledMarketPlaceTransactionPayload{}),
         R"({"gameId":null,"gameSessionId":null,"screen":null})"},
        {"challengesPanel", of(ChallengesPanelPayload{}),
         R"({"gameId":null,"gameSessionId":null,"challengeId":null,"challengePanelSessionId":null,"timeHeldOpen":null,"result":null})"},
        {"codeRedemption", of(CodeRedemptionPayload{}),
         R"({"button":null,"alreadyRedeemed":false,"isSuccess":false})"},
        {"collidedInRunner", of(CollidedInRunnerPayload{}),
         R"({"gameSessionId":null,"gameId":null,"userId":null,"metersRun":0,"obstacleId":null,"trackSegmentId":null,"themeId":null})"},
        {"completedMapTutorials", of(CompletedMapTutorialsPayload{}),
         R"({"gameSessionId":null,"gameId":null})"},
        {"createdVideo", of(CreatedVideoPayload{}),
         R"({"gameSessionId":null,"gameId":null,"enterScreen":null,"hasAddedReaction":false,"collectibleId":null,)"
         R"("collectibleTransactionId":null,"videoSessionId":null,"recordingGameClipCount":0,)"
         R"("recordingReactionClipCount":0,"isAR":false,"avatarIds":null,"avatarAnimationIds":null,)"
         R"("avatarBackgroundId":null,"tandemo":false})"},
        {"downloadedGame", of(DownloadedOfflineGamePayload{}), R"({"gameId":null,"success":false})"},
        {"earnedCombos", of(EarnedCombosPayload{}),
         R"({"boosterNumber":0,"jumpNumber":0,"slideNumber":0,"broken":0})"},
        {"enteredMarketPlace", of(EnteredMarketPlacePayload{}),
         R"({"gameId":null,"gameSessionId":null,"screen":null})"},
        {"finalizedKeyImpulsePurchase ", of(FinalizedKeyImpulsePurchasePayload{}),
         R"({"gameSessionId":null,"gameId":null,"impulseId":null,"wasSuccessful":false})"},
        {"initializedImpulsePurchase", of(InitializedImpulsePurchasePayload{}),
         R"({"gameSessionId":null,"impulseId":null,"coinPrice":0,"price":null,"purchaseType":null,)"
         R"("eventType":null,"gameId":null,"timeRemaining":null,"inGame":false})"},
        {"initializedMarketPlaceTransaction", of(InitializedMarketPlaceTransactionPayload{}),
         R"({"gameId":null,"gameSessionId":null,"wasSuccessful":false,"apiResponseCode":null,"transactionId":null,)"
         R"("itemId":null,"itemType":null,"singleSpendableIds":null,"singleSpendableCounts":null})"},
        {"initializedWheelOfFortune", of(InitializedWheelOfFortunePayload{}),
         R"({"gameSessionId":null,"action":null,"gameId":null,"rewardName":null})"},
        {"receivedFreeTokens", of(ReceivedFreeTokensPayload{}), R"({"gameSessionId":null,"gameId":null})"},
        {"reportedLocation", of(ReportedLocationPayload{}),
         R"({"gameSessionId":null,"gameId":null,"locationId":null,"itemType":null,"itemId":null})"},
        {"selectedAvatarButton", of(SelectedAvatarButtonPayload{}),
         R"({"screen":null,"button":null,"optionalId":null,"optionalIndex":null,"newAvatarUser":false,"avatar":null})"},
        {"selectedMarketPlaceAction", of(SelectedMarketPlaceActionPayload{}),
         R"({"gameId":null,"gameSessionId":null,"itemId":null,"itemType":null})"},
        {"selectedSpendable", of(SelectedSpendablePayload{}),
         R"({"gameSessionId":null,"gameId":null,"collectibleId":null,"spendableId":null})"},
        {"spawnedGame", of(SpawnedGamePayload{}),
         R"({"gameId":null,"path":null,"gameSessionId":null,"loadStage":null,"duration":0.0})"},
        {"spentTimeInAvatar", of(SpentTimeInAvatarPayload{}),
         R"({"gameSessionId":null,"screen":null,"tandemo":false,"start":null,"end":null,"duration":0.0})"},
        {"spentTimeInAvatarTutorial", of(SpentTimeInAvatarTutorialPayload{}),
         R"({"gameSessionId":null,"screen":null,"PageIndex":null,"tutorialSkipped":false,"start":null,"end":null,"duration":0.0})"},
        {"spentTimeInGame", of(SpentTimeInGamePayload{}),
         R"({"gameSessionId":null,"gameId":null,"screen":null,"gotItemSuccessful":false,"itemType":null,)"
         R"("collectibleId":null,"impulseId":null,"interactionSuccess":false,"offline":false,"userId":null,)"
         R"("start":null,"end":null,"duration":0.0})"},
        {"spentTimeInGame", of(SpentTimeInDashvalePayload{}),
         R"({"gameSessionId":null,"gameId":null,"screen":null,"gotItemSuccessful":false,"itemType":null,)"
         R"("collectibleId":null,"impulseId":null,"interactionSuccess":false,"offline":false,"userId":null,)"
         R"("start":null,"end":null,"duration":0.0,"level":0,"destroyedVillain":0})"},
        {"spentTimeInGame", of(SpentTimeInTumbraPayload{}),
         R"({"gameSessionId":null,"gameId":null,"screen":null,"gotItemSuccessful":false,"itemType":null,)"
         R"("collectibleId":null,"impulseId":null,"interactionSuccess":false,"offline":false,"userId":null,)"
         R"("start":null,"end":null,"duration":0.0})"},
        {"startedGame", of(StartedGamePayload{}),
         R"({"gameSessionId":null,"gameId":null,"screen":null,"arMode":false,"brightenMessage":false})"},
        {"swipedInfoCard", of(SwipedInfoCardPayload{}),
         R"({"gameSessionId":null,"gameId":null,"locationId":null,"collectibleId":null})"},
        {"tappedButtonInCustomBackground", of(TappedButtonInCustomBackgroundPayload{}),
         R"({"button":null,"captureCount":0})"},
        {"tappedButtonInSelector", of(TappedButtonInGameSelectorPayload{}), R"({"button":null})"},
        {"tappedButtonInJournal", of(TappedButtonInJournal{}),
         R"({"gameId":null,"button":null,"isCollected":false,"collectibleId":null})"},
        {"tappedButtonInJournalVideo", of(TappedButtonInJournalVideoPayload{}),
         R"({"gameId":null,"gameSessionId":null,"collectibleId":null,"numOfUndo":0,"numOfRecord":0,"totalRecordTime":0.0,"result":null})"},
        {"tappedButtonInLoading", of(TappedButtonInLoadingPayload{}),
         R"({"gameId":null,"button":null,"loadTime":null,"playTime":null})"},
        {"tappedButtonInMyStats", of(TappedButtonInMyStats{}),
         R"({"gameSessionId":null,"gameId":null,"tab":null,"optionalId":null,"sessionId":null,"button":null})"},
        {"tappedButtonInReaction", of(TappedButtonInReactionPayload{}),
         R"({"gameSessionId":null,"gameId":null,"video_id":null,"button":null})"},
        {"tappedButtonInRunner", of(TappedButtonInRunnerPayload{}),
         R"({"gameSessionId":null,"optionalId":null,"button":null,"screen":null,"metersRun":0,"pointsEarned":0,)"
         R"("currentChallenge":null,"coinsEarned":0,"themeId":null})"},
        {"tappedButtonInStaticTutorial", of(TappedButtonInStaticTutorialPayload{}),
         R"({"gameSessionId":null,"gameId":null,"button":null,"pageIndex":0})"},
        {"tappedButtonInTumbra", of(TappedButtonInTumbraPayload{}),
         R"({"gameSessionId":null,"optionalId":null,"gameId":null,"button":null,"screen":null,"collectibleId":null,)"
         R"("goToCollectibleId":null,"currentChallenge":null,"spendableIds":null,"level":null,"xp":0})"},
        {"tappedChallengeBanner", of(TappedChallengeBannerPayload{}),
         R"({"gameId":null,"gameSessionId":null,"challengeId":null,"challengePanelSessionId":null,"timeLeft":null})"},
        {"tappedCollectibleJournal", of(TappedCollectibleJournalPayload{}),
         R"({"gameSessionId":null,"gameId":null,"collectibleId":null,"isCollected":false})"},
        {"tappedExitButton", of(TappedExitButtonPayload{}), R"({"gameSessionId":null,"gameId":null})"},
        {"tappedInfoCards", of(TappedInfoCardsPayload{}),
         R"({"gameSessionId":null,"gameId":null,"collectibleId":null,"isCollected":false})"},
        {"tappedButtonInLeaderboard", of(TappedLeaderboardButtonPayload{}),
         R"({"gameSessionId":null,"gameId":null,"leaderboardButton":null,"locationId":null,"itemType":null,"itemId":null})"},
        {"tappedToggleInGameSelector", of(TappedToggleInGameSelectorPayload{}),
         R"({"toggle":null,"enabled":false})"},
        {"unlockedLevel", of(UnlockedLevelPayload{}),
         R"({"metersRun":0,"points":0,"coins":0,"levelsBlocksCross":0})"},
        {"viewedEnvironment", of(ViewedEnvironmentPayload{}),
         R"({"gameSessionId":null,"gameId":null,"screen":null,"collectibleId":null,"itemType":null,"locationId":null,)"
         R"("googleLocationId":null,"googleLocationType":null,"planeDetected":false,"arMode":false,"brightenMessage":false})"},
        {"viewedGameSelector", of(ViewedGameSelectorPayload{}), "{}"},
        {"viewedImpulsePurchase", of(ViewedImpulsePurchasePayload{}),
         R"({"gameSessionId":null,"gameId":null,"impulseId":null,"purchaseType":null,"price":null,"coinPrice":0,"inGame":false})"},
        {"viewedWheelOfFortune", of(ViewedWheelOfFortunePayload{}),
         R"({"gameSessionId":null,"gameId":null})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.eventName);
        EXPECT_EQ(row.properties(*this, row.eventName), row.expected);
    }
}

TEST_F(AnalyticsTest, SetValuesAreWrittenWithTheirTypesAndShortestFloats) {
    CreatedVideoPayload video;
    video.gameId = "g1";
    video.hasAddedReaction = true;
    video.recordingGameClipCount = 3;
    // A set list becomes a JSON array in the given order, while avatarIds, left unset next to it,
    // stays null rather than [].
    video.avatarAnimationIds = std::vector<std::string>{"wave", "jump"};
    EXPECT_EQ(
        Properties(video, "createdVideo"),
        R"({"gameSessionId":null,"gameId":"g1","enterScreen":null,"hasAddedReaction":true,"collectibleId":null,)"
        R"("collectibleTransactionId":null,"videoSessionId":null,"recordingGameClipCount":3,)"
        R"("recordingReactionClipCount":0,"isAR":false,"avatarIds":null,"avatarAnimationIds":["wave","jump"],)"
        R"("avatarBackgroundId":null,"tandemo":false})");

    SpawnedGamePayload spawned;
    spawned.path = SpawnedGamePayload::Values::Path::MissingAvatar;
    // 0.1f is not exactly 0.1, and widened to double it would print as about 0.10000000149. The
    // expected 0.1 is the shortest text that reads back to the same float.
    spawned.duration = 0.1f;
    EXPECT_EQ(
        Properties(spawned, "spawnedGame"),
        R"({"gameId":null,"path":"missingAvatar ","gameSessionId":null,"loadStage":null,"duration":0.1})");
}

// Compares the constants directly with literals, without sending anything. Several texts differ
// from their constant's name, such as GameNext with pinknext or BackToMain with a blank at its
// end, so a text must not be derived from the name.
TEST_F(AnalyticsTest, ValueConstantsKeepTheirWireTextsIncludingTrailingBlanks) {
    const std::pair<std::string, std::string> constants[] = {
        {SelectedAvatarButtonPayload::Values::Button::BackToMain, "backToMain "},
        {SelectedAvatarButtonPayload::Values::Screen::Top, "top "},
        {SpawnedGamePayload::Values::Path::MissingAvatar, "missingAvatar "},
        {EnteredMarketPlacePayload::Values::Screen::SpendablesHomepage, "spendablesMap"},
        {InitializedImpulsePurchasePayload::Values::Screen::impulseUse, "impulsePotionUse"},
        {InitializedImpulsePurchasePayload::Values::Event::TimeOut, "timeout"},
        {InitializedMarketPlaceTransactionPayload::Values::APIResponse::Code403, "403"},
        {TappedButtonInLoadingPayload::Values::Button::GameNext, "pinknext"},
        {TappedButtonInCustomBackgroundPayload::Values::Button::WhenStarted, "start"},
        {TappedButtonInMyStats::Values::Button::Challenges::BackToMap, "backMaps"},
        {TappedLeaderboardButtonPayload::Values::LeaderboardButtons::MostCommonBirds, "topBirds"},
        {TappedToggleInGameSelectorPayload::Toggle::Audio, "sound"},
        {TappedButtonInTumbraPayload::Values::Button::TimeoutPotion, "timeOutPotion"},
        {SelectedAvatarButtonPayload::Values::Button::Back, "backPress"},
    };
    for (const auto& [constant, wire] : constants) EXPECT_EQ(constant, wire);
}

// An event built with a start time gets its end from the engine's clock. From 07:06:38.750 to
// 07:08:09.250 is 90.5 seconds, and the duration keeps that fraction; the two texts are cut to
// whole seconds, not rounded, so read from the texts alone the span would be 91.
TEST_F(AnalyticsTest, TimeSpentRecordsStampStartEndAndDurationFromTheEngineClock) {
    StopClockAt(Utc(2024, 3, 5, 7, 8, 9, 250));
    const DateTime start = Utc(2024, 3, 5, 7, 6, 38, 750);  // 90.5 s earlier
    const std::string times = R"("start":"2024-03-05T07:06:38","end":"2024-03-05T07:08:09","duration":90.5)";

    EXPECT_EQ(Properties(SpentTimeInAvatarPayload(start), "spentTimeInAvatar"),
              R"({"gameSessionId":null,"screen":null,"tandemo":false,)" + times + "}");
    EXPECT_EQ(
        Properties(SpentTimeInAvatarTutorialPayload(start), "spentTimeInAvatarTutorial"),
        R"({"gameSessionId":null,"screen":null,"PageIndex":null,"tutorialSkipped":false,)" + times + "}");
    // No app controller is set, yet userId is unauth and not null: the constructor with a start
    // time fills it, unlike the default constructor in the table above.
    EXPECT_EQ(
        Properties(SpentTimeInGamePayload(start), "spentTimeInGame"),
        R"({"gameSessionId":null,"gameId":null,"screen":null,"gotItemSuccessful":false,"itemType":null,)"
        R"("collectibleId":null,"impulseId":null,"interactionSuccess":false,"offline":false,"userId":"unauth",)" +
            times + "}");
}

// An empty user name counts as no user and gives unauth; the field is read from the event itself,
// with nothing sent.
TEST_F(AnalyticsTest, SpentTimeInGameNamesTheUserOrUnauth) {
    UseAppDataManager();
    struct Case {
        const char* userName;
        const char* userId;
    };
    for (const Case& c : {Case{"alice", "alice"}, Case{"", "unauth"}}) {
        appData->SetUserName(c.userName);
        EXPECT_EQ(SpentTimeInGamePayload(Utc(2024, 1, 1, 0, 0, 0, 0)).userId, c.userId);
    }
}

// Separates three inputs: a null pointer leaves both keys out of the text, an empty list writes
// both as [], and a filled list writes them in step. Unlike the unset texts, the two missing keys
// are not written as null.
TEST_F(AnalyticsTest, SpendableUsesBecomeBothListsOnlyWhenGiven) {
    SpentTimeInGamePayload event;
    // The type is spelled out because nullptr gives the compiler nothing to deduce it from.
    event.spendableUseSet<std::vector<SpendableUse>>(nullptr);
    std::string json = Properties(event, "spentTimeInGame");
    EXPECT_EQ(json.find("spendables"), std::string::npos);
    EXPECT_EQ(json.find("interactions"), std::string::npos);

    std::vector<SpendableUse> none;
    event.spendableUseSet(&none);
    EXPECT_NE(Properties(event, "spentTimeInGame")
                  .find(R"("interactionSuccess":false,"spendables":[],"interactions":[],"offline")"),
              std::string::npos);

    // 1.5 and 0.25 are exact in binary, so their texts do not depend on rounding. Entry n of one
    // list belongs to entry n of the other: net with 1.5, bait with 0.25.
    std::vector<SpendableUse> uses{{"net", 1.5f}, {"bait", 0.25f}};
    SpentTimeInDashvalePayload runner;
    runner.spendableUseSet(&uses);
    EXPECT_NE(Properties(runner, "spentTimeInGame")
                  .find(R"("spendables":["net","bait"],"interactions":[1.5,0.25])"),
              std::string::npos);
}

// The manager supplies the user, the game and the Game session; the collectible and the legacy
// session come from callbacks installed separately. All are in place before the first event is
// built, as the events take them on construction.
TEST_F(AnalyticsTest, GameRecordsFillTheSelectedGameSessionAndCollectible) {
    UseAppDataManager();
    appData->SetUserName("alice");
    appData->SetGameIdSelected("g1");  // starts the "Game" session
    // Read back rather than written as a literal, because the manager makes the id itself. The
    // dereference relies on the session started by the line above.
    const std::string session = *appData->GetSessionId("Game");
    AnalyticsContext::SetSelectedCollectibleIdSource([] { return std::optional<std::string>("c7"); });
    AnalyticsContext::SetLegacyGameSessionIdSource([] { return std::optional<std::string>("legacy-1"); });

    SpentTimeInDashvalePayload runner(Utc(2024, 1, 1, 0, 0, 0, 0));
    SpentTimeInTumbraPayload chapter(Utc(2024, 1, 1, 0, 0, 0, 0));
    // Both records are viewed through their base class, so one loop checks the fields they
    // inherit. The casts give the braced list a single element type, without which the loop would
    // not compile.
    for (const SpentTimeInGamePayload* event :
         {static_cast<SpentTimeInGamePayload*>(&runner), static_cast<SpentTimeInGamePayload*>(&chapter)}) {
        EXPECT_EQ(event->eventName(), "spentTimeInGame");
        EXPECT_EQ(event->gameId, "g1");
        EXPECT_EQ(event->gameSessionId, session);
        EXPECT_EQ(event->collectibleId, "c7");
        EXPECT_EQ(event->userId, "alice");
    }

    TappedButtonInTumbraPayload tumbra;
    EXPECT_EQ(tumbra.gameId, "g1");
    EXPECT_EQ(tumbra.gameSessionId, session);
    EXPECT_EQ(tumbra.collectibleId, "c7");

    TappedButtonInStaticTutorialPayload tutorial;
    EXPECT_EQ(tutorial.gameSessionId, "legacy-1") << "the legacy session, not the Game session";
    EXPECT_EQ(tutorial.gameId, "g1");

    // Removing the source gives an empty optional, not the c7 it last returned, so the value is
    // not cached between events.
    AnalyticsContext::SetSelectedCollectibleIdSource(nullptr);
    EXPECT_EQ(SpentTimeInTumbraPayload(Utc(2024, 1, 1, 0, 0, 0, 0)).collectibleId, std::nullopt);
}

// The same constructor is used both times; only the context differs. Without a manager the three
// app keys are null, even userId, whereas SpentTimeInGamePayload gives unauth in that case. With a
// manager the user is unauth here because the test sets no user name.
TEST_F(AnalyticsTest, CollidedInRunnerFillsTheAppKeysOnlyWithAnAppDataManager) {
    EXPECT_EQ(Properties(CollidedInRunnerPayload(120, "rock", "seg2", "forest"), "collidedInRunner"),
              R"({"gameSessionId":null,"gameId":null,"userId":null,"metersRun":120,"obstacleId":"rock",)"
              R"("trackSegmentId":"seg2","themeId":"forest"})");

    UseAppDataManager();
    appData->SetGameIdSelected("g1");
    const std::string session = *appData->GetSessionId("Game");
    EXPECT_EQ(
        Properties(CollidedInRunnerPayload(5, "log", "seg1", "beach"), "collidedInRunner"),
        R"({"gameSessionId":")" + session +
            R"(","gameId":"g1","userId":"unauth","metersRun":5,"obstacleId":"log","trackSegmentId":"seg1","themeId":"beach"})");
}

// A coin is worth 100 points and a started hundred does not count: 250 gives 2, 99 gives 0. A
// negative score, -250, gives 0 coins and not -2, while the points field keeps the value it was
// given. Both event classes follow the same rule through their own setters, and this loop fails if
// the two drift apart.
TEST_F(AnalyticsTest, PointsSetTheCoinsTheyAreWorthNeverBelowZero) {
    struct Case {
        int points, coins;
    };
    for (const Case& c : {Case{250, 2}, Case{99, 0}, Case{100, 1}, Case{-250, 0}}) {
        SCOPED_TRACE(c.points);
        TappedButtonInRunnerPayload tapped;
        tapped.SetPointsEarned(c.points);
        EXPECT_EQ(tapped.pointsEarned, c.points);
        EXPECT_EQ(tapped.coinsEarned, c.coins);
        UnlockedLevelPayload unlocked;
        unlocked.SetPoints(c.points);
        EXPECT_EQ(unlocked.points, c.points);
        EXPECT_EQ(unlocked.coins, c.coins);
    }
}

// avatar.text holds finished JSON, which is written into the properties as it is, without quotes
// or escapes, so it must itself be valid JSON. The null inside it is kept. Left unset, as in the
// table above, the avatar is written as null.
TEST_F(AnalyticsTest, TheAvatarTravelsAsANestedObject) {
    SelectedAvatarButtonPayload selected;
    selected.button = SelectedAvatarButtonPayload::Values::Button::BackToMain;
    selected.avatar.text = R"({"top":{"id":"t1"},"new":null})";
    EXPECT_EQ(
        Properties(selected, "selectedAvatarButton"),
        R"({"screen":null,"button":"backToMain ","optionalId":null,"optionalIndex":null,"newAvatarUser":false,)"
        R"("avatar":{"top":{"id":"t1"},"new":null}})");
}

// Writes a SendPayload directly with the JSON writer, past the sender and the platform service.
// The result has the same two keys that the envelope holds under Payload, but no SwiftMessageType
// around them.
TEST_F(AnalyticsTest, SendPayloadPairsTheNameWithTheEventWithoutAMessageType) {
    TappedButtonInReactionPayload reaction;
    reaction.video_id = "v9";
    EXPECT_EQ(
        engine::json::Write(SendPayload<TappedButtonInReactionPayload>(reaction)),
        R"({"eventName":"tappedButtonInReaction","properties":{"gameSessionId":null,"gameId":null,"video_id":"v9","button":null}})");
}
