/*
 * Checks a journal of collectible cards: filter, search, card states, record mode, info panels,
 * tutorial elements and analytics messages. Card builds the input, FilledJournal loads four cards,
 * and ShownIds reads back which are visible. Taps are imitated by calling a card's OnSelected or a
 * button's onClick directly; depending on the card's state and the journal's mode, a tap reports a
 * pick, opens an info panel or reports a click. Messages leave through the platform service of a
 * globally registered app controller, so tests that need one register it and clear it again at the
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/JournalCollectibleInfoLockedUI.h"
#include "meta/ui/JournalCollectibleInfoUnlockedUI.h"
#include "meta/ui/JournalFilterButton.h"
#include "meta/ui/JournalUI.h"
#include "host/platform/PlatformServiceEditor.h"
#include "tutorials/TutorialElement.h"

namespace {

using meta::JournalCollectibleUI;
using meta::JournalUI;
using State = JournalCollectibleUI::ItemState;

// Makes a bare root to hold the journal; an engine must already exist, as it does in the tests
// here.
engine::Transform* JournalCanvas() {
    return engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform();
}

// A collected card starts with a count of 2, the others with 0. FilledJournal reports different
// counts later, so a test can tell a reported count from a starting one.
JournalCollectibleUI::Parameters Card(const std::string& id, const std::string& title, State state) {
    JournalCollectibleUI::Parameters p;
    p.Id = id;
    p.Title = title;
    p.State = state;
    p.CollectedCount = state == State::Collected ? 2 : 0;
    return p;
}

// Goes through the cards in journal order and keeps those whose own object is active. A card
// reference can be empty, so it is checked before use.
std::vector<std::string> ShownIds(const JournalUI& journal) {
    std::vector<std::string> out;
    for (const auto& ref : journal.Cards())
        if (JournalCollectibleUI* card = ref.Get(); card && card->GetSceneObject()->ActiveSelf())
            out.push_back(card->Params.Id);
    return out;
}

// Four cards: fox and owl reported collected, jay added collected but never reported, ibis
// uncollected.
JournalUI* FilledJournal() {
    JournalUI* journal = JournalUI::Create(JournalCanvas());
    journal->Setup();
    journal->AddCollectible(Card("fox", "Red FOX", State::Collected));
    journal->AddCollectible(Card("jay", "Blue Jay", State::Collected));
    journal->AddCollectible(Card("owl", "Snowy Owl", State::Collected));
    journal->AddCollectible(Card("ibis", "Ibis", State::Uncollected));
    // Being added as collected is not enough for the collected filter, which goes by these
    // reports. They also replace the starting count of 2: the info panel for fox later shows 3.
    journal->SetCollected("fox", true, 3);
    journal->SetCollected("owl", true, 1);
    return journal;
}

// Filter and search apply together, and a card has to pass both. The search looks for the text
// inside the title whatever its case: "o" finds "Red FOX" and "Snowy Owl", and "BLUE J" finds jay,
// whose id holds no such text.
TEST(JournalUI, FilterAndSearchTable) {
    struct Row {
        bool collectedOnly;
        const char* search;
        std::vector<std::string> shown;
        bool noResults;
    };
    const Row rows[] = {
        {false, "", {"fox", "jay", "owl", "ibis"}, false},
        {false, "o", {"fox", "owl"}, false},
        {false, "FoX", {"fox"}, false},
        {false, "BLUE J", {"jay"}, false},
        {false, "zebra", {}, true},
        // Added collected but never reported: hidden under the collected filter.
        {true, "", {"fox", "owl"}, false},
        {true, "jay", {}, true},
        {true, "owl", {"owl"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.collectedOnly ? "collected " : "all ") + row.search);
        // A new engine and journal for each row keep the filter and search text from carrying
        // over.
        engine::Engine e(engine::test::QuietOptions());
        JournalUI* journal = FilledJournal();
        journal->ToggleFilterByCollected(row.collectedOnly);
        journal->SearchInput()->SetText(row.search);
        // No frame has been stepped since the calls above: filter and search must take effect
        // within them.
        EXPECT_EQ(ShownIds(*journal), row.shown);
        EXPECT_EQ(journal->NoSearchResultsLabel()->ActiveSelf(), row.noResults);
        EXPECT_EQ(journal->ClearSearchInputButton()->GetSceneObject()->ActiveSelf(), std::string(row.search) != "");
        // The two filter buttons mirror each other: one is toggled on exactly when the other is
        // off.
        EXPECT_EQ(journal->AllCollectiblesButton()->ToggleEnabled(), !row.collectedOnly);
        EXPECT_EQ(journal->CollectedCollectiblesButton()->ToggleEnabled(), row.collectedOnly);
    }
}

TEST(JournalUI, EmptyJournalDuplicatesAndStates) {
    engine::Engine e(engine::test::QuietOptions());
    JournalUI* journal = JournalUI::Create(JournalCanvas());
    journal->Setup();
    // With no cards at all, a search that finds nothing is not announced.
    journal->SearchInput()->SetText("anything");
    EXPECT_FALSE(journal->NoSearchResultsLabel()->ActiveSelf());

    journal->AddCollectible(Card("fox", "Fox", State::Uncollected));
    // The second card with the same id is refused with a warning; the first keeps its own title,
    // displayed in lower case.
    journal->AddCollectible(Card("fox", "Other fox", State::Collected));
    EXPECT_EQ(journal->TotalCollectibles(), 1);
    EXPECT_EQ(engine::test::LoggedWarnings(e),
              std::vector<std::string>{"Duplicates disallowed - Journal already contains collectible with id: fox."});
    JournalCollectibleUI* card = journal->Cards()[0].Get();
    EXPECT_EQ(card->TitleText()->GetText(), "fox");

    // A card that arrives locked shows as uncollected until it is locked.
    journal->AddCollectible(Card("ibis", "Ibis", State::Locked));
    JournalCollectibleUI* ibis = journal->Cards()[1].Get();
    EXPECT_EQ(ibis->Params.State, State::Uncollected);
    journal->SetCollectibleItemState("ibis", State::Locked, 0);
    EXPECT_EQ(ibis->Params.State, State::Locked);
    // The count comes with the state and replaces the card's former one. A collected card also
    // offers its play button, and going back to uncollected hides both button and count.
    journal->SetCollectibleItemState("fox", State::Collected, 4);
    EXPECT_EQ(card->Params.State, State::Collected);
    EXPECT_EQ(card->Params.CollectedCount, 4);
    EXPECT_EQ(card->CollectedCountText()->GetText(), "4");
    EXPECT_TRUE(card->PlayButton()->ActiveSelf());
    journal->SetCollectibleItemState("fox", State::Uncollected, 0);
    EXPECT_FALSE(card->PlayButton()->ActiveSelf());
    EXPECT_FALSE(card->CollectedCountContainer()->ActiveSelf());
}

TEST(JournalUI, RecordModeForcesTheCollectedFilterAndReportsThePick) {
    engine::Engine e(engine::test::QuietOptions());
    JournalUI* journal = FilledJournal();
    // Two separate lists show which of the two events a tap raises.
    std::vector<std::string> picked, clicked;
    journal->OnRecordButtonClicked += [&](const std::string& id) { picked.push_back(id); };
    journal->OnCollectibleClicked += [&](const std::string& id) { clicked.push_back(id); };
    // No filter button is pressed here: record mode itself switches the filter on and hides the
    // button that would switch it off.
    journal->SetRecordMode(true);
    EXPECT_FALSE(journal->AllCollectiblesButton()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(ShownIds(*journal), (std::vector<std::string>{"fox", "owl"}));
    EXPECT_TRUE(journal->Cards()[0].Get()->RecordModeContainer()->ActiveSelf());
    EXPECT_FALSE(journal->Cards()[0].Get()->NonRecordModeContainer()->ActiveSelf());
    // A tap in record mode is reported as a pick and opens nothing; the unlocked panel has not
    // even been made.
    journal->Cards()[0].Get()->OnSelected(journal->Cards()[0].Get());
    EXPECT_EQ(picked, std::vector<std::string>{"fox"});
    EXPECT_EQ(journal->UnlockedPanel(), nullptr);

    // Leaving record mode also switches the collected filter off, so all four cards return.
    journal->SetRecordMode(false);
    EXPECT_TRUE(journal->AllCollectiblesButton()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(journal->FilterByCollected());
    EXPECT_EQ(ShownIds(*journal).size(), 4u);
    EXPECT_FALSE(journal->Cards()[0].Get()->RecordModeContainer()->ActiveSelf());

    // Outside record mode a collected card opens the unlocked panel, or is reported without it.
    JournalCollectibleUI* fox = journal->Cards()[0].Get();
    fox->OnSelected(fox);
    ASSERT_NE(journal->UnlockedPanel(), nullptr);
    EXPECT_EQ(journal->UnlockedPanel()->CollectedCountText()->GetText(), "<b>3</b> collected");
    EXPECT_EQ(journal->UnlockedPanel()->CollectibleTitle()->GetText(), "red fox");
    // Without the panel the same tap goes to OnCollectibleClicked. `clicked` ends with one entry,
    // so the earlier tap that opened the panel was not reported there.
    journal->_showCollectibleInfoPanel = false;
    fox->OnSelected(fox);
    EXPECT_EQ(clicked, std::vector<std::string>{"fox"});
    EXPECT_EQ(picked.size(), 1u);
}

TEST(JournalUI, LockedTapOpensTheLockedPanelOnceAndBackClosesIt) {
    engine::Engine e(engine::test::QuietOptions());
    JournalUI* journal = FilledJournal();
    int closed = 0;
    journal->OnCloseButtonClicked += [&] { ++closed; };
    // Ibis is in the Uncollected state, which is enough to open the locked panel.
    JournalCollectibleUI* ibis = journal->Cards()[3].Get();
    ibis->OnSelected(ibis);
    meta::JournalCollectibleInfoLockedUI* panel = journal->LockedPanel();
    ASSERT_NE(panel, nullptr);
    // Gives the opening animation time to finish.
    e.Step(20);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->CollectibleTitle()->GetText(), "ibis");
    EXPECT_EQ(panel->CollectibleDescription()->GetText(), "collect it to learn more");
    ibis->OnSelected(ibis);
    EXPECT_EQ(journal->LockedPanel(), panel);  // made once, kept

    // The panel's close control hides it with its animation.
    panel->CloseButton()->onClick();
    e.Step(20);
    EXPECT_FALSE(panel->IsVisible());
    // Closing the panel must not count as closing the journal.
    EXPECT_EQ(closed, 0);
    journal->CloseButton()->onClick();
    EXPECT_EQ(closed, 1);
}

TEST(JournalUI, TutorialEndsWithTheFirstCardsElement) {
    engine::Engine e(engine::test::QuietOptions());
    JournalUI* journal = JournalUI::Create(JournalCanvas());
    journal->Setup();
    // An empty journal still gives two elements of its own, along with one warning about the state
    // it is in.
    EXPECT_EQ(journal->Tutorial().size(), 2u);
    EXPECT_EQ(engine::test::LoggedWarnings(e).size(), 1u);
    journal->AddCollectible(Card("fox", "Fox", State::Collected));
    // The second card adds no element: with two cards there are three in all, and the last belongs
    // to the card at index 0.
    journal->AddCollectible(Card("owl", "Owl", State::Collected));
    std::vector<tutorials::TutorialElement*> elements = journal->Tutorial();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements.back(), journal->Cards()[0].Get()->TutorialElement());
    EXPECT_EQ(elements.back()->Purge().size(), 2u);
}

// The editor's platform service, keeping the journal's analytics messages.
class JournalRecordingPlatform : public host::PlatformServiceEditor {
public:
    std::vector<std::string> sent;
    // Keeps the messages whose text contains the journal's event name and drops the rest; nothing
    // is passed on to the base class. The tests search for pairs such as "gameId":"game-1" with no
    // space after the colon, so the form written here matters.
    void SendHostMessage(const host::OutgoingHostMessage& message) override {
        std::string json = message.write(false);
        if (json.find("tappedButtonInJournal") != std::string::npos) sent.push_back(json);
    }
};

TEST(JournalUI, ButtonsSendJournalEventsOnlyWithAPlatformService) {
    engine::Engine e(engine::test::QuietOptions());
    JournalUI* journal = FilledJournal();
    journal->Init("game-1");
    // Without an app controller nothing is sent and nothing fails.
    journal->CoinsButton()->onClick();

    core::FakeAppController controller;
    auto* platform = engine::SceneObject::Create("Platform")->AddComponent<JournalRecordingPlatform>();
    // The platform is set before the controller is registered, so the journal never meets a
    // registered controller without one.
    controller.platformService = platform;
    backend::BackendServices::SetAppController(&controller);
    journal->CollectedCollectiblesButton()->onClick();
    journal->AllCollectiblesButton()->onClick();
    JournalCollectibleUI* ibis = journal->Cards()[3].Get();
    ibis->OnSelected(ibis);
    journal->LockedPanel()->CloseButton()->onClick();
    JournalCollectibleUI* fox = journal->Cards()[0].Get();
    fox->OnSelected(fox);
    journal->CoinsButton()->onClick();
    journal->CloseButton()->onClick();
    // The controller is a local of this test, so the global pointer to it is cleared before the
    // first check that can end the test early.
    backend::BackendServices::SetAppController(nullptr);

    struct Want {
        const char* button;
        bool collected;
        const char* id;
    };
    // Expected messages in the order of the taps. Cards send their id and whether they are
    // collected; the other buttons send false. The coin shop appears once although its button is
    // pressed twice, since the first press came before the controller was registered.
    const Want wants[] = {{"collectiblesObtained", false, ""}, {"allCollectibles", false, ""}, {"card", false, "ibis"},
                          {"closeCard", false, ""},           {"card", true, "fox"},          {"coinShop", false, ""},
                          {"back", false, ""}};
    // An ASSERT, because the loop indexes `sent` by the length of `wants`.
    ASSERT_EQ(platform->sent.size(), std::size(wants));
    for (size_t i = 0; i < std::size(wants); ++i) {
        const std::string& json = platform->sent[i];
        SCOPED_TRACE(json);
        EXPECT_NE(json.find("\"gameId\":\"game-1\""), std::string::npos);
        EXPECT_NE(json.find(std::string("\"button\":\"") + wants[i].button + "\""), std::string::npos);
        EXPECT_NE(json.find(std::string("\"isCollected\":") + (wants[i].collected ? "true" : "false")),
                  std::string::npos);
        EXPECT_NE(json.find(std::string("\"collectibleId\":\"") + wants[i].id + "\""), std::string::npos);
    }
}

TEST(JournalUI, DeviceBackClosesTheOpenInfoPanelAtOnceThenTheJournal) {
    engine::Engine e(engine::test::QuietOptions());
    core::FakeAppController controller;
    auto* platform = engine::SceneObject::Create("Platform")->AddComponent<JournalRecordingPlatform>();
    controller.platformService = platform;
    backend::BackendServices::SetAppController(&controller);
    JournalUI* journal = FilledJournal();
    int closed = 0;
    journal->OnCloseButtonClicked += [&] { ++closed; };
    journal->Show();
    JournalCollectibleUI* fox = journal->Cards()[0].Get();
    fox->OnSelected(fox);
    e.Step(20);
    ASSERT_TRUE(journal->UnlockedPanel()->IsVisible());
    platform->OnClickBack();
    // No frame runs between the back press and this check: the panel must be gone at once, without
    // waiting for a closing animation.
    EXPECT_FALSE(journal->UnlockedPanel()->IsVisible());
    EXPECT_EQ(closed, 0);
    // With no info panel open, the next back press goes to the journal itself.
    platform->OnClickBack();
    EXPECT_EQ(closed, 1);
    backend::BackendServices::SetAppController(nullptr);
}

// A negative result puts the left one first. The state outweighs the sort order: collected with 9
// still comes before uncollected with 0, and uncollected with 9 before locked with 0. Within one
// state the smaller sort order comes first.
TEST(JournalCollectibleUI, ParametersOrderByStateThenSortOrder) {
    // Starts from default parameters, so the state and the sort order are the two fields that can
    // differ.
    auto p = [](State s, int order) {
        JournalCollectibleUI::Parameters r;
        r.State = s;
        r.SortOrder = order;
        return r;
    };
    EXPECT_LT(p(State::Collected, 9).CompareTo(p(State::Uncollected, 0)), 0);
    EXPECT_LT(p(State::Uncollected, 9).CompareTo(p(State::Locked, 0)), 0);
    EXPECT_GT(p(State::Collected, 2).CompareTo(p(State::Collected, 1)), 0);
    EXPECT_EQ(p(State::Locked, 1).CompareTo(p(State::Locked, 1)), 0);
    // Equality has to agree with CompareTo, which gives 0 for the same pair.
    EXPECT_EQ(p(State::Locked, 1), p(State::Locked, 1));
}

}  // namespace
