/*
 * Checks the queue of legacy messages and the sliding notification banner, both driven by game
 * time. The message manager shows one message at a time and keeps later ones waiting until the
 * current one is hidden, by a call, a button press or its timer. One fixture gives it fake boxes
 * that record what it filled in, another the prompt manager's real boxes, where a tap travels
 * through the event system. The banner tests set a notched screen and follow the banner's position
 * through slide-in, waiting time and slide-out.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ui/legacy/ILegacyMessageBoxes.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/legacy/NotificationManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/prompts/PromptManagerUI.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Templates.h"
#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"

using namespace engine;
using core::MessageTypes;

namespace {

// The two shared boxes as plain records of what the manager put in them.
struct FakeBoxes : core::ILegacyMessageBoxes {
    // A show call replaces the whole record, while a hide call clears only the visible flag.
    // Message, sizes and callbacks therefore stay readable after the box went down, and a test has
    // to check visible to know whether a box is up.
    struct Box {
        bool visible = false;
        std::string message;
        float fontSize = 0;
        bool background = false;
        std::string yes, no;
        Callback onYes, onNo;
    };
    Box one, two;

    void ShowMessageBox(const std::string& message, float fontSize, bool backgroundVisible) override {
        one = Box{true, message, fontSize, backgroundVisible, "", "", {}, {}};
    }
    void ShowMessageBoxYesNo(const std::string& message, float fontSize, bool backgroundVisible,
                             const std::string& yesText, const std::string& noText, Callback onYes,
                             Callback onNo) override {
        two = Box{true, message, fontSize, backgroundVisible, yesText, noText, onYes, onNo};
    }
    void HideMessageBox() override { one.visible = false; }
    void HideMessageBoxYesNo() override { two.visible = false; }
};

void InstallEnglish(std::map<std::string, std::string>& table) {
    // The lookup keeps a reference to the table, so the table must live until the sources are
    // replaced. A key without an entry gives back the caller's placeholder.
    host::LocTranslations::SetSources(
        [&table](const std::string& key, const std::string& placeholder) {
            auto it = table.find(key);
            return it != table.end() ? it->second : placeholder;
        },
        {});
}

struct LegacyMessages : ::testing::Test {
    Engine e{coreuitest::Options()};
    std::map<std::string, std::string> english{{"CORE_GO", "Go!"}, {"CORE_REFRESHING", "Refreshing..."}};
    FakeBoxes boxes;
    core::MessageManager* manager = nullptr;
    std::vector<std::string> log;

    // The fake boxes are made current and the texts installed before the manager is instantiated,
    // so it never works without them.
    LegacyMessages() {
        InstallEnglish(english);
        core::ILegacyMessageBoxes::SetCurrent(&boxes);
        core::MessageManager::RegisterTemplate();
        manager = e.GetTemplates().Instantiate("MessageManager")->GetComponent<core::MessageManager>();
    }
    // Clears the lookup while the english map still exists: the destructor body runs before the
    // members are destroyed. Left installed, the lookup would read a dead map in a later test.
    ~LegacyMessages() override { host::LocTranslations::SetSources({}, {}); }
    void Show(MessageTypes type, bool force = false) {
        // Without force the message waits behind the one on screen. The last argument is the font
        // size, which reaches the box doubled: 35 arrives as 70, and the 20 of ShowWithButtons as
        // 40.
        manager->Show(type, true, 0.25f, force, false, 5, 35);
    }
    void Show(const std::string& text, bool force = false, bool autoHide = false, float seconds = 5) {
        manager->Show(text, true, 0.25f, force, autoHide, seconds, 35);
    }
    void ShowWithButtons(const std::string& text, bool autoHide = false, float seconds = 5) {
        manager->ShowWithButtons(text, "Yes", "No", Note("left"), Note("right"), false, 0.25f, false,
                                 autoHide, seconds, 20);
    }
    core::MessageManager::Callback Note(const std::string& what) {
        // Records the state of the two-button box at the moment of the call, not when the callback
        // is made. That is how a test can tell whether the manager calls back before or after it
        // hides the box.
        return [this, what] { log.push_back(what + (boxes.two.visible ? " (box up)" : " (box down)")); };
    }
    // The small tolerance keeps rounding in the summed frame times from adding one frame too many.
    // Time only moves forward, so a target already reached steps nothing.
    void StepTo(double seconds) {
        while (e.GameTime() < seconds - 1e-6) e.Step();
    }
};

}  // namespace

// The second CORE_GO must vanish instead of queueing: otherwise hiding the first would bring up
// "Go!" again, not "Refreshing...". The next message appears within the hide call itself, without
// a frame in between.
TEST_F(LegacyMessages, TypeOnScreenIsDroppedAndOtherTypesWaitTheirTurn) {
    Show(MessageTypes::CORE_GO);
    EXPECT_EQ(boxes.one.message, "Go!");
    Show(MessageTypes::CORE_GO);
    Show(MessageTypes::CORE_REFRESHING);
    EXPECT_EQ(boxes.one.message, "Go!");

    manager->HideActiveMessage();
    EXPECT_TRUE(boxes.one.visible);
    EXPECT_EQ(boxes.one.message, "Refreshing...");
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::CORE_REFRESHING);
    manager->HideMessage(MessageTypes::CORE_GO);  // not on screen: nothing
    EXPECT_TRUE(boxes.one.visible);
    manager->HideMessage(MessageTypes::CORE_REFRESHING);
    EXPECT_FALSE(boxes.one.visible);
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::NONE);
}

// Force throws away the message on screen instead of putting it back in the queue, so after
// "Saved." is hidden nothing returns. A message given as text counts as CUSTOM_TEXT.
TEST_F(LegacyMessages, ForcedTextReplacesTheMessageOnScreenWithoutQueueingIt) {
    Show(MessageTypes::CORE_GO);
    Show("Saved.", true);
    EXPECT_EQ(boxes.one.message, "Saved.");
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::CUSTOM_TEXT);
    manager->HideActiveMessage();
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::NONE);
    EXPECT_FALSE(boxes.one.visible);
}

// The timer starts at game time 0 and runs 5 s, so the text is still up at 4.9 and replaced at
// 5.05, which leaves one frame of 0.05 s for the change. The hide goes on to the queued message
// just as a manual one does.
TEST_F(LegacyMessages, AutomaticHideAfterItsGameTimeShowsTheNextMessage) {
    manager->Show("Game not found.", true, 0.25f, false, true, 5, 35);
    Show(MessageTypes::CORE_GO);
    EXPECT_EQ(boxes.one.message, "Game not found.");
    EXPECT_EQ(boxes.one.fontSize, 70);
    EXPECT_TRUE(boxes.one.background);
    StepTo(4.9);
    EXPECT_EQ(boxes.one.message, "Game not found.");
    StepTo(5.05);
    EXPECT_EQ(boxes.one.message, "Go!");
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::CORE_GO);
}

TEST_F(LegacyMessages, QueuedTwoButtonMessageShowsItsButtonsAndEachPressCallsBackBeforeMovingOn) {
    // Each pass needs an empty queue, which ClearAllMessages(true) at its end provides. Without
    // that, "After" would still be on screen in the second pass and CORE_GO would have to wait.
    for (bool yes : {true, false}) {
        log.clear();
        Show(MessageTypes::CORE_GO);
        ShowWithButtons("Retry?");
        // This one has no buttons and so goes into box one when the press moves on. A two-button
        // message here would overwrite boxes.two, and with it the onYes or onNo that is still
        // running.
        Show("After");
        EXPECT_FALSE(boxes.two.visible);

        manager->HideActiveMessage();
        ASSERT_TRUE(boxes.two.visible);
        EXPECT_EQ(boxes.two.message, "Retry?");
        EXPECT_EQ(boxes.two.yes, "Yes");
        EXPECT_EQ(boxes.two.no, "No");
        EXPECT_EQ(boxes.two.fontSize, 40);
        EXPECT_FALSE(boxes.two.background);

        (yes ? boxes.two.onYes : boxes.two.onNo)();
        EXPECT_EQ(log, std::vector<std::string>{yes ? "left (box up)" : "right (box up)"});
        EXPECT_FALSE(boxes.two.visible);
        EXPECT_EQ(boxes.one.message, "After");
        manager->ClearAllMessages(true);
        EXPECT_EQ(manager->ActiveMessage(), MessageTypes::NONE);
    }
}

// With false the call empties only the queue. The later hide proves it: neither "Queued" nor the
// two-button message comes up, and the active type falls to NONE.
TEST_F(LegacyMessages, ClearingWithoutHidingKeepsTheMessageOnScreenAndDropsTheQueue) {
    Show(MessageTypes::CORE_GO);
    Show("Queued");
    ShowWithButtons("Queued too");
    manager->ClearAllMessages(false);
    EXPECT_TRUE(boxes.one.visible);
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::CORE_GO);
    manager->HideActiveMessage();
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::NONE);
    EXPECT_FALSE(boxes.one.visible);
    EXPECT_FALSE(boxes.two.visible);
}

TEST_F(LegacyMessages, AutomaticHideLeavesBoxesTheManagerDidNotFillLast) {
    // Its own two-button box goes; the one-button box another screen has up stays.
    boxes.one.visible = true;
    ShowWithButtons("Keep going?", true, 2);
    StepTo(2.05);
    EXPECT_FALSE(boxes.two.visible);
    EXPECT_TRUE(boxes.one.visible);
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::NONE);

    // A message hidden early takes its timer along: a box filled afterwards by another screen
    // stays up when the time would have run out.
    Show("Short", false, true, 3);
    // "Short" went up at about 2.05 s for 3 s, so its timer would run out near 5.05 s. It is
    // hidden at 3 s, and stepping to 6 s passes the point where a leftover timer would take down
    // the other screen's box.
    StepTo(3);
    manager->HideActiveMessage();
    boxes.one = FakeBoxes::Box{true, "Another screen's", 70, true, "", "", {}, {}};
    StepTo(6);
    EXPECT_TRUE(boxes.one.visible);
}

// Only CUSTOM_TEXT uses the text passed in. CORE_SEND_DB_FAIL has no entry in the fixture's table
// and 42 is cast from a plain number; both give an empty text, as NONE does.
TEST_F(LegacyMessages, MessageTextsComeFromTheTermOfTheirType) {
    struct Case {
        MessageTypes type;
        const char* text;
    };
    for (const Case& c : {Case{MessageTypes::NONE, ""}, Case{MessageTypes::CUSTOM_TEXT, "custom"},
                          Case{MessageTypes::CORE_GO, "Go!"}, Case{MessageTypes::CORE_SEND_DB_FAIL, ""},
                          Case{static_cast<MessageTypes>(42), ""}})
        EXPECT_EQ(core::MessageManager::GetMessageFromType(c.type, "custom"), c.text)
            << static_cast<int>(c.type);
}

namespace {

// The manager with the app controller's prompt manager and its real boxes, as in the app.
struct LegacyMessagesOnTheAppsBoxes : ::testing::Test {
    Engine e{coreuitest::Options()};
    coreuitest::AppWithPlatform app;
    EventSystem* events = nullptr;
    core::PromptManagerUI* prompts = nullptr;
    core::MessageManager* manager = nullptr;

    void SetUp() override {
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        core::PromptManagerUI::RegisterTemplate();
        prompts = e.GetTemplates()
                      .Instantiate(core::PromptManagerUI::TemplateName)
                      ->GetComponent<core::PromptManagerUI>();
        // The controller gets the prompt manager, and that is set up, before the message manager
        // is created. No fake is installed in this fixture, so messages land in the real boxes.
        app.controller.uiPromptManager = prompts;
        prompts->Setup();
        core::MessageManager::RegisterTemplate();
        manager = e.GetTemplates().Instantiate("MessageManager")->GetComponent<core::MessageManager>();
    }
    // Compares the whole text and also looks at inactive labels, so finding a label does not prove
    // that it is visible. Returns the first match, or null if there is none.
    static Text* LabelShowing(const core::BaseUI& box, const std::string& text) {
        for (Text* label : box.GetComponentsInChildren<Text>(true))
            if (label->GetText() == text) return label;
        return nullptr;
    }
};

}  // namespace

TEST_F(LegacyMessagesOnTheAppsBoxes, FillsTheOneButtonBoxWithoutItsButtonAndHidesItAfterItsTime) {
    core::MessageBoxUI* box = prompts->GetMessageBoxUI();
    manager->Show("Game not found.", true, 0.25f, false, true, 5, 35);
    e.Step(7);
    EXPECT_TRUE(box->IsVisible());
    Text* message = LabelShowing(*box, "Game not found.");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->FontSize(), 70);
    // Neither the continue button nor the curtain: the only active button is the close target.
    int activeButtons = 0;
    for (Button* button : box->GetComponentsInChildren<Button>(false)) activeButtons += button ? 1 : 0;
    EXPECT_EQ(activeButtons, 1);
    while (e.GameTime() < 5.1) e.Step();
    EXPECT_FALSE(box->IsVisible());
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::NONE);
}

// The caption "Leave" is found by exact match, which keeps it apart from the message "Leave the
// game?", and the button is then reached through the caption's parents. The other button gets an
// empty callback and is not pressed.
TEST_F(LegacyMessagesOnTheAppsBoxes, TappingAButtonOfTheTwoButtonBoxCallsBackAndHidesIt) {
    core::MessageBoxYesNoUI* box = prompts->GetMessageBoxYesNoUI();
    int left = 0;
    manager->ShowWithButtons(
        "Leave the game?", "Leave", "Stay", [&] { ++left; }, {}, true, 0.25f, false, false, 5, 35);
    e.Step(7);
    Text* caption = LabelShowing(*box, "Leave");
    ASSERT_NE(caption, nullptr);
    Button* button = caption->GetComponentInParent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(events->Tap(*button->GetSceneObject()));
    e.Step();
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_EQ(manager->ActiveMessage(), MessageTypes::NONE);
}

namespace {

struct Notifications : ::testing::Test {
    Engine e{coreuitest::Options()};
    EventSystem* events = nullptr;
    core::NotificationManager* banner = nullptr;
    RectTransform* rect = nullptr;
    int clicks = 0;

    void SetUp() override {
        // A notched screen half the reference height: 30 px of inset are 60 reference units.
        Screen::SetResolution(375, 667);
        // The area starts 30 px above the bottom and is 607 px high, which leaves 667 - 30 - 607 =
        // 30 px at the top, the inset the banner has to clear.
        Screen::SetSafeArea(Rect(0, 30, 375, 607));
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        core::NotificationManager::RegisterTemplate();
        banner =
            e.GetTemplates().Instantiate("NotificationManager")->GetComponent<core::NotificationManager>();
        rect = banner->notification.Get();
        // This frame moves the game time off zero, so the tests count their times from a start
        // value read afterwards.
        e.Step();
    }
    float Y() const { return rect->AnchoredPosition().y; }
    bool BannerUp() const { return rect->GetSceneObject()->ActiveSelf(); }
    void StepTo(double seconds) {
        while (e.GameTime() < seconds - 1e-6) e.Step();
    }
};

}  // namespace

TEST_F(Notifications, SlidesInBelowTheSafeAreaAndOutAgainAfterFiveSeconds) {
    float hidden = Y();
    EXPECT_EQ(banner->HidePos().y, hidden);
    EXPECT_NEAR(banner->ShowPos().y, -60, 1e-3f);
    EXPECT_FALSE(BannerUp());

    double start = e.GameTime();
    auto icon = Sprite::Create(Texture2D::Create(8, 8), Rect(0, 0, 8, 8), {0.5f, 0.5f});
    banner->Show(
        "A new bird nearby", [this] { ++clicks; }, icon);
    EXPECT_TRUE(BannerUp());
    EXPECT_TRUE(banner->image_icon->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(banner->text_message->GetText(), "A new bird nearby");
    StepTo(start + 0.25);
    // The slide takes 0.5 s. Half-way, OutQuad gives 1 - (1 - 0.5)^2 = 0.75 of the distance from
    // the hidden position to -60.
    EXPECT_NEAR(Y(), hidden + (-60 - hidden) * 0.75f, 0.5f);  // OutQuad half-way
    StepTo(start + 0.5);
    EXPECT_NEAR(Y(), -60, 1e-3f);

    StepTo(start + 4.9);
    EXPECT_NEAR(Y(), -60, 1e-3f);
    // The 5 s count from the Show call, not from the end of the slide-in: 5 s plus 0.5 s of
    // sliding out ends at 5.5, with one frame to spare. Running out of time is no tap, so clicks
    // stays 0.
    StepTo(start + 5.55);
    EXPECT_NEAR(Y(), hidden, 1e-3f);
    EXPECT_FALSE(BannerUp());
    EXPECT_EQ(clicks, 0);

    // Without a sprite the icon is switched off.
    banner->Show("No icon", {}, nullptr);
    EXPECT_FALSE(banner->image_icon->GetSceneObject()->ActiveSelf());
}

TEST_F(Notifications, ATapCallsBackOnceAndSlidesTheBannerOut) {
    double start = e.GameTime();
    banner->Show(
        "Tap me", [this] { ++clicks; }, nullptr);
    StepTo(start + 0.5);
    // As the host simulator taps: by the banner's path.
    EXPECT_TRUE(e.Host().Tap("NotificationManager/Notification"));
    e.Step();
    EXPECT_EQ(clicks, 1);
    StepTo(start + 1.1);
    EXPECT_FALSE(BannerUp());
    // Goes past the 5 s of the original timer, which must neither call back a second time nor need
    // the banner to be up.
    StepTo(start + 6);
    EXPECT_EQ(clicks, 1);
}

// Hide at 4 s starts the slide-out, and the second Show interrupts it at 4.2 s. From there the
// slide-in ends at 4.7, the new timer at 9.2 and the slide-out at 9.7, hence the checks at 4.7, 9
// and 9.75.
TEST_F(Notifications, AShowWhileSlidingOutRestartsTheSlideInAndTheTimer) {
    double start = e.GameTime();
    banner->Show("First", {}, nullptr);
    StepTo(start + 4);
    banner->Hide();
    StepTo(start + 4.2);
    banner->Show("Second", {}, nullptr);
    StepTo(start + 4.7);
    EXPECT_NEAR(Y(), -60, 1e-3f);
    StepTo(start + 9);  // the first timer would have fired at 5 s
    EXPECT_TRUE(BannerUp());
    EXPECT_NEAR(Y(), -60, 1e-3f);
    StepTo(start + 9.75);
    EXPECT_FALSE(BannerUp());
}
