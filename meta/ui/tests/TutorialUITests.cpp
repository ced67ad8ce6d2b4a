/*
 * Tests the help panel end to end: page selection, swipes, dots, fades, closing, the help centre
 * request and clean-up. The fixture builds four pages and leaves the panel set up but hidden; Open
 * then initialises and shows it, and Swipe feeds touches through the input injector. Results are
 * read from the panel itself and from the messages collected by the fake platform, which Events
 * condenses to short strings. Time has to be stepped for fades and page turns to finish, whereas
 * the page index changes as soon as a turn begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputInjector.h"
#include "engine/input/Screen.h"
#include "meta/ui/TutorialUI.h"
#include "meta/ui/tests/MetaTestSupport.h"

namespace helppagestests {

using meta::TutorialUI;

// The red part differs for each page, 0.2, 0.4, 0.6 and 0.8 for indices 0 to 3, so a dot lit in
// another page's colour is caught.
engine::Color PageColour(int i) { return engine::Color(0.2f * static_cast<float>(i + 1), 0.5f, 0, 1); }

// The help panel as a scene builds it, on a 1000-pixel-wide screen, with four pages whose second
// is left out of the short version; set up and hidden as the scene UI does.
struct HelpPages : ::testing::Test {
    // Declared first, so the engine is built before the app and destroyed after it.
    engine::Engine e{metatest::Options()};
    metatest::App<> app;
    TutorialUI* panel = nullptr;
    int closed = 0;

    void SetUp() override {
        // With 1000 pixels across, ten pixels of a swipe are one per cent of the width.
        engine::Screen::SetResolution(1000, 1800);
        app.data->SetGameIdSelected("game-1");
        panel = TutorialUI::Create(metatest::Canvas());
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            meta::TutorialPageDataUI page;
            page.TopText = host::LocKeyLookup("", std::string(names[i]) + " top");
            page.BottomText = host::LocKeyLookup("", std::string(names[i]) + " bottom");
            page.Color = PageColour(i);
            page.ShowOnShortVersion = i != 1;
            panel->tutorialPages.push_back(page);
        }
        // Subscribed before the hide below, which raises OnClose, so every test starts with closed
        // at 1.
        panel->OnClose += [this] { ++closed; };
        panel->Setup();
        panel->Hide();
    }

    // Returns once the fade-in is over, so a test that needs the panel in mid-fade has to call
    // Init and ShowTween itself.
    void Open(const std::string& type = TutorialUI::HelpCenterButtonType, bool shortVersion = false) {
        panel->Init(type, shortVersion);
        panel->ShowTween();
        e.StepSeconds(0.4);
    }

    // The touch goes down and up in separate frames, so the panel sees a press and then a release
    // elsewhere. A toX smaller than fromX is a swipe to the left, towards the next page.
    void Swipe(float fromX, float toX) {
        engine::InputInjector::TouchDown(0, engine::Vector2(fromX, 900));
        e.Step();
        engine::InputInjector::TouchUp(0, engine::Vector2(toX, 900));
        e.Step();
    }

    // The tutorial-button events sent so far, as "button index".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const std::string& m : app.platform->Containing("tappedButtonInStaticTutorial")) {
            // Finds the value by plain text search. This suits the flat names and numbers used
            // here, but a value containing a comma or closing brace would be cut short. A missing
            // key gives "?".
            auto field = [&](const std::string& key) {
                size_t at = m.find("\"" + key + "\":");
                if (at == std::string::npos) return std::string("?");
                // Skips the key, its two quotes and the colon: for "button" that is 6 + 3 = 9
                // characters.
                at += key.size() + 3;
                size_t end = m.find_first_of(",}", at);
                std::string v = m.substr(at, end - at);
                // Takes the quotes off a string, so "exit" in quotes becomes exit, while a number
                // such as 0 is left as it is.
                if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
                return v;
            };
            out.push_back(field("button") + " " + field("pageIndex"));
        }
        return out;
    }

    std::vector<std::string> PageTops() const {
        std::vector<std::string> out;
        for (const auto& ref : panel->TutorialPages())
            if (meta::TutorialPageUI* page = ref.Get()) out.push_back(page->textTop->GetText());
        return out;
    }

    // Needs at least one page, because back() on an empty list is undefined.
    meta::TutorialPageUI* LastPage() const { return panel->TutorialPages().back().Get(); }
    static bool On(engine::Button* b) { return b->GetSceneObject()->ActiveSelf(); }
};

TEST_F(HelpPages, InitPicksThePagesAndTheLastPageButton) {
    enum class Last { None, LetsGo, HelpCenter };
    struct Case {
        const char* type;
        // With overrideType set, the help centre type ends in the lets-go button, as the third
        // case shows. An unknown type gives the last page no button at all.
        bool shortVersion, overrideType;
        std::vector<std::string> tops;
        Last last;
    };
    const Case cases[] = {
        {TutorialUI::LetsGoButtonType, true, false, {"A top", "C top", "D top"}, Last::LetsGo},
        {TutorialUI::HelpCenterButtonType, false, false, {"A top", "B top", "C top", "D top"}, Last::HelpCenter},
        {TutorialUI::HelpCenterButtonType, false, true, {"A top", "B top", "C top", "D top"}, Last::LetsGo},
        {"Other", true, false, {"A top", "C top", "D top"}, Last::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.shortVersion ? " short" : " full"));
        panel->_overrideLastPageButtonType = c.overrideType;
        // The same panel is initialised again for each case, so anything left from the previous
        // one would show up in the counts.
        panel->Init(c.type, c.shortVersion);
        EXPECT_EQ(PageTops(), c.tops);
        EXPECT_EQ(panel->uiDots->DotCount(), static_cast<int>(c.tops.size()));
        EXPECT_EQ(panel->TutorialPages().front()->textBottom->GetText(), "A bottom");
        // Written as i + 1 < size() because size() - 1 would wrap around on an empty list.
        for (size_t i = 0; i + 1 < panel->TutorialPages().size(); ++i) {
            meta::TutorialPageUI* page = panel->TutorialPages()[i].Get();
            EXPECT_FALSE(On(page->_buttonLetsGo.Get()) || On(page->_buttonHelpCenter.Get()));
        }
        EXPECT_EQ(On(LastPage()->_buttonLetsGo.Get()), c.last == Last::LetsGo);
        EXPECT_EQ(On(LastPage()->_buttonHelpCenter.Get()), c.last == Last::HelpCenter);
        // The template and the strip's earlier pages are not counted again.
        EXPECT_EQ(panel->rectTransformPagesContainer->ChildCount(), static_cast<int>(c.tops.size()));
    }
}

TEST_F(HelpPages, SwipesBeyondTheThresholdTurnPagesAndReportTheNewIndex) {
    Open();
    struct Case {
        const char* name;
        float from, to;
        int page;
        std::vector<std::string> events;
    };
    // The cases build on each other: the panel is not reopened, so each starts on the page the
    // last one reached and the event list keeps growing. The threshold lies between the two short
    // swipes: 600 to 510 is 90 of 1000 pixels, or 9 %, and 600 to 490 is 110, or 11 %.
    const Case cases[] = {
        {"9 % to the left does nothing", 600, 510, 0, {}},
        {"a right swipe on the first page does nothing", 300, 700, 0, {}},
        {"11 % to the left turns", 600, 490, 1, {"swipeNext 1"}},
        {"back to the first page reports the lower index", 300, 700, 0, {"swipeNext 1", "swipeNext 0"}},
        {"left", 800, 200, 1, {"swipeNext 1", "swipeNext 0", "swipeNext 1"}},
        {"left", 800, 200, 2, {"swipeNext 1", "swipeNext 0", "swipeNext 1", "swipeNext 2"}},
        {"left", 800, 200, 3, {"swipeNext 1", "swipeNext 0", "swipeNext 1", "swipeNext 2", "swipeNext 3"}},
        {"a left swipe on the last page does nothing",
         800,
         200,
         3,
         {"swipeNext 1", "swipeNext 0", "swipeNext 1", "swipeNext 2", "swipeNext 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swipe(c.from, c.to);
        EXPECT_EQ(panel->PaginationIndex(), c.page);
        EXPECT_EQ(Events(), c.events);
    }
    // The index is already 3, but the strip still has to slide. At 750 units a page it comes to
    // rest at -2250.
    e.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel->GetPaginationPositionX(), -3 * 750.0f);
}

TEST_F(HelpPages, DotsFillUpToTheCurrentPageInTheirPagesColours) {
    Open();
    meta::TutorialDotsUI* dots = panel->uiDots.Get();
    // Read from the template, so the test does not depend on which colour an unlit dot has.
    const engine::Color off = dots->dotTemplate->GetSceneObject()->GetComponent<engine::Image>()->GetColor();
    auto colours = [&] {
        std::vector<engine::Color> out;
        for (const auto& dot : dots->Dots()) out.push_back(dot->GetImage()->GetColor());
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<engine::Color>{PageColour(0), off, off, off}));
    // Two turns light dots 0 to 2, each in its own page's colour, and leave the fourth as it was.
    panel->NextPagination();
    panel->NextPagination();
    EXPECT_EQ(colours(), (std::vector<engine::Color>{PageColour(0), PageColour(1), PageColour(2), off}));

    // Closed on the last page and opened again: the first page, only its dot lit.
    panel->NextPagination();
    // Lets the turn end before closing, so the strip really rests on the last page and the
    // reopening has a position to reset.
    e.StepSeconds(0.6);
    panel->DoClickCloseButton();
    e.StepSeconds(0.4);
    Open();
    EXPECT_EQ(panel->PaginationIndex(), 0);
    EXPECT_FLOAT_EQ(panel->GetPaginationPositionX(), 0);
    EXPECT_EQ(colours(), (std::vector<engine::Color>{PageColour(0), off, off, off}));
}

TEST_F(HelpPages, APageTurnRunsBesideTheFadesAndTheNextTurnReplacesIt) {
    // Swiped while the panel still fades in: the turn goes on past the fade's end.
    panel->Init(TutorialUI::HelpCenterButtonType, false);
    panel->ShowTween();
    // One frame starts the fade without finishing it, as the assertion below makes sure.
    e.Step();
    ASSERT_TRUE(panel->IsTweening());
    Swipe(800, 200);
    EXPECT_EQ(panel->PaginationIndex(), 1);
    e.StepSeconds(0.3);
    EXPECT_FALSE(panel->IsTweening());
    EXPECT_TRUE(panel->IsVisible());
    // The fade was over after the previous step; this gives the turn time to reach its own end at
    // -750.
    e.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(panel->GetPaginationPositionX(), -750);

    // Two quick swipes: the second turn stops the first and ends exactly at its own target.
    Swipe(800, 200);
    // Too short for the turn to finish, so the next swipe meets it halfway. The end position must
    // come from the index, 3 * 750, and not from where the strip happened to be.
    e.StepSeconds(0.1);
    Swipe(800, 200);
    e.StepSeconds(0.6);
    EXPECT_FALSE(panel->IsPaginating());
    EXPECT_FLOAT_EQ(panel->GetPaginationPositionX(), -3 * 750.0f);

    // Closing stops a turn still running.
    Swipe(200, 800);
    ASSERT_TRUE(panel->IsPaginating());
    panel->HideTween();
    EXPECT_FALSE(panel->IsPaginating());
}

TEST_F(HelpPages, EveryWayOfClosingRaisesOnClose) {
    EXPECT_EQ(closed, 1);  // the hide at set-up
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so the table's lambdas need no captures and reach the
        // panel through it.
        std::function<void(HelpPages&)> close;
        std::vector<std::string> events;
    };
    // The short version has three pages, so two turns reach the last at index 2 and the lets-go
    // button reports "gotIt 2". Device back and the owner's Hide close the panel without a
    // tutorial event.
    const std::vector<Case> cases = {
        {"close button", [](HelpPages& t) { t.panel->buttonCloseSmall->onClick(); }, {"exit 0"}},
        {"lets-go button",
         [](HelpPages& t) {
             t.panel->NextPagination();
             t.panel->NextPagination();
             t.LastPage()->_buttonLetsGo->onClick();
         },
         {"swipeNext 1", "swipeNext 2", "gotIt 2"}},
        {"device back", [](HelpPages& t) { t.panel->DoClickHardwareBackButton(); }, {}},
        {"owner", [](HelpPages& t) { t.panel->Hide(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events reads everything sent so far, so the messages of the previous case have to go.
        app.platform->sent.clear();
        Open(TutorialUI::LetsGoButtonType, true);
        // Taken after opening, so the difference of one comes from the close alone.
        const int before = closed;
        c.close(*this);
        e.StepSeconds(0.4);
        EXPECT_FALSE(panel->IsVisible());
        EXPECT_EQ(closed, before + 1);
        EXPECT_EQ(Events(), c.events);
    }
}

TEST_F(HelpPages, TheHelpCentreButtonAsksTheHostAndLeavesThePanelOpen) {
    Open();
    // The click is raised directly on the last page's button, although the first page is the one
    // in view.
    LastPage()->_buttonHelpCenter->onClick();
    EXPECT_EQ(app.platform->Containing("\"SwiftMessageType\":9"),
              std::vector<std::string>{
                  R"({"SwiftMessageType":9,"Payload":{"Message":"6","Value":"True","Id":"","GameId":"game-1"}})"});
    // As long as the closing tests allow for a fade-out, so a panel that had begun to close would
    // be hidden by now.
    e.StepSeconds(0.4);
    EXPECT_TRUE(panel->IsVisible());

    // Without a controller no platform service is found: the click sends nothing, logs one warning
    // and leaves the panel open.
    backend::BackendServices::SetAppController(nullptr);
    app.platform->sent.clear();
    LastPage()->_buttonHelpCenter->onClick();
    EXPECT_TRUE(app.platform->sent.empty());
    EXPECT_EQ(metatest::Warnings(e).back(), "TutorialUI - no platform service to open the help centre");
    EXPECT_TRUE(panel->IsVisible());
}

TEST_F(HelpPages, WithoutPagesThereIsNothingToTurnAndTheCloseButtonsStillClose) {
    // Emptied after set-up but before Open, whose Init builds the pages from this list.
    panel->tutorialPages.clear();
    Open();
    EXPECT_EQ(panel->uiDots->DotCount(), 0);
    Swipe(800, 200);
    EXPECT_EQ(panel->PaginationIndex(), 0);
    EXPECT_FLOAT_EQ(panel->PaginationTargetX(), 0);
    panel->buttonCloseSmall->onClick();
    e.StepSeconds(0.4);
    EXPECT_FALSE(panel->IsVisible());
    // One from the hide at set-up and one from the close button.
    EXPECT_EQ(closed, 2);
}

TEST_F(HelpPages, CleanupDestroysThePagesAndUnbindsTheCloseButton) {
    Open();
    // Fetched before Cleanup so that the button can be clicked afterwards without going through
    // the panel's reference.
    engine::Button* close = panel->buttonCloseSmall.Get();
    panel->Cleanup();
    // The pages leave the container once a frame has passed, so the child count is read after this
    // step.
    e.Step();
    EXPECT_TRUE(panel->TutorialPages().empty());
    EXPECT_EQ(panel->rectTransformPagesContainer->ChildCount(), 0);
    close->onClick();
    // A handler still bound would have sent an "exit" event here.
    EXPECT_TRUE(Events().empty());
}

}  // namespace helppagestests
