/*
 * These tests cover the strip of collectible items: its order and colours, counts, expanding and
 * collapsing, taps, the info card, the tutorial and the download progress. The fixture signs in,
 * builds the strip and an info card, and joins the two; Add then puts in a collectible and returns
 * its button. Tests press buttons or inject touches, step the clock, and read the outcome from the
 * strip, from the recorded item clicks and from the messages the recording platform was given.
 * Some of the state, such as AppData, is static and has to be reset by the tests themselves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/collectibles/CollectibleDataAsset.h"
#include "backend/collectibles/CollectibleVideoDownloader.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/bridge/legacy/AppData.h"
#include "engine/input/InputInjector.h"
#include "legacymap/ItemInfoPanel.h"
#include "legacymap/MapTutorialPanels.h"
#include "legacymap/ItemsCollectionButton.h"
#include "legacymap/ItemsCollectionPanel.h"
#include "legacymap/LegacyTexts.h"
#include "legacymap/tests/LegacyHudSupport.h"

namespace legacymap::test {
namespace {

// Initialize does no work and reports success, so a test sets the fields it needs by hand.
struct TestCollectible : backend::CollectibleDataAsset {
    bool Initialize() override { return true; }
};

// A collectible whose picture, template and videos are all on the device.
std::shared_ptr<TestCollectible> ReadyCollectible(const std::string& id, const std::string& name) {
    auto c = std::make_shared<TestCollectible>();
    c->Id = id;
    c->Name = name;
    c->ImageStatus = backend::CollectibleDataAsset::ImageStatusValues::Ready;
    // The downloader gets a plain pointer back to its collectible, while the collectible is handed
    // the shared one; sharing in both directions would form a cycle that is never freed.
    auto videos = std::make_shared<backend::CollectibleVideoDownloader>(c.get());
    videos->Status = backend::CollectibleVideoDownloader::StatusValues::Loaded;
    c->SetCollectibleVideoDownloader(videos);
    return c;
}

// Fixture for the strip. The sign-in comes before any item is added, because a guest's strip takes
// none.
struct Strip : LegacyHud {
    ItemsCollectionPanel* strip = nullptr;
    ItemInfoPanel* card = nullptr;
    // Keeps the collectibles alive, since the strip is handed plain pointers to them.
    std::vector<std::shared_ptr<TestCollectible>> collectibles;
    std::vector<std::string> clicked;

    Strip() {
        SignIn(true);
        strip = ItemsCollectionPanel::Create(canvas);
        card = ItemInfoPanel::Create(canvas);
        // The strip opens its info card through this field, so the two must be joined before an
        // info button is pressed.
        strip->ItemInfoPanel = card;
        e.Step(2);
    }
    // Returns whatever the strip holds under the id. Adding an id twice therefore gives back the
    // first button, with its first count.
    ItemsCollectionButton* Add(const std::string& id, const std::string& name, int count) {
        collectibles.push_back(ReadyCollectible(id, name));
        strip->AddToItemsCollectionPanel([this](const std::string& item) { clicked.push_back(item); },
                                         collectibles.back().get(), count, "short", "long", nullptr, nullptr, nullptr,
                                         nullptr);
        return strip->FindItem(id);
    }
    // Reads the order from the scene, as the children of the content row, whereas ItemsOrder reads
    // the strip's own collection. After a sort the one is the reverse of the other.
    std::vector<std::string> LayoutOrder() const {
        std::vector<std::string> out;
        for (engine::Transform* child : strip->rtContent->Children()) out.push_back(child->GetSceneObject()->Name());
        return out;
    }
    std::vector<std::string> ItemsOrder() const {
        std::vector<std::string> out;
        for (auto& [id, button] : strip->Items()) out.push_back(button->ItemName());
        return out;
    }
};

TEST_F(Strip, SortingPutsCollectedItemsFirstAndLaysThemOutReversed) {
    strip->ButtonColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    ItemsCollectionButton* d = Add("d", "D", 0);
    ItemsCollectionButton* a = Add("a", "A", 2);
    ItemsCollectionButton* c = Add("c", "c", 0);
    ItemsCollectionButton* b = Add("b", "b", 1);
    // Collected items come first, each group by name whatever the case: A (2) and b (1), then c
    // and D with none.
    strip->SortItems();
    EXPECT_EQ(ItemsOrder(), (std::vector<std::string>{"A", "b", "c", "D"}));
    EXPECT_EQ(LayoutOrder(), (std::vector<std::string>{"D", "c", "b", "A"}));
    // The palette goes by sorted position, so A takes the first colour and b the second. The third
    // would fall to c, but uncollected items take their muted colour instead.
    EXPECT_EQ(a->image_background()->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(b->image_background()->GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(c->image_background()->GetColor(), c->mutedColor);
    EXPECT_EQ(d->image_background()->GetColor(), d->mutedColor);

    // An empty palette leaves the colours as they are.
    strip->ButtonColors.clear();
    strip->SortItems();
    EXPECT_EQ(a->image_background()->GetColor(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(Strip, CountsAndTheirGuards) {
    ItemsCollectionButton* a = Add("a", "A", 0);
    // The second Add changes nothing: the button is the same, and the 3 is not taken over.
    EXPECT_EQ(Add("a", "A", 3), a);
    EXPECT_EQ(strip->Items().size(), 1u);
    EXPECT_EQ(a->text_collectedAmount->GetText(), "");
    EXPECT_FALSE(a->IsCollected());
    // Raising the count does not make the item collected: the amount is 2 and IsCollected still
    // says false.
    strip->IncrementItemCollected("a", 2);
    EXPECT_EQ(a->CollectedAmount(), 2);
    EXPECT_FALSE(a->IsCollected());
    strip->SetItemCollected("a", 0);
    // A count of zero is written as an empty label, not as "0".
    EXPECT_EQ(a->text_collectedAmount->GetText(), "");
    EXPECT_EQ(a->CollectedAmount(), 0);

    // The log is cleared so that the exact comparison sees just the two warnings, one for each
    // call with an unknown id.
    e.Log().ClearRecent();
    strip->SetItemCollected("zz", 1);
    strip->IncrementItemCollected("zz", 1);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"zz not found in ItemsCollectionPanel.",
                                                    "zz not found in ItemsCollectionPanel."}));
}

TEST_F(Strip, AGuestGetsNoItems) {
    // Undoes the fixture's sign-in, so the same Add that works elsewhere leaves the strip empty.
    SignIn(false);
    Add("a", "A", 1);
    EXPECT_TRUE(strip->Items().empty());
}

TEST_F(Strip, ShowCollapsesAndHideFades) {
    strip->Hide(true);
    e.Step();
    EXPECT_FALSE(strip->IsActive());
    // Showing with false locks the strip, and a shown strip starts out collapsed.
    strip->Show(false);
    e.StepSeconds(0.5);
    EXPECT_TRUE(strip->IsActive());
    EXPECT_TRUE(strip->IsCollapsed);
    EXPECT_TRUE(strip->IsLocked);
    strip->Hide(false);
    e.StepSeconds(0.5);
    EXPECT_FALSE(strip->IsActive());
}

TEST_F(Strip, IndexScrollsNeedTwoItems) {
    Add("a", "A", 1);
    for (int index : {-1, 0, 1}) {
        strip->ScrollToIndex(index);
        strip->ScrollToInverseIndex(index);
        // Index 0 is the one valid index here and would remove the item, so -1 is passed in its
        // place. The calls made are -1, -1 and 1, and each must leave the single item alone.
        strip->DestroyButton(index == 0 ? -1 : index);
    }
    e.StepSeconds(0.5);
    EXPECT_EQ(strip->Items().size(), 1u);
    strip->DestroyAllButtons();
    EXPECT_TRUE(strip->Items().empty());
}

// An item tap by strip state and item state: what the game is told and where the strip ends up.
TEST_F(Strip, ItemTaps) {
    struct Row {
        const char* name;
        bool expanded, collected, ready;
        bool clicked, expandedAfter, spawnedFromJournal, message;
        int journalEvents;
    };
    // A tap on a collapsed strip expands it and reports the item, collected or not. In an expanded
    // strip an uncollected item just raises a message, and a collected one reports, collapses the
    // strip and sets the journal flag. While its picture is still loading, a collected item sends
    // the journal event and does nothing else.
    const std::vector<Row> rows = {
        {"collapsed, uncollected", false, false, true, true, true, false, false, 1},
        {"collapsed, collected", false, true, true, true, true, false, false, 1},
        {"expanded, uncollected", true, false, true, false, true, false, true, 0},
        {"expanded, collected", true, true, true, true, false, true, false, 1},
        {"expanded, collected, loading", true, true, false, false, true, false, false, 1},
    };
    for (const Row& row : rows) {
        // The flag, the sent messages and the active message outlive a row, so each is reset
        // before the next one.
        host::AppData::SetSpawnedFromJournal(false);
        strip->DestroyAllButtons();
        e.Step();
        clicked.clear();
        platform->sent.clear();
        core::MessageManager::Instance()->ClearAllMessages(true);
        ItemsCollectionButton* button = Add(std::string("id-") + row.name, "Item", row.collected ? 1 : 0);
        // A half-filled picture is how the test makes an item count as still loading.
        if (!row.ready) button->image_main->SetFillAmount(0.5f);
        strip->Show(true);
        if (row.expanded)
            strip->Expand(true);
        else
            strip->Collapse(true, false);
        e.StepSeconds(0.5);
        // Two presses in a row must count as one: at most one click is recorded, and the journal
        // events stay at the row's number.
        button->button_item->onClick();
        button->button_item->onClick();
        e.StepSeconds(0.5);
        EXPECT_EQ(!clicked.empty(), row.clicked) << row.name;
        EXPECT_LE(clicked.size(), 1u) << row.name;
        EXPECT_EQ(!strip->IsCollapsed, row.expandedAfter) << row.name;
        EXPECT_EQ(host::AppData::SpawnedFromJournal(), row.spawnedFromJournal) << row.name;
        EXPECT_EQ(core::MessageManager::Instance()->ActiveMessage() == core::MessageTypes::CORE_UNCOLLECTED_ITEM,
                  row.message)
            << row.name;
        EXPECT_EQ(platform->Containing("tappedCollectibleJournal").size(), static_cast<size_t>(row.journalEvents))
            << row.name;
        strip->Hide(true);
        e.Step();
    }
}

TEST_F(Strip, TheInfoButtonOpensTheCardOnlyInTheExpandedStrip) {
    ItemsCollectionButton* button = Add("a", "Owl", 1);
    strip->Show(true);
    e.StepSeconds(0.5);
    ASSERT_TRUE(strip->IsCollapsed);
    button->button_itemInfo->onClick();
    e.StepSeconds(0.5);
    EXPECT_FALSE(card->IsActive());
    strip->Expand(true);
    button->button_itemInfo->onClick();
    e.StepSeconds(0.5);
    EXPECT_TRUE(card->IsActive());
    EXPECT_EQ(card->text_itemName->GetText(), "Owl");
    // Exactly one event also proves that the earlier press on the collapsed strip sent none. The
    // press below, made while the card is open, adds none either.
    EXPECT_EQ(platform->Containing("tappedInfoCards").size(), 1u);
    button->button_itemInfo->onClick();
    EXPECT_EQ(platform->Containing("tappedInfoCards").size(), 1u);
}

TEST_F(Strip, CollapsingSendsTheJournalTimeOnlyAfterAnExpand) {
    strip->Show(true);
    e.StepSeconds(0.5);
    // The strip is already collapsed and was never expanded, so there is no time to send.
    strip->Collapse(false, true);
    EXPECT_TRUE(platform->Containing("spentTimeInGame").empty());
    strip->Expand(false);
    e.StepSeconds(0.5);
    // With the journal flag set, collapsing sends no time, yet the expand time still goes back to
    // MinValue. The next expand therefore starts a new measurement.
    host::AppData::SetSpawnedFromJournal(true);
    strip->Collapse(false, true);
    EXPECT_TRUE(platform->Containing("spentTimeInGame").empty());
    EXPECT_EQ(host::AppData::JournalExpandTime(), engine::compat::DateTime::MinValue());
    host::AppData::SetSpawnedFromJournal(false);
    strip->Expand(false);
    e.StepSeconds(0.5);
    strip->Collapse(false, true);
    EXPECT_EQ(platform->Containing("spentTimeInGame").size(), 1u);
}

TEST_F(Strip, ButtonOrderingComparesNamesWithoutCase) {
    struct Row {
        const char *a, *b;
        int sign;
    };
    // Case is ignored until two names are otherwise equal; then the capital comes first, so "a"
    // sorts after "A" and "Zed" before "zed". Only identical names compare as 0.
    for (const Row& row : std::vector<Row>{{"a", "B", -1}, {"B", "a", 1}, {"a", "A", 1}, {"Zed", "zed", -1}, {"x", "x", 0}}) {
        int result = LegacyTexts::CompareNames(row.a, row.b);
        // Reduces the result to -1, 0 or 1, so that only its sign matters.
        EXPECT_EQ((result > 0) - (result < 0), row.sign) << row.a << " " << row.b;
    }
    // Text that is not a number from end to end counts as 0, even "3 " with its trailing blank,
    // while a minus sign is accepted.
    for (auto [text, value] : std::vector<std::pair<const char*, int>>{{"", 0}, {"12", 12}, {"x1", 0}, {"3 ", 0}, {"-2", -2}})
        EXPECT_EQ(LegacyTexts::ParseCount(text), value) << text;
}

}  // namespace
}  // namespace legacymap::test

namespace legacymap::test {
namespace {

TEST_F(Strip, ATouchOutsideCollapsesTheExpandedStripUnlessLockedOrInTheTutorial) {
    Add("a", "A", 1);
    struct Row {
        bool interactable, tutorial, collapses;
    };
    // Only a strip that takes input and is outside the tutorial collapses on the touch; being
    // locked or in the tutorial is each enough to keep it open.
    for (const Row& row : std::vector<Row>{{true, false, true}, {false, false, false}, {true, true, false}}) {
        strip->Hide(true);
        e.Step();
        strip->Show(row.interactable);
        // The first call returns the static event and the second pair of parentheses raises it,
        // which starts the strip's tutorial.
        if (row.tutorial) MapTutorialPanels::OnStartJournalTutorial()();
        strip->Expand(true);
        e.StepSeconds(0.5);
        engine::InputInjector::Tap(0, {3, 3});
        e.StepSeconds(0.5);
        EXPECT_EQ(strip->IsCollapsed, row.collapses) << row.interactable << row.tutorial;
        if (row.tutorial) {
            int finished = 0;
            ItemsCollectionPanel::OnTutorialFinished() += [&] { ++finished; };
            strip->StopTutorial();
            // The second stop finds no tutorial running, so the finished event is raised once, not
            // twice.
            strip->StopTutorial();
            EXPECT_EQ(finished, 1);
            EXPECT_FALSE(strip->IsTutorialActive());
        }
    }
}

}  // namespace
}  // namespace legacymap::test

namespace legacymap::test {
namespace {

TEST_F(Strip, TheDownloadRoutineShowsProgressAndEndsWhenReadyOrFailed) {
    using Status = backend::CollectibleDataAsset::ImageStatusValues;
    ItemsCollectionButton* button = Add("a", "Owl", 0);
    auto& asset = *collectibles.back();
    // Replaces the finished downloader from ReadyCollectible with one that is still loading, so
    // that the routine has something to wait for.
    auto videos = std::make_shared<backend::CollectibleVideoDownloader>(&asset);
    videos->Status = backend::CollectibleVideoDownloader::StatusValues::Loading;
    asset.SetCollectibleVideoDownloader(videos);
    strip->InitItemsDownloadProgress(&asset);
    // Asking twice for the same collectible must do no harm: the label still reads 0% after one
    // frame.
    strip->InitItemsDownloadProgress(&asset);
    e.Step();
    EXPECT_EQ(button->text_uncollectedItem->GetText(), "downloading\n0%");
    videos->Status = backend::CollectibleVideoDownloader::StatusValues::Loaded;
    // Just over a second gives the routine time to notice the new status. The picture is then
    // full, and the label stays visible because the item is uncollected.
    e.StepSeconds(1.1);
    EXPECT_EQ(button->image_main->FillAmount(), 1);
    EXPECT_TRUE(button->text_uncollectedItem->GetSceneObject()->ActiveSelf());

    ItemsCollectionButton* failed = Add("b", "Bat", 0);
    collectibles.back()->ImageStatus = Status::Error;
    // The label is emptied first, so the "bat" expected below can only have been written after
    // this point. It shows that a failed picture ends the routine with the item's name in lower
    // case, not with a progress text.
    failed->text_uncollectedItem->SetText("");
    strip->InitItemsDownloadProgress(collectibles.back().get());
    e.StepSeconds(2);
    EXPECT_EQ(failed->text_uncollectedItem->GetText(), "bat");
}

}  // namespace
}  // namespace legacymap::test
