/*
 * Tests the selector's view without its scene controller. Data goes in through SetData and the
 * other setters, taps are made by calling a button's onClick, and results are read from the
 * objects on screen or from the view's outward events. The fixture turns those events into strings
 * in one list, so a single comparison covers their kind, value, order and number. Closing the
 * dropdown takes engine time, so tests step the engine before they check that it is closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/content/GameTileData.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "selector/ui/GameSelectorDropdownUI.h"
#include "selector/ui/GameSelectorGameTileUI.h"
#include "selector/ui/GameSelectorHeaderUI.h"
#include "selector/ui/GameSelectorSettingsOptionUI.h"
#include "selector/ui/GameSelectorTileData.h"
#include "selector/ui/GameSelectorTileInfoPopupUI.h"
#include "selector/ui/GameSelectorUI.h"
#include "tutorials/TutorialElement.h"

using selector::GameSelectorSettingsOptionUI;
using selector::GameSelectorTileData;
using selector::GameSelectorUI;

namespace {

// The title is a translation key built from the id, so "Nira" gives "Nira_GAMESELECTOR_TITLE". The
// default index of -1 asks for no special place, and the tile stays where it was added.
GameSelectorTileData Preview(const std::string& id, bool isNew = false, int index = -1) {
    GameSelectorTileData d;
    d.GameID = id;
    d.GameDisplayName = id + "_GAMESELECTOR_TITLE";
    d.IsNew = isNew;
    d.OverrideChildIndex = index;
    return d;
}

// The template has to be registered before it can be instantiated. The handlers are attached once,
// after the first Setup, and write into events; a test that wants only its own taps clears the
// list first.
struct SelectorUI : ::testing::Test {
    engine::Engine e{coreuitest::Options()};
    coreuitest::AppWithPlatform app;
    GameSelectorUI* ui = nullptr;
    std::vector<std::string> events;

    SelectorUI() {
        GameSelectorUI::RegisterTemplate();
        ui = engine::InstantiateTemplate(GameSelectorUI::TemplateName)->GetComponent<GameSelectorUI>();
        ui->Setup();
        ui->OnPlayGameTileSelected += [this](const std::string& id) { events.push_back("play " + id); };
        ui->OnLeaderboardSelected += [this] { events.push_back("leaderboard"); };
        ui->OnDropdownToggled += [this](bool v) { events.push_back(Flag("dropdown", v)); };
        ui->OnDropdownAudioButtonPressed += [this](bool v) { events.push_back(Flag("audio", v)); };
        ui->OnDropdownARModeButtonPressed += [this](bool v) { events.push_back(Flag("ar", v)); };
        ui->OnDropdownOfflineModeButtonPressed += [this](bool v) { events.push_back(Flag("offline", v)); };
        ui->OnDropdownEditAvatarButtonPressed += [this] { events.push_back("avatar"); };
    }
    // Gives events that carry a bool a readable form: Flag("audio", false) is "audio off".
    static std::string Flag(const std::string& name, bool v) { return name + (v ? " on" : " off"); }

    selector::GameSelectorHeaderUI& Header() { return *ui->headerUI.Get(); }
    selector::GameSelectorDropdownUI& Dropdown() { return *Header().dropdownUI.Get(); }
    // Lists tiles in the order their data arrived, which can differ from the order on screen given
    // by ChildNames.
    std::vector<std::string> TileIds() const {
        std::vector<std::string> ids;
        for (const auto& t : ui->Tiles()) ids.push_back(t->GameID());
        return ids;
    }
    // Reads the actual child order under the list, which decides how the tiles are laid out.
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        engine::Transform* list = ui->gameTileParent.Get();
        for (int i = 0; i < list->ChildCount(); ++i) names.push_back(list->GetChild(i)->GetSceneObject()->Name());
        return names;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o->ActiveSelf(); }
    static bool Highlighted(const engine::Ref<GameSelectorSettingsOptionUI>& row) { return Shown(row->highlightObj); }
};

TEST_F(SelectorUI, TilesFollowTheirDataInOrder) {
    ui->SetData(std::vector<GameSelectorTileData>{Preview("Tumbra", true, 0), Preview("Dashvale")});
    // This kind of tile data is given no id here, so the id is passed beside it. The object's name
    // comes from the title key instead, hence "PLUMORA" in the child names while the tile's id is
    // "Plumora".
    backend::GameTileData appTile;
    appTile.GameDisplayName = "PLUMORA_GAMESELECTOR_TITLE";
    ui->SetData(appTile, "Plumora");
    ui->SetData(Preview("Nira", false, 0));  // the single form moves it first
    ui->SetData(Preview("Lumo"));

    // The two orders part at Nira. It arrives fourth, so it is fourth in Tiles(), but index 0
    // makes it the first child. Lumo, with -1, stays last in both.
    EXPECT_EQ(TileIds(), (std::vector<std::string>{"Tumbra", "Dashvale", "Plumora", "Nira", "Lumo"}));
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"GameSelectorGameTileUI_Nira", "GameSelectorGameTileUI_Tumbra",
                                                      "GameSelectorGameTileUI_Dashvale", "GameSelectorGameTileUI_PLUMORA",
                                                      "GameSelectorGameTileUI_Lumo"}));
    const auto& tiles = ui->Tiles();
    EXPECT_TRUE(Shown(tiles[0]->newGamePanel));
    EXPECT_FALSE(Shown(tiles[1]->newGamePanel));
    // Keys without a translation show their placeholders.
    EXPECT_EQ(tiles[2]->textGameTitle->GetText(), "title");
    EXPECT_EQ(tiles[2]->textGameStartButtonLabel->GetText(), "cta");
    EXPECT_EQ(tiles[2]->newContentTextLabel->GetText(), "new content");

    // The tap must report the id that was passed in, "Plumora", and not the spelling in the title
    // key.
    tiles[2]->playGameButton->onClick();
    EXPECT_EQ(events, (std::vector<std::string>{"play Plumora"}));

    ui->Cleanup();
    // Gives a frame to removals that wait for one, so the child count below is final.
    e.Step();
    EXPECT_TRUE(ui->Tiles().empty());
    EXPECT_EQ(ui->gameTileParent->ChildCount(), 0);
    // Also covers the untranslated keys above: falling back to placeholders must not log an error.
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(SelectorUI, OfflineIconShowsOnTheFirstTileOfTheGame) {
    // The id "Dashvale" appears twice on purpose. Only the first match, tiles[1], gets the icon,
    // and tiles[2] stays without it.
    ui->SetData(std::vector<GameSelectorTileData>{Preview("Tumbra"), Preview("Dashvale"), Preview("Dashvale")});
    ui->SetGameOfflineAvailability("Dashvale", true);
    const auto& tiles = ui->Tiles();
    EXPECT_FALSE(Shown(tiles[0]->offlineModeIconObj));
    EXPECT_TRUE(Shown(tiles[1]->offlineModeIconObj));
    EXPECT_FALSE(Shown(tiles[2]->offlineModeIconObj));
    ui->SetGameOfflineAvailability("Dashvale", false);
    EXPECT_FALSE(Shown(tiles[1]->offlineModeIconObj));
}

TEST_F(SelectorUI, RowTapsReachTheScreenWithTheWishedState) {
    // One row starts on and the rest off, so both directions are covered: the audio tap asks for
    // off, the others ask for on.
    Dropdown().SetDropdownAudioState(true);
    struct Case {
        engine::Ref<GameSelectorSettingsOptionUI> row;
        std::vector<std::string> expected;
    } cases[] = {
        {Dropdown().audioToggleButton, {"audio off"}},  // shown on: the wish is off
        {Dropdown().arModeButton, {"ar on"}},
        {Dropdown().offlineModeButton, {"offline on"}},
        {Dropdown().logOutButton, {}},  // stops at the header
        {Dropdown().editAvatarButton, {"avatar"}},
    };
    // Events are cleared for each row, so an empty expectation, as for logOutButton, means that
    // its tap sent nothing outward.
    for (Case& c : cases) {
        events.clear();
        c.row->toggleButton->onClick();
        EXPECT_EQ(events, c.expected) << c.row->GetSceneObject()->Name();
        // A row keeps its shown state until told otherwise.
        EXPECT_EQ(c.row->OptionActiveState(), c.row.Get() == Dropdown().audioToggleButton.Get());
    }
}

// The selector is set up again each time it comes back: every row and button still answers a tap
// once.
TEST_F(SelectorUI, ATapAfterASecondSetupIsOneEvent) {
    // Were Setup to attach its handlers a second time, each tap below would be listed twice. The
    // fixture does not subscribe again, so Setup must also leave outside subscribers attached.
    ui->Setup();
    Dropdown().SetDropdownAudioState(true);
    events.clear();
    Dropdown().audioToggleButton->toggleButton->onClick();
    Dropdown().arModeButton->toggleButton->onClick();
    Dropdown().editAvatarButton->toggleButton->onClick();
    Header().leaderboardButton->onClick();
    EXPECT_EQ(events, (std::vector<std::string>{"audio off", "ar on", "avatar", "leaderboard"}));

    // Closing the popup adds no string to events, so the popup's own state is checked instead.
    auto* popup = ui->tileInfoPopupTemp->GetComponent<selector::GameSelectorTileInfoPopupUI>();
    ui->DoShowTilePopupTemp();
    popup->closeButton->onClick();
    EXPECT_FALSE(ui->TileInfoPopupIsActive());
}

TEST_F(SelectorUI, OnlyTheLastTappedRowStaysHighlighted) {
    // The dropdown is opened first, so that closing it later is a real change.
    Header().dropdownButton->onClick();
    Dropdown().audioToggleButton->toggleButton->onClick();
    Dropdown().arModeButton->toggleButton->onClick();
    EXPECT_FALSE(Highlighted(Dropdown().audioToggleButton));
    EXPECT_TRUE(Highlighted(Dropdown().arModeButton));

    Dropdown().closePanelButtonOutside->onClick();
    e.StepSeconds(0.5);
    EXPECT_FALSE(ui->DropdownIsActive());
    // The AR row was the last one tapped, so this shows that closing the dropdown clears the
    // highlight too.
    EXPECT_FALSE(Highlighted(Dropdown().arModeButton));
}

TEST_F(SelectorUI, SettingsButtonOpensAndCloseButtonsReportClosed) {
    Header().dropdownButton->onClick();
    EXPECT_TRUE(ui->DropdownIsActive());
    e.StepSeconds(0.5);
    // The press still reports "dropdown on" a second time, which is why the expected list holds it
    // twice: the event follows the press, not a change of state.
    Header().dropdownButton->onClick();  // open already: stays open
    EXPECT_TRUE(ui->DropdownIsActive());
    Dropdown().closePanelButton->onClick();
    e.StepSeconds(0.5);
    EXPECT_FALSE(ui->DropdownIsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"dropdown on", "dropdown on", "dropdown off"}));

    Header().dropdownButton->onClick();
    e.StepSeconds(0.5);
    // The platform's back press must close the dropdown just as its own close button does.
    app.PressBack();
    e.StepSeconds(0.5);
    EXPECT_FALSE(ui->DropdownIsActive());

    Header().leaderboardButton->onClick();
    // Only the last event is compared, as the list still holds the dropdown events from above.
    EXPECT_EQ(events.back(), "leaderboard");
}

TEST_F(SelectorUI, SignInDecidesWhichRowsShow) {
    // Signed in comes first and signed out second, so the second pass also shows that the rows
    // revealed by the first are hidden again.
    for (bool signedIn : {true, false}) {
        ui->SetUserAuthorization(signedIn);
        // The log-out row is checked by its option state, not by being hidden: it is off while
        // signed in and on while signed out.
        EXPECT_EQ(Dropdown().logOutButton->OptionActiveState(), !signedIn);
        EXPECT_EQ(Dropdown().editAvatarButton->GetSceneObject()->ActiveSelf(), signedIn);
        EXPECT_EQ(Dropdown().offlineModeButton->GetSceneObject()->ActiveSelf(), signedIn);
    }
}

TEST_F(SelectorUI, TileInfoPopupClosesOnTapAndOnBack) {
    auto* popup = ui->tileInfoPopupTemp->GetComponent<selector::GameSelectorTileInfoPopupUI>();
    EXPECT_FALSE(ui->TileInfoPopupIsActive());

    ui->DoShowTilePopupTemp();
    EXPECT_TRUE(ui->TileInfoPopupIsActive());
    popup->closeButton->onClick();
    EXPECT_FALSE(ui->TileInfoPopupIsActive());

    ui->DoShowTilePopupTemp();
    app.PressBack();
    EXPECT_FALSE(ui->TileInfoPopupIsActive());
    // A back press after closing must leave the popup alone. Were the binding kept, a hidden popup
    // would go on receiving back presses.
    app.PressBack();  // closed: no longer listening
    EXPECT_FALSE(popup->IsHardwareBackBound());
}

TEST_F(SelectorUI, TutorialsAreTheSettingsButtonThenTheFirstTile) {
    std::vector<tutorials::TutorialElement*> none = ui->Tutorials();
    // The list has two entries even without tiles. The second is then null, so code that walks the
    // list has to allow for that.
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[0], ui->showOptionsButtonTutorialElement.Get());
    EXPECT_NE(none[0], nullptr);
    EXPECT_EQ(none[1], nullptr);

    ui->SetData(std::vector<GameSelectorTileData>{Preview("Tumbra"), Preview("Dashvale")});
    // Asked for again after SetData, because the earlier result was taken when there was no tile
    // to point at.
    tutorials::TutorialElement* tile = ui->Tutorials()[1];
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetSceneObject(), ui->Tiles()[0]->GetSceneObject());

    ui->SetIsViewingTutorials(true);
    // The list must not scroll while tutorials are shown, and scrolling has to come back
    // afterwards.
    EXPECT_FALSE(ui->scroller->Enabled());
    ui->SetIsViewingTutorials(false);
    EXPECT_TRUE(ui->scroller->Enabled());
}

// No engine step runs between the calls and the checks, so both callbacks must fire before Enter
// and Exit return. Counters, unlike flags, would also reveal a callback made twice.
TEST_F(SelectorUI, EnterAndExitCallBackAtOnce) {
    int entered = 0, exited = 0;
    ui->Enter([&] { ++entered; });
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(ui->IsVisible());
    ui->Exit([&] { ++exited; });
    EXPECT_EQ(exited, 1);
}

}  // namespace
