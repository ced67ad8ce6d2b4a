/*
 * Runs the chain of map tutorials (market, pin drop, journal) against stored preference keys and
 * the events sent to a fake platform. A skipped or finished step writes its key and hands over to
 * the next; a step that is neither raises its start event or waits, and completing the chain sends
 * one completedMapTutorials event. The first fixture drives the chain through static events shared
 * by the panels. The second puts the market overlay over a real button and checks that a tap
 * through its hole both ends the overlay and presses the button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/legacy/UserData.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/warnings/WarningPanels.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputInjector.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/analytics/AnalyticsSender.h"
#include "legacymap/GiftboxPanel.h"
#include "legacymap/MapTutorialPanels.h"
#include "legacymap/MarketTutorial.h"
#include "legacymap/tests/LegacyTestSupport.h"
#include "meta/ui/tests/MetaTestSupport.h"
#include "selector/legacy/GameSpawnManager.h"

namespace maptutorialstests {

using legacymap::MapTutorialPanels;
using legacymap::MapTutorialPanels_Nira;

// The strings in raised record which start events fired and in what order. The engine is declared
// before app, so it is built first and torn down last.
struct MapTutorials : ::testing::Test {
    engine::Engine e{legacytest::Options()};
    metatest::App<> app;
    std::vector<std::string> raised;

    void SetUp() override {
        host::AnalyticsSender::SetPlatformService(app.platform);
        // The token makes the player count as signed in, and the name becomes part of each
        // preference key. With an empty token the keys carry an empty name instead.
        app.data->SetAuthToken("token");
        app.data->SetUserName("ana");
        engine::SceneObject::Create("GameSpawnManager")->AddComponent<selector::GameSpawnManager>();
        MapTutorialPanels::OnStartMarketTutorial() += [this] { raised.push_back("market"); };
        MapTutorialPanels::OnStartPinDropTutorial() += [this] { raised.push_back("pindrop"); };
        MapTutorialPanels::OnStartJournalTutorial() += [this] { raised.push_back("journal"); };
    }
    // The sender is static and would otherwise keep pointing at this fixture's platform after the
    // fixture is gone.
    void TearDown() override { host::AnalyticsSender::SetPlatformService(nullptr); }

    template <class T = MapTutorialPanels>
    T* Sequence(bool skipMarket = true, bool skipPindrop = true, bool skipJournal = true) {
        // Built inactive so that the three skip flags are set before the component wakes. By
        // default all steps are skipped, so a test names just the step it wants to stop at.
        auto* own = engine::SceneObject::Create("MapTutorialPanels");
        own->SetActive(false);
        T* panels = own->AddComponent<T>();
        panels->_skipMarketTutorial = skipMarket;
        panels->_skipPindropTutorial = skipPindrop;
        panels->_skipJournalTutorial = skipJournal;
        own->SetActive(true);
        return panels;
    }
    size_t Completed() const { return app.platform->Containing("completedMapTutorials").size(); }
    // Builds the key in the sequence's own format: Has("MarketTutorial") looks for
    // "Tumbra_ana_MarketTutorial".
    bool Has(const std::string& suffix, const std::string& user = "ana") {
        return e.GetPrefs().HasKey("Tumbra_" + user + "_" + suffix);
    }
    // The value differs from the empty text the sequence writes itself. A step counts as done by
    // the presence of its key, whatever the value.
    void Store(const std::string& suffix) { e.GetPrefs().SetString("Tumbra_ana_" + suffix, "done"); }
};

TEST_F(MapTutorials, KeyMatrix) {
    struct Case {
        const char* name;
        std::vector<std::string> present;
        bool skipPindrop, skipJournal;
        int collectibles;
        bool active;
        std::vector<std::string> raised;
        std::vector<std::string> keysAfter;
        size_t completed;
    };
    // The market step is skipped or already done in all rows. An unskipped pin drop raises its
    // event and holds the chain there. An unskipped journal stays active silently until there is a
    // collectible. The completed event is due when this run finishes the last step, so a player
    // who has all three keys beforehand sends none.
    const std::vector<Case> cases = {
        {"fresh, all skipped", {}, true, true, 0, false, {}, {"MarketTutorial", "PindropTutorial", "JournalTutorial"}, 1},
        {"all done", {"MarketTutorial", "PindropTutorial", "JournalTutorial"}, true, true, 0, false, {},
         {"MarketTutorial", "PindropTutorial", "JournalTutorial"}, 0},
        {"market done, pin drop waits", {"MarketTutorial"}, false, true, 0, true, {"pindrop"}, {"MarketTutorial"}, 0},
        {"journal waits for a collectible", {}, true, false, 0, true, {}, {"MarketTutorial", "PindropTutorial"}, 0},
        {"journal starts with a collectible", {"MarketTutorial"}, true, false, 2, true, {"journal"},
         {"MarketTutorial", "PindropTutorial"}, 0},
        {"only the journal left", {"MarketTutorial", "PindropTutorial"}, true, true, 0, false, {},
         {"MarketTutorial", "PindropTutorial", "JournalTutorial"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preferences, sent events and user data outlive a row's panels, so each row has to start
        // by clearing them.
        e.GetPrefs().DeleteAll();
        app.platform->sent.clear();
        raised.clear();
        backend::UserData::GetData().Collectibles.Clear();
        if (c.collectibles) backend::UserData::GetData().Collectibles["c1"] = c.collectibles;
        for (const std::string& key : c.present) Store(key);
        MapTutorialPanels* panels = Sequence(true, c.skipPindrop, c.skipJournal);
        panels->StartTutorials();
        EXPECT_EQ(panels->IsActive(), c.active);
        EXPECT_EQ(raised, c.raised);
        std::vector<std::string> keys;
        // Collected in this fixed order so that the result can be compared directly with
        // keysAfter.
        for (const char* key : {"MarketTutorial", "PindropTutorial", "JournalTutorial"})
            if (Has(key)) keys.push_back(key);
        EXPECT_EQ(keys, c.keysAfter);
        EXPECT_EQ(Completed(), c.completed);
        // Destroyed at once rather than at the end of a frame, because no step runs before the
        // next row builds its own sequence.
        engine::DestroyImmediate(panels->GetSceneObject());
    }
    // Written keys carry the empty text.
    EXPECT_EQ(e.GetPrefs().GetString("Tumbra_ana_JournalTutorial", "absent"), "");
}

TEST_F(MapTutorials, TheDrivingPanelStartsTheSequenceAndTheMarketOverlayFinishesItsStep) {
    MapTutorialPanels* panels = Sequence(false);
    panels->OnMarketTutorialFinished();  // nothing while idle
    EXPECT_FALSE(Has("MarketTutorial"));
    // The first pair of parentheses fetches the static event, the second raises it. The sequence
    // must react by itself, as StartTutorials is not called here.
    core::WarningPanels::OnDrivingPanelClosed()();
    EXPECT_TRUE(panels->IsActive());
    EXPECT_EQ(raised, std::vector<std::string>{"market"});
    // Finishing the market step lets the chain run on: pin drop and journal are skipped, so their
    // keys follow at once, the sequence goes idle and one event is sent.
    legacymap::MarketTutorial::OnTutorialFinished()();
    EXPECT_TRUE(Has("MarketTutorial"));
    EXPECT_TRUE(Has("JournalTutorial"));
    EXPECT_FALSE(panels->IsActive());
    EXPECT_EQ(Completed(), 1u);
    // Disabled, it hears neither event any more.
    e.GetPrefs().DeleteAll();
    panels->SetEnabled(false);
    core::WarningPanels::OnDrivingPanelClosed()();
    EXPECT_FALSE(panels->IsActive());
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(MapTutorials, StopSendsTheEventOnceWithoutWritingKeys) {
    // The market step is skipped and gets its key; the chain then halts at the pin drop, which
    // gives the test an active sequence to stop.
    MapTutorialPanels* panels = Sequence(true, false);
    panels->StartTutorials();
    ASSERT_TRUE(panels->IsActive());
    panels->StopTutorials();
    // The sequence is idle by now, so a second stop must not send the event again.
    panels->StopTutorials();
    EXPECT_EQ(Completed(), 1u);
    EXPECT_FALSE(Has("PindropTutorial"));
    EXPECT_TRUE(Has("MarketTutorial"));  // finished before the stop
    // A finish that arrives after the stop must not write a key for a step the player did not
    // complete.
    panels->OnPindropTutorialFinished();
    EXPECT_FALSE(Has("PindropTutorial"));
}

TEST_F(MapTutorials, KeysOfTwoPlayersAreIndependent) {
    e.GetPrefs().SetString("PuzzlesGame_ana_MarketTutorial", "");
    Sequence()->StartTutorials();
    EXPECT_TRUE(Has("JournalTutorial"));
    // The keys follow the name of the current player. Ana's finished tutorials do not count for
    // ben, whose chain writes its own market key and waits at the pin drop.
    app.data->SetUserName("ben");
    MapTutorialPanels* other = Sequence(true, false);
    other->StartTutorials();
    EXPECT_EQ(other->MarketKey(), "Tumbra_ben_MarketTutorial");
    EXPECT_TRUE(Has("MarketTutorial", "ben"));
    EXPECT_FALSE(Has("PindropTutorial", "ben"));
    EXPECT_TRUE(other->IsActive());
    // A guest's keys carry the empty name.
    app.data->SetAuthToken("");
    MapTutorialPanels* guest = Sequence();
    guest->StartTutorials();
    // The stored name is still ben here. The empty token is what blanks it in the key and leaves
    // the two underscores side by side.
    EXPECT_EQ(guest->JournalKey(), "Tumbra__JournalTutorial");
}

TEST_F(MapTutorials, TheGiftBoxVariantWaitsForTheGiftBoxUnlessItWasRewarded) {
    // Has to be set before the sequence is built: right after creation the panel already reports
    // whether it is showing the gift box.
    backend::UserData::GetData().IsGiftboxRewarded = false;
    auto* panels = Sequence<MapTutorialPanels_Nira>();
    EXPECT_TRUE(panels->IsShowingGiftbox());
    // While the gift box is due, closing the driving panel starts nothing; the end of the box's
    // animation does.
    core::WarningPanels::OnDrivingPanelClosed()();
    EXPECT_FALSE(Has("MarketTutorial"));
    legacymap::GiftboxPanel::OnGiftboxAnimationDone()();
    EXPECT_TRUE(Has("JournalTutorial"));
    EXPECT_EQ(Completed(), 1u);
    // Disabling also resets the gift box state. It keeps this panel from answering the events
    // raised for the second one below.
    panels->SetEnabled(false);
    EXPECT_FALSE(panels->IsShowingGiftbox());

    e.GetPrefs().DeleteAll();
    backend::UserData::GetData().IsGiftboxRewarded = true;
    auto* rewarded = Sequence<MapTutorialPanels_Nira>();
    EXPECT_FALSE(rewarded->IsShowingGiftbox());
    // For a rewarded player the roles are swapped: the animation event is ignored and the driving
    // panel starts the chain as in the base class.
    legacymap::GiftboxPanel::OnGiftboxAnimationDone()();
    EXPECT_FALSE(Has("MarketTutorial"));
    core::WarningPanels::OnDrivingPanelClosed()();
    EXPECT_TRUE(Has("JournalTutorial"));
}

// The market overlay over a button, with an event system to find what lies under a tap.
struct MarketOverlay : ::testing::Test {
    engine::Engine e{legacytest::Options()};
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    int pressed = 0;
    int finished = 0;
    legacymap::MarketTutorial* tutorial = nullptr;

    void SetUp() override {
        core::PanelLayout::MakeCanvas(*canvas, 0);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The button and the overlay below get the same point, so the hole lies over the button.
        // The button is added to the canvas first.
        market = core::PanelLayout::AddButton(canvas->GetTransform(), "ButtonMarket", "", "", {300, 500}, {150, 150});
        market->onClick += [this] { ++pressed; };
        tutorial = legacymap::MarketTutorial::Create(canvas->GetTransform(), {300, 500, 0});
        legacymap::MarketTutorial::OnTutorialFinished() += [this] { ++finished; };
        // The overlay gets a frame to set itself up before the start event that shows it is
        // raised.
        e.Step();
        MapTutorialPanels::OnStartMarketTutorial()();
    }

    engine::Button* market = nullptr;

    // At a screen point (an overlay canvas's world space).
    void TapAt(engine::Vector2 screen) {
        // Calls the overlay's click handler directly, without input or raycasts for the first hit.
        // The last test of this file takes the route through a real touch.
        engine::PointerEventData data;
        data.position = screen;
        tutorial->SendPointerClickToPanel(data);
    }
    // Looks at the overlay's first child, the part that is switched on and off; the tutorial's own
    // object is not consulted.
    bool Shown() const { return tutorial->GetTransform()->GetChild(0)->GetSceneObject()->ActiveSelf(); }
};

TEST_F(MarketOverlay, OnlyATapThroughTheHoleEndsItAndPressesTheButtonBelow) {
    ASSERT_TRUE(Shown());
    EXPECT_EQ(tutorial->_text->GetText(), "tap the market to get more tokens");
    // A point near the screen's corner, far from the hole. Nothing may change: no press, no
    // finish, and the overlay stays up.
    TapAt({5, 5});
    EXPECT_TRUE(Shown());
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(finished, 0);
    const engine::Vector3 button = market->GetTransform()->Position();
    TapAt({button.x, button.y});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FLOAT_EQ(tutorial->_rectCircle->LocalScale().x, 1);
}

}  // namespace maptutorialstests

namespace maptutorialstests {

TEST_F(MarketOverlay, ATouchOnTheHoleReachesTheMaskAndPressesTheButtonOnce) {
    const engine::Vector3 button = market->GetTransform()->Position();
    engine::InputInjector::Tap(0, {button.x, button.y});
    // The injected touch is handled over several frames. Pressed must be exactly 1 afterwards: the
    // click reaches the overlay and is passed on to the button, and it must not arrive there
    // twice.
    for (int i = 0; i < 3; ++i) e.Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pressed, 1);
}

}  // namespace maptutorialstests
