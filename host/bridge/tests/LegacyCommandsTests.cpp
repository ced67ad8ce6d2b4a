#include <chrono>
#include <string>
#include <vector>

#include "backend/legacy/UserData.h"
#include "core/ui/legacy/BackgroundManager.h"
#include "engine/core/EngineOptions.h"
#include "engine/render/Camera.h"  // the manager keeps a handle on one
#include "engine/render/RenderSettings.h"
#include "host/bridge/legacy/AppData.h"
#include "host/bridge/tests/LegacyBridgeTestSupport.h"

namespace host::legacytest {
namespace {

// The commands enter at the current bridge, but the effects are read from the legacy side: its
// static events, `UserData` and `AppData`.
TEST_F(LegacyBridgeTest, TheCurrentBridgePassesItsCommandsOnAndNoLineCarriesTheToken) {
    AddBridge<SwiftEventManagerLegacy>();
    std::vector<bool> payments;
    SwiftEventManager::OnUpdateImpulsePurchasePayment() += [&](bool v) { payments.push_back(v); };
    int shown = 0;
    SwiftEventManager::OnShowMapView() += [&] { ++shown; };
    // The token occurs nowhere else in the test, so a hit in the log at the end can only come from
    // the login.
    const std::string token = "tk-5ecret-77";

    EXPECT_TRUE(Host("SetLogin", R"({"userName":"ann","authToken":")" + token + R"("})"));
    EXPECT_EQ(appData->UserName(), "ann");
    EXPECT_EQ(database->AuthToken(), token);
    EXPECT_TRUE(database->HasUserCheckedAuthentication());

    Host("UpdateImpulsePurchase", "TRUE");
    Host("UpdateImpulsePurchase", "yes");
    // "TRUE" is read ignoring case and raises the event; "yes" is no boolean and raises nothing,
    // so two commands leave one entry.
    EXPECT_EQ(payments, std::vector<bool>{true});
    // The error gives the length of the refused text, 3 for "yes", and not the text itself.
    EXPECT_EQ(EngineLines(engine::LogType::Error), Lines{"Couldn't parse: a text of 3 bytes"});

    Host("UpdatePlayerKeys", "25");
    EXPECT_EQ(backend::UserData::GetData().CoinCount, 25);

    AppData::SetTrackedTime(12.5f);
    Host("ShowMapsView");  // signed in: the lighter clean-up, then the map view
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(AppData::GameTimeAfterEditStart(), 12.5f);
    // The list was not cleared since the fixture was built, so this also shows that the earlier
    // commands added no step. Unlike the full clean-up, there is no "host 6" and no
    // "spawner.CleanupScene".
    EXPECT_EQ(steps, (Lines{"ar.StopAR", "recorders.Clear", "joystick.Hide"}));

    for (const std::string& line : AllLogLines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(LegacyBridgeTest, TheHostsCoinCountIsTakenWhenItIsAWholeNumberOfZeroOrMore) {
    AddBridge<SwiftEventManager>();
    // The cases share one coin count and depend on their order: a refused text is expected to
    // leave the value before it. The 25 of the first case stands through "abc", "-3" and "2.5",
    // then "0" and "7" replace it.
    const std::pair<const char*, int> cases[] = {{"25", 25},  {"abc", 25}, {"-3", 25},
                                                 {"2.5", 25}, {"0", 0},    {"7", 7}};
    for (const auto& [text, expected] : cases) {
        // True means only that the command reached the bridge; refused texts are delivered too.
        EXPECT_TRUE(Legacy("UpdatePlayerCoins", text));
        EXPECT_EQ(backend::UserData::GetData().CoinCount, expected) << text;
    }
}

// The two bridges differ in two ways: the legacy one's scene clean-up does not hide the joystick,
// and neither of its clean-ups drops the last collectible transaction.
TEST_F(LegacyBridgeTest, CleanUpsRunTheirStepsInOrder) {
    struct Case {
        bool legacy;
        const char* method;
        Lines expected;
        bool keepsLastTransaction;
    };
    const Case cases[] = {
        {false,
         "CleanupScene",
         {"host 6", "ar.StopAR", "spawner.CleanupScene", "joystick.Hide", "recorders.Clear"},
         false},
        {true, "CleanupScene", {"host 6", "ar.StopAR", "spawner.CleanupScene", "recorders.Clear"}, true},
        {false, "CleanupGame", {"ar.StopAR", "recorders.Clear", "joystick.Hide"}, false},
        {true, "CleanupGame", {"ar.StopAR", "recorders.Clear", "joystick.Hide"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.legacy ? " legacy" : " base"));
        SwiftEventManager* bridge =
            c.legacy ? static_cast<SwiftEventManager*>(AddBridge<SwiftEventManagerLegacy>())
                     : AddBridge<SwiftEventManager>();
        // The base bridge's load message is out by the end of this step. It has to come before the
        // clear below, or "host 7" would stand in front of the expected steps.
        engine.Step();
        backend::UserData::GetData().LastCollectibleTransaction.emplace();
        steps.clear();
        EXPECT_TRUE(Legacy(c.method, "true"));
        EXPECT_EQ(steps, c.expected);
        EXPECT_EQ(backend::UserData::GetData().LastCollectibleTransaction.has_value(),
                  c.keepsLastTransaction);
        // Immediate, because only one bridge can be registered: one still alive would keep the
        // next case's bridge from taking its place.
        engine::DestroyImmediate(bridge->GetSceneObject());
    }
}

TEST_F(LegacyBridgeTest, OnlyASceneCleanUpWithTheResetFlagClearsTheBackground) {
    auto* background = engine::SceneObject::Create("Background")->AddComponent<core::BackgroundManager>();
    for (bool legacy : {false, true}) {
        SwiftEventManager* bridge =
            legacy ? static_cast<SwiftEventManager*>(AddBridge<SwiftEventManagerLegacy>())
                   : AddBridge<SwiftEventManager>();
        for (const auto& [argument, cleared] : {std::pair{"false", false}, {"yes", false}, {"TRUE", true}}) {
            // Fog stands for the background's state. It is set afresh for each argument, as the
            // "TRUE" round removes it and the next bridge's "false" round needs it back.
            background->SetFog(engine::FogMode::Linear, engine::Color::White(), 1, 2);
            Legacy("CleanupScene", argument);
            EXPECT_EQ(engine::RenderSettings::Fog(), !cleared) << argument << (legacy ? " legacy" : " base");
        }
        engine::DestroyImmediate(bridge->GetSceneObject());
    }
}

// Nobody has logged in here, which makes the same command take the base bridge's `CleanupScene`
// steps instead of the lighter ones of a signed-in user.
TEST_F(LegacyBridgeTest, AGuestsMapViewIsTheFullSceneCleanUp) {
    AddBridge<SwiftEventManager>();
    engine.Step();
    steps.clear();
    Host("ShowMapsView");
    EXPECT_EQ(steps,
              (Lines{"host 6", "ar.StopAR", "spawner.CleanupScene", "joystick.Hide", "recorders.Clear"}));
}

TEST_F(LegacyBridgeTest, LegacyNavigationWaitsUntilTheCurrentStateHasEntered) {
    AddBridge<SwiftEventManagerLegacy>();
    EnterGameSelector();
    Host("NavigateTo", R"({"command":"Tumbra"})");
    ASSERT_EQ(entered, (Lines{"GameSelector", "Tumbra"}));

    // Both legacy calls arrive while Tumbra is still entering, so they wait. Each finished entry
    // then releases one: first the spawn's AvatarGame, then the clean-up's GameSelector.
    Legacy("Spawn", R"({"id":"x","command":"AvatarGame","isNetworkExperience":false})");
    Legacy("CleanupScene", "False");
    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra"}));
    FinishEntering();  // Tumbra
    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra", "AvatarGame"}));
    FinishEntering();
    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra", "AvatarGame", "GameSelector"}));
    FinishEntering();

    // To the current state: nothing changes, and the queue goes on.
    Legacy("CleanupScene", "False");
    Host("NavigateTo", R"({"command":"Tumbra"})");
    // Had the clean-up to the current state kept the queue waiting, this would still be
    // GameSelector.
    EXPECT_EQ(entered.back(), "Tumbra");
}

TEST_F(LegacyBridgeTest, ALegacySpawnWithoutAGameRecordOrWithUnreadableJsonChangesNothing) {
    AddBridge<SwiftEventManagerLegacy>();
    EnterGameSelector();
    entered.clear();

    Legacy("Spawn", R"({"command":"Nope"})");
    EXPECT_EQ(EngineLines(engine::LogType::Warning), Lines{"No GameData for command \"Nope\""});

    errors.clear();
    // A cut-off object, an array, an empty text and a command of the wrong type: each gives
    // exactly one error and is still a delivered command.
    for (const char* bad : {"{\"command\":", "[1]", "", R"({"command":{"a":1}})"}) {
        SCOPED_TRACE(bad);
        errors.clear();
        EXPECT_TRUE(Legacy("Spawn", bad));
        ASSERT_EQ(errors.size(), 1u);
        // `rfind` from position 0 can match only at the start, so this tests the prefix and leaves
        // the reason in the brackets open.
        EXPECT_EQ(errors[0].rfind("SwiftEventManagerLegacy::Spawn - unreadable payload (", 0), 0u)
            << errors[0];
    }
    // Still the one warning from "Nope": unreadable payloads never get as far as the game lookup.
    EXPECT_EQ(EngineLines(engine::LogType::Warning).size(), 1u);
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(steps.empty());
}

// The base bridge passes the text on unchanged and enters no app state, where the legacy bridge's
// `Spawn` navigates.
TEST_F(LegacyBridgeTest, TheBaseSpawnHandsTheJsonToTheLegacyGameSpawner) {
    AddBridge<SwiftEventManager>();
    steps.clear();
    Legacy("Spawn", R"({"command":"Tumbra"})");
    EXPECT_EQ(steps, Lines{R"(spawner.Spawn {"command":"Tumbra"})"});
    EXPECT_TRUE(entered.empty());
}

TEST(LegacyAppData, SessionIdsAreLowerCaseMd5AndDifferPerMillisecond) {
    auto now = std::chrono::system_clock::time_point{} + std::chrono::hours(480000);
    engine::EngineOptions options = engine::test::QuietOptions();
    // The clock reads `now` by reference, so moving `now` moves the engine's time. It must
    // therefore be declared before the engine that uses it.
    options.wallClock = [&now] { return now; };
    engine::Engine e(options);
    std::string first = AppData::GenerateSessionId("ctx");
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Same text and same millisecond give the same id, so the id holds no random part.
    EXPECT_EQ(AppData::GenerateSessionId("ctx"), first);
    now += std::chrono::milliseconds(1);
    EXPECT_NE(AppData::GenerateSessionId("ctx"), first);
}

TEST_F(LegacyBridgeTest, TheSpendableUseListRestartsWithTheThrowTimer) {
    engine.StepSeconds(1);
    AppData::SpendableUseDataReset();
    EXPECT_FALSE(AppData::spendableUseData());
    engine.StepSeconds(2);
    AppData::SpendablesUseDataAdd("net");
    ASSERT_TRUE(AppData::spendableUseData());
    ASSERT_EQ(AppData::spendableUseData()->size(), 1u);
    EXPECT_EQ((*AppData::spendableUseData())[0].id, "net");
    // Counted from the reset at second 1, not from the engine's start: 2 seconds, not 3. The
    // tolerance leaves room for frame steps.
    EXPECT_NEAR((*AppData::spendableUseData())[0].duration, 2.0f, 0.05f);
    AppData::SpendableUseDataReset();
    EXPECT_FALSE(AppData::spendableUseData());
}

}  // namespace
}  // namespace host::legacytest
