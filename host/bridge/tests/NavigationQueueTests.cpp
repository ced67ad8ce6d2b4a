/*
 * Checks how the host's navigation commands share one state machine. A command runs at once when
 * no state is being entered and otherwise waits in a queue; each finished entry lets the next one
 * run. In the tests `Host` sends a command, `entered` lists states as their entry begins, and
 * `FinishEntering` ends the entry under way, so the checks between those calls show what had to
 * wait. The later tests cover what a navigation stores and reports, unreadable commands, clearing
 * the queue and the bridge's clean-up.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/bridge/tests/BridgeTestSupport.h"

namespace host::bridgetest {
namespace {

using Lines = std::vector<std::string>;

// The name is put in without escaping, so it must hold no quotes or backslashes.
std::string Command(const std::string& command) {
    return R"({"command":")" + command + R"("})";
}

// For lines that others may follow, where a look at the last entry would not do.
bool Contains(const Lines& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

TEST_F(BridgeTest, NavigationBeforeTheGameSelectorFirstEntersWaitsInTheQueue) {
    Host("NavigateTo", Command("Tumbra"));
    EXPECT_TRUE(entered.empty());
    // The number is the queue's length with the new command counted in, hence 1 here and 2 below.
    EXPECT_EQ(logs.back(), "Added to NavigateTo Queue 1 - JSON: " + Command("Tumbra") + ")");

    // This only begins the entry. The selector must have finished entering before the queue moves,
    // so the next command still waits.
    machine->GoToDefault();  // the start-up's way to the selector
    Host("NavigateTo", Command("AvatarGame"));
    EXPECT_EQ(logs.back(), "Added to NavigateTo Queue 2 - JSON: " + Command("AvatarGame") + ")");
    EXPECT_EQ(entered, Lines{"GameSelector"});

    // One finished entry releases one command, oldest first: Tumbra now, AvatarGame after the
    // next.
    FinishEntering();
    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra"}));
    FinishEntering();
    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra", "AvatarGame"}));
}

TEST_F(BridgeTest, ASecondNavigateToWhileEnteringWaitsAndRunsOnceTheFirstHasEntered) {
    EnterGameSelector();
    Host("NavigateTo", Command("Tumbra"));
    // A command that runs logs this line; one that has to wait logs the "Added to NavigateTo
    // Queue" line instead.
    EXPECT_TRUE(Contains(logs, "NativeEventManager NavigateTo - " + Command("Tumbra")));
    Host("NavigateTo", Command("AvatarGame"));
    // The length is 1, not 2: Tumbra is already running and no longer counts as queued.
    EXPECT_EQ(logs.back(), "Added to NavigateTo Queue 1 - JSON: " + Command("AvatarGame") + ")");
    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra"}));

    FinishEntering();
    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra", "AvatarGame"}));
    FinishEntering();

    // A change the app starts itself (a tile of the selector) holds host navigation the same way.
    machine->GoTo("Tumbra");
    Host("NavigateTo", Command("GameSelector"));
    EXPECT_EQ(entered.back(), "Tumbra");
    FinishEntering();
    EXPECT_EQ(entered.back(), "GameSelector");
    FinishEntering();

    // Nothing under way: the next command runs at once, and the current state is entered again.
    Host("NavigateTo", Command("GameSelector"));
    EXPECT_EQ(entered,
              (Lines{"GameSelector", "Tumbra", "AvatarGame", "Tumbra", "GameSelector", "GameSelector"}));
}

TEST_F(BridgeTest, ACommandWithoutGameRecordOrAppStateWarnsAndLetsTheNextQueuedCommandRunAtOnce) {
    EnterGameSelector();
    Host("NavigateTo", Command("Tumbra"));
    for (const char* c : {"Nira", "PuzzlesGame", "AvatarGame", "GameSelector"})
        Host("NavigateTo", Command(c));
    // This one finished entry uses up three commands: Nira and PuzzlesGame fail and hand on at
    // once, AvatarGame starts an entry, and GameSelector stays queued behind it.
    FinishEntering();

    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra", "AvatarGame"}));
    // The missing game record is warned about in the engine's log, the missing app state in the
    // bridge's own `warnings`. PuzzlesGame causes both.
    Lines engineWarnings = EngineLines(engine::LogType::Warning);
    EXPECT_TRUE(Contains(engineWarnings, "No GameData for command \"Nira\""));
    EXPECT_TRUE(Contains(engineWarnings, "No GameData for command \"PuzzlesGame\""));
    EXPECT_TRUE(
        Contains(warnings,
                 "NativeEventManager NavigateTo - no app state \"PuzzlesGame\" for command \"PuzzlesGame\""));
    // A game whose state cannot be entered is neither reported to the host nor left as the
    // selected game.
    for (const std::string& message : sent)
        EXPECT_EQ(message.find("puzzles-id"), std::string::npos) << message;
    EXPECT_NE(appData->GetGameIdSelected(), "puzzles-id");

    FinishEntering();
    EXPECT_EQ(entered.back(), "GameSelector");

    // Alone and with nothing queued, such a command leaves the bridge free for the next one.
    FinishEntering();
    // LiveCamera starts no entry. If it left the bridge marked as busy, Tumbra would be queued
    // with nothing to release it, and the last entry would still be GameSelector.
    Host("NavigateTo", Command("LiveCamera"));
    Host("NavigateTo", Command("Tumbra"));
    EXPECT_EQ(entered.back(), "Tumbra");
}

TEST_F(BridgeTest, AGameIsSelectedReportedAndGivenItsOfflineModeBeforeItsStateIsEntered) {
    bridge->offlineGames = {"tumbra-id"};
    EnterGameSelector();
    sent.clear();

    Host("NavigateTo", R"({"command":"Tumbra","avatarScreen":"AvatarRecorder"})");
    // These checks come before `FinishEntering`, so the selection, the offline mode and the
    // reports are all in place while the state is still being entered.
    EXPECT_TRUE(offline->UseOfflineMode());
    EXPECT_TRUE(appData->IsNavigateToAvatarRecording());
    EXPECT_EQ(appData->GetGameIdSelected(), "tumbra-id");
    ASSERT_EQ(sent.size(), 2u);
    // The spawn message comes first, then the analytics event. The event is parsed rather than
    // compared as text because its session id is made during the run.
    EXPECT_EQ(sent[0], R"({"SwiftMessageType":5,"Payload":{"Message":"tumbra-id"}})");
    nlohmann::json analytic = nlohmann::json::parse(sent[1]);
    EXPECT_EQ(analytic["SwiftMessageType"], 6);
    EXPECT_EQ(analytic["Payload"]["eventName"], "spawnedGame");
    const nlohmann::json& properties = analytic["Payload"]["properties"];
    EXPECT_EQ(properties["gameId"], "tumbra-id");
    EXPECT_EQ(properties["gameSessionId"], *appData->GetSessionId("Game"));
    EXPECT_EQ(properties["path"], "mobile");
    EXPECT_EQ(properties["loadStage"], "sceneLoading");
    EXPECT_EQ(properties["duration"], 0);
    FinishEntering();

    // The recorder screen is matched ignoring case; a game not downloaded runs online.
    Host("NavigateTo", R"({"command":"AvatarGame","avatarScreen":"avatarrecorder"})");
    EXPECT_FALSE(offline->UseOfflineMode());
    EXPECT_TRUE(appData->IsNavigateToAvatarRecording());
    EXPECT_EQ(appData->GetGameIdSelected(), "avatar-id");
    FinishEntering();
    Host("NavigateTo", R"({"command":"AvatarGame","avatarScreen":null})");
    // The flag was true from the navigation before, so a null screen resets it rather than leaving
    // it alone.
    EXPECT_FALSE(appData->IsNavigateToAvatarRecording());
    FinishEntering();

    // The selector is no game: nothing is selected, stored or reported.
    appData->SetIsNavigateToAvatarRecording(true);
    sent.clear();
    Host("NavigateTo", R"({"command":"GameSelector","avatarScreen":"AvatarCreator"})");
    EXPECT_EQ(entered.back(), "GameSelector");
    // The value set by hand and the last game's id both outlive the navigation, though the command
    // names an avatar screen.
    EXPECT_TRUE(appData->IsNavigateToAvatarRecording());
    EXPECT_EQ(appData->GetGameIdSelected(), "avatar-id");
    EXPECT_TRUE(sent.empty());
}

TEST_F(BridgeTest, EveryNavigationReplacesTheCollaborationVideo) {
    EnterGameSelector();
    Host(
        "NavigateTo",
        R"({"command":"AvatarGame","tandemo":{"videoId":"v1","userId":"u1","url":"https://v/1","username":"kim"}})");
    ASSERT_TRUE(avatarData->TandemoData());
    EXPECT_EQ(avatarData->TandemoData()->videoId, "v1");
    EXPECT_EQ(avatarData->TandemoData()->username, "kim");
    FinishEntering();

    // Also for a navigation that ends without a game record.
    Host("NavigateTo", Command("Nira"));
    // Nira's command carries no video, so the one from "v1" is dropped even though no state is
    // entered.
    EXPECT_FALSE(avatarData->TandemoData());
}

TEST_F(BridgeTest, UnreadableNavigationIsLoggedHidesTheMessageBoxAndIsNeverQueued) {
    auto* box = engine::SceneObject::Create("MessageBox")->AddComponent<CountingMessageBox>();
    auto* prompts = engine::SceneObject::Create("Prompts")->AddComponent<MessageBoxOnlyPrompts>();
    prompts->box = box;
    // The bridge's prompts must be in place before the first unreadable command, as the box's
    // hides are counted from there.
    controller.uiPromptManager = prompts;
    EnterGameSelector();

    struct Case {
        const char* argument;
        const char* error;
    };
    // Two kinds of failure: text that is no JSON object at all, and an object with a member of the
    // wrong type, which the error names.
    const Case cases[] = {
        {R"({"command":)",
         "NativeEventManager NavigateTo - unreadable command (not a readable JSON object); ignored"},
        {"[1]", "NativeEventManager NavigateTo - unreadable command (not a readable JSON object); ignored"},
        {R"({"command":["Tumbra"]})",
         "NativeEventManager NavigateTo - unreadable command (bad value at command); ignored"},
        {R"({"command":"Tumbra","tandemo":7})",
         "NativeEventManager NavigateTo - unreadable command (bad value at tandemo); ignored"},
    };
    int hides = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        errors.clear();
        Host("NavigateTo", c.argument);
        EXPECT_EQ(errors, Lines{c.error});
        // Counting up along with the box shows one hide for each unreadable command, four after
        // the loop.
        EXPECT_EQ(box->hides, ++hides);
    }
    EXPECT_EQ(entered, Lines{"GameSelector"});

    Host("NavigateTo", Command("Tumbra"));
    Host("NavigateTo", R"({"command":)");
    // Two more hides for two commands, 4 + 2 = 6: a navigation that runs hides the box as well.
    EXPECT_EQ(box->hides, hides + 2);
    FinishEntering();
    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra"}));
    // An unreadable command sent while Tumbra was entering would show up here as a further change
    // if it had been queued.
    EXPECT_FALSE(machine->IsTransitioning());
}

TEST_F(BridgeTest, ClearNavigateToQueueForgetsWaitingCommandsReleasesLoadsUnloadsTheSceneAndFreesTheBridge) {
    auto* loader = engine::SceneObject::Create("Loader")->AddComponent<RecordingSceneLoader>();
    auto* scene = engine::SceneObject::Create("SceneController")->AddComponent<TestSceneController>();
    machine->sceneLoader = loader;
    EnterGameSelector();
    Host("ClearNavigateToQueue");  // no controller has reported: nothing to unload
    machine->sceneController = scene;
    Host("ClearNavigateToQueue");  // one without scene data: the same
    EXPECT_TRUE(loader->unloaded.empty());
    // The loads are released on every call, including these two that find no scene to unload.
    EXPECT_EQ(bridge->objectLoaderCleanups, 2);

    Host("NavigateTo", Command("Tumbra"));
    Host("NavigateTo", Command("AvatarGame"));
    scene->sceneData = core::AppConstants::Scenes::Games::Tumbra();
    // Sent while Tumbra is still entering and AvatarGame waits, so there is something to forget
    // and a scene to unload.
    Host("ClearNavigateToQueue");
    EXPECT_EQ(logs.back(), "ClearNavigateToQueue");
    EXPECT_EQ(bridge->objectLoaderCleanups, 3);
    EXPECT_EQ(loader->unloaded, Lines{"Tumbra"});

    Host("NavigateTo", Command("GameSelector"));
    // Entered at once, although Tumbra's entry never finished: clearing also ends the wait for it.
    // AvatarGame is missing from the list below because it was forgotten.
    EXPECT_EQ(entered.back(), "GameSelector");
    FinishEntering();
    EXPECT_EQ(entered, (Lines{"GameSelector", "Tumbra", "GameSelector"}));
}

TEST_F(BridgeTest, ShowAvatarNavigateToGameAndQueueTestNavigateThroughTheQueue) {
    EnterGameSelector();
    // Set first so that the reset made by `ShowAvatar` can be seen.
    appData->SetIsNavigateToAvatarRecording(true);
    Host("ShowAvatar", "ignored");
    EXPECT_TRUE(Contains(logs, "NativeEventManager ShowAvatar - deprecated: for the editor only"));
    // The command is built by `ShowAvatar` itself; its argument "ignored" appears nowhere in it.
    EXPECT_TRUE(Contains(logs, "NativeEventManager NavigateTo - {\"command\":\"AvatarGame\"}"));
    EXPECT_FALSE(appData->IsNavigateToAvatarRecording());
    EXPECT_EQ(entered.back(), "AvatarGame");
    FinishEntering();

    bridge->NavigateToGame(backend::GamesCollection::GameType::Tumbra);
    EXPECT_EQ(entered.back(), "Tumbra");
    FinishEntering();

    // Avatar creator, selector, two games without record, avatar recorder, a game without record.
    entered.clear();
    // Six commands, of which the first runs and five wait. The first finish enters the selector,
    // the second skips two games and enters the avatar recorder, and the third meets the last game
    // without a record, which leaves the bridge free for Tumbra.
    bridge->QueueTest();
    EXPECT_EQ(entered, Lines{"AvatarGame"});
    FinishEntering();
    FinishEntering();
    EXPECT_EQ(entered, (Lines{"AvatarGame", "GameSelector", "AvatarGame"}));
    EXPECT_TRUE(appData->IsNavigateToAvatarRecording());
    FinishEntering();
    Host("NavigateTo", Command("Tumbra"));
    EXPECT_EQ(entered, (Lines{"AvatarGame", "GameSelector", "AvatarGame", "Tumbra"}));
}

TEST_F(BridgeTest, AfterCleanupTheBridgeNoLongerFollowsTheStateMachine) {
    Host("NavigateTo", Command("Tumbra"));
    bridge->Cleanup();
    bridge->Cleanup();  // a second clean-up is harmless
    // Tumbra is still queued from before the clean-up. A bridge that still followed the machine
    // would enter it as soon as the selector had entered.
    EnterGameSelector();
    EXPECT_EQ(entered, Lines{"GameSelector"});
}

}  // namespace
}  // namespace host::bridgetest
