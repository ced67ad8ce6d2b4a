/*
 * Checks the inventory panel: which groups and buttons it builds, how their counts are read and
 * written, what closing reports and how bought icons fly. The Inventory fixture supplies an
 * engine, an app with fake player data and a panel already set up and hidden. Init builds the
 * buttons from that data, and from then on the counts live in the buttons' texts until a rebuild
 * reads the data again. Shown, Titles and TimeSpent turn the panel and the sent messages into
 * strings to compare.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineOptions.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/tests/MetaTestSupport.h"
#include "session/data/DataSpendable.h"

namespace inventorytests {

using meta::InventoryPanelUI;

// Player data in which only the listed spendables are unlocked.
class LockingUser : public core::FakeUserGameDataManager {
public:
    // Ids the player has not unlocked. An id missing here counts as unlocked, even one for which
    // the player's data holds no count.
    std::set<std::string> locked;
    bool IsSpendableUnlocked(const std::string& id) const override { return !locked.contains(id); }
};

std::shared_ptr<session::DataSpendable> Spendable(const std::string& id) {
    auto s = std::make_shared<session::DataSpendable>();
    s->Id = id;
    s->DisplayName = host::LocKeyLookup("", "Name of " + id);
    s->Texture = std::make_shared<engine::Texture2D>(8, 8);
    return s;
}

// The clock keeps a reference to `now`, not a copy, so a test can move time by changing the
// variable, and the variable must outlive the engine.
engine::EngineOptions WithClock(const std::chrono::system_clock::time_point& now) {
    engine::EngineOptions o = metatest::Options();
    o.wallClock = [&now] { return now; };
    return o;
}

// Members are created in the order written and destroyed in reverse: `now` comes before the engine
// whose clock refers to it, and the engine before the app.
struct Inventory : ::testing::Test {
    // A fixed start, so that no result depends on the real date.
    std::chrono::system_clock::time_point now{std::chrono::hours(24 * 365 * 50)};
    engine::Engine e{WithClock(now)};
    metatest::App<LockingUser> app;
    InventoryPanelUI* panel = nullptr;

    void SetUp() override {
        app.data->SetGameIdSelected("game-1");
        panel = InventoryPanelUI::Create(metatest::Canvas());
        panel->Setup();
        panel->Hide();
    }

    // Writes a button as "locked" or as id and count, such as "rock=4". The locked look is checked
    // first because a locked button has no id to show.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& ref : panel->SpendablesButtons()) {
            meta::InventorySpendableButtonUI* b = ref.Get();
            const bool locked = b->_lockedObject->ActiveSelf();
            out.push_back(locked ? "locked" : b->Id() + "=" + b->textAmount->GetText());
        }
        return out;
    }

    // Children without an InventoryGroup are passed over, so other objects in the container don't
    // count as titles.
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        engine::Transform* groups = panel->_inventoryGroupsContainer->GetTransform();
        for (int i = 0; i < groups->ChildCount(); ++i)
            if (auto* group = groups->GetChild(i)->GetSceneObject()->GetComponent<meta::InventoryGroup>())
                out.push_back(group->Title->GetText());
        return out;
    }

    std::vector<std::string> TimeSpent() const { return app.platform->Containing("\"spentTimeInGame\""); }
};

TEST_F(Inventory, BuildsTitledGroupsOfTheSpendablesThePlayerHolds) {
    struct Case {
        const char* name;
        bool showLocked;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"locked ones left out", false, {"rock=4", "gem=0", "ball=0"}},
        {"locked ones shown locked", true, {"rock=4", "locked", "gem=0", "ball=0"}},
    };
    app.user->spendables["rock"] = 4;
    app.user->spendables["gem"] = 0;
    app.user->locked = {"wand"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Init, which builds the buttons. Both cases use the same panel, so the second
        // Init must also replace what the first one built.
        panel->_showUncollectedAsLocked = c.showLocked;
        // The group with "hidden" must yield neither a title nor a button.
        panel->Init({{"Throwables", {Spendable("rock"), Spendable("wand"), Spendable("gem")}},
                     {"", {Spendable("hidden")}},
                     {"Balls", {Spendable("ball")}}});
        e.Step();
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Throwables", "Balls"}));
        // "ball" has no entry in the player's data: it holds none.
        EXPECT_EQ(Shown(), c.shown);
    }
    // A locked button carries no id: writing its count finds nothing.
    panel->SetSpendableAmount("wand", 3);
    EXPECT_EQ(metatest::Warnings(e).back(), "Couldn't find spendable with the id: wand");

    // The icon is grey below 1, white from 1 on; the count reads back as written.
    meta::IInventorySpendableButtonUI* gem = panel->GetSpendableButton("gem");
    // The lookup returns the interface; the cast reaches the image and colours of the concrete
    // button.
    auto* gemButton = dynamic_cast<meta::InventorySpendableButtonUI*>(gem);
    EXPECT_EQ(gemButton->image->GetColor(), gemButton->buttonDisabledColor);
    panel->SetSpendableAmount("gem", 1);
    EXPECT_EQ(gemButton->image->GetColor(), gemButton->buttonEnabledColor);
    EXPECT_EQ(panel->GetSpendableAmount("gem"), 1);
    EXPECT_EQ(gemButton->image->GetSprite()->GetRect(), engine::Rect(0, 0, 8, 8));
}

TEST_F(Inventory, TheButtonsHoldTheCountsTheSessionReadsAndWrites) {
    app.user->spendables["rock"] = 2;
    // The player's data tells "rock" from "ROCK", so the second button starts at 0 although the
    // first starts at 2.
    panel->Init({{"Throwables", {Spendable("rock"), Spendable("ROCK"), Spendable("ball")}}});
    // A throw, then a gift of 10 for a spendable the player's data lacks.
    panel->SetSpendableAmount("rock", panel->GetSpendableAmount("rock") - 1);
    // 0 + 10 gives 10, as 2 - 1 gave 1 above. These writes change the buttons, not the player's
    // data.
    panel->SetSpendableAmount("ball", panel->GetSpendableAmount("ball") + 10);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"rock=1", "ROCK=0", "ball=10"}));
    // Ids match ignoring case; the button built first wins.
    panel->SetSpendableAmount("Rock", 7);
    EXPECT_EQ(panel->GetSpendableAmount("rOCK"), 7);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"rock=7", "ROCK=0", "ball=10"}));
    EXPECT_EQ(panel->GetSpendableAmount("gem"), 0);
    EXPECT_EQ(metatest::Warnings(e).back(), "Couldn't find spendable with the id: gem");

    // A rebuild shows the player's counts again.
    app.user->spendables["ball"] = 3;
    panel->RefreshInventory();
    // "rock" falls from 7 back to the 2 in the data, and "ball" from 10 to the 3 just stored
    // there.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"rock=2", "ROCK=0", "ball=3"}));

    std::vector<std::string> clicked;
    panel->OnSpendableButtonClicked += [&](const std::string& id) { clicked.push_back(id); };
    // Fetched after the rebuild, so it is a current button; index 2 is "ball".
    panel->SpendablesButtons()[2]->button->onClick();
    EXPECT_EQ(clicked, std::vector<std::string>{"ball"});

    // After clean-up nothing is found and nothing is touched.
    panel->Cleanup();
    EXPECT_EQ(panel->GetSpendableButton("rock"), nullptr);
    panel->SetInteractable(false);
}

TEST_F(Inventory, AnAmountTextThatIsNoNumberReadsAsZero) {
    panel->Init({{"Throwables", {Spendable("rock")}}});
    panel->SpendablesButtons()[0]->textAmount->SetText("2.5");
    EXPECT_EQ(panel->GetSpendableAmount("rock"), 0);
    EXPECT_EQ(metatest::Warnings(e).back(), "InventorySpendableButtonUI - the amount \"2.5\" is no whole number");
}

// Runs without the fixture, whose app would supply player data.
TEST(InventoryWithoutPlayerData, ShowsEverySpendableUnlockedWithNone) {
    engine::Engine e(metatest::Options());
    auto* panel = InventoryPanelUI::Create(metatest::Canvas());
    panel->Setup();
    panel->Init({{"Throwables", {Spendable("rock"), Spendable("ball")}}});
    EXPECT_EQ(panel->GetSpendableAmount("ball"), 0);
    // The list is compared whole: one warning for two spendables, and none from the lookup above,
    // so "ball" does have a button.
    EXPECT_EQ(metatest::Warnings(e),
              std::vector<std::string>{"InventoryPanelUI - no player data: every spendable is shown unlocked with the amount 0"});
}

TEST_F(Inventory, ClosingReportsTheTimeSpentAndOnlyTheCloseButtonReportsBack) {
    EXPECT_TRUE(TimeSpent().empty());  // the hide at set-up ended no showing
    // Counts across both cases: the close button brings it to 1 and the device back leaves it
    // there.
    int back = 0;
    panel->OnBackButtonClicked += [&] { ++back; };
    struct Case {
        const char* name;
        std::function<void()> close;
        int back;
    };
    const std::vector<Case> cases = {
        {"close button", [&] { panel->_buttonClose->onClick(); }, 1},
        {"device back", [&] { panel->DoClickHardwareBackButton(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the messages of the case before, so that exactly one report can be expected.
        app.platform->sent.clear();
        panel->Show();
        e.StepSeconds(2);
        // Stepping frames doesn't move this clock, so it is advanced by the same 2 s by hand
        // before the close.
        now += std::chrono::seconds(2);
        c.close();
        EXPECT_FALSE(panel->IsVisible());
        EXPECT_EQ(back, c.back);
        const std::vector<std::string> spent = TimeSpent();
        ASSERT_EQ(spent.size(), 1u);
        EXPECT_NE(spent[0].find("\"screen\":\"inventory\""), std::string::npos) << spent[0];
        EXPECT_NE(spent[0].find("\"gameId\":\"game-1\""), std::string::npos) << spent[0];
        EXPECT_NE(spent[0].find("\"duration\":2"), std::string::npos) << spent[0];
        // A second hide ends no showing and must send no second report.
        panel->Hide();
        EXPECT_EQ(TimeSpent().size(), 1u);
    }
}

TEST_F(Inventory, BoughtIconsFlyToTheTargetAndTheEndIsReported) {
    auto sprite = [] {
        return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f});
    };
    engine::RectTransform* parent = panel->_flyingSpendablesIconParent.Get();
    const int slots = parent->ChildCount();
    struct Case {
        int sprites;
        int active;
        bool warned;
    };
    // Three sprites fit. Two more than there are slots fill all the slots, leave two sprites out
    // and raise a warning.
    const Case cases[] = {{3, 3, false}, {slots + 2, slots, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprites);
        int finished = 0;
        // `finished` lives for one turn of the loop, so the callback that refers to it is set anew
        // each time.
        panel->OnSpendablesAddAnimationFinished = [&] { ++finished; };
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        for (int i = 0; i < c.sprites; ++i) sprites.push_back(sprite());
        // Warnings pile up over both cases, so growth is checked, not the total.
        const size_t warningsBefore = metatest::Warnings(e).size();
        panel->OnSpendablesPurchaseComplete({0.5f, 0.25f}, sprites);
        EXPECT_EQ(metatest::Warnings(e).size() > warningsBefore, c.warned);
        EXPECT_TRUE(parent->GetSceneObject()->ActiveSelf());
        for (int i = 0; i < slots; ++i) {
            engine::SceneObject* icon = parent->GetChild(i)->GetSceneObject();
            EXPECT_EQ(icon->ActiveSelf(), i < c.active) << i;
            if (i < c.active) {
                EXPECT_EQ(icon->GetComponent<engine::Image>()->GetSprite(), sprites[static_cast<size_t>(i)]);
            }
        }
        // The flight must end between 0.4 s and 0.6 s; the two checks hold it to that window.
        e.StepSeconds(0.4);
        EXPECT_EQ(finished, 0);
        e.StepSeconds(0.2);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(parent->GetSceneObject()->ActiveSelf());
        // The target was given in fractions of 750 by 1334: 0.5 and 0.25 give (375, 333.5).
        EXPECT_EQ(parent->AnchoredPosition(), engine::Vector2(750 * 0.5f, 1334 * 0.25f));
    }
}

}  // namespace inventorytests
