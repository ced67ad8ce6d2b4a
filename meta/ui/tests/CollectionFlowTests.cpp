/*
 * Checks the flow shown after a collectible is collected: the order of its pages, the badges on
 * the awarded page, and the controller that turns a payload into badges. The tests press the
 * pages' next buttons directly and step the engine so that fades can finish. `Flow` supplies a
 * fresh engine and a panel that is built but not yet set up; each test calls `Setup` itself,
 * because one of them removes a page before that. Events and hook calls are collected in lists of
 * strings, so their number and order are checked together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/AchievementBadge.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/CollectibleCollectionFlowController.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "session/data/DataCollectible.h"

namespace {

using meta::CollectibleCollectionFlowUI;

// The flow with its leaderboard hook recorded.
class HookedFlowUI : public CollectibleCollectionFlowUI {
public:
    // The recording class itself must be the component that is added, or its override would not be
    // reached; the pages are then built by an explicit call.
    static HookedFlowUI* Create(engine::Transform* parent) {
        auto* panel = core::PanelLayout::Panel(parent, "Flow", {0, 0, 0, 1})->AddComponent<HookedFlowUI>();
        panel->BuildPages();
        return panel;
    }
    void LeaderboardHasInvalidData() override {
        hooks.push_back("no leaderboard");
        // The base version still runs after the recording, so the flow goes on as it would without
        // this class.
        CollectibleCollectionFlowUI::LeaderboardHasInvalidData();
    }
    std::vector<std::string> hooks;
};

// A panel on a fresh engine.
struct Flow {
    Flow() {
        panel = HookedFlowUI::Create(engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform());
    }

    // The name is derived from the id, so a badge with id "x" can be recognised in the results as
    // "name x".
    static std::shared_ptr<backend::AchievementBadge> Badge(const std::string& id) {
        auto b = std::make_shared<backend::AchievementBadge>();
        b->Id = id;
        b->LocName = host::LocKeyLookup("", "name " + id);
        b->Texture = engine::Texture2D::Create(4, 4);
        return b;
    }

    // Which pages show, in the panel's order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        auto add = [&](core::BaseUI* page, const char* name) {
            // A page may be null here, as the leaderboard page is once a test has destroyed it.
            if (page && page->IsVisible()) out.push_back(name);
        };
        add(panel->_collectiblePage.Get(), "collectible");
        add(panel->_leaderboardPage.Get(), "leaderboard");
        add(panel->_badgeInProgressPage.Get(), "in progress");
        add(panel->_badgeAwardedPage.Get(), "awarded");
        return out;
    }

    // Calls the click delegate itself, without a touch and without asking whether the page shows.
    // This lets a test press a page that the flow has already left.
    static void Press(meta::CollectibleCollectionPageUI* page) { page->_nextButton.Get()->onClick(); }

    // Declared with its initialiser so that the engine is running before the constructor body
    // creates the panel.
    engine::Engine e{engine::test::QuietOptions()};
    HookedFlowUI* panel = nullptr;
};

TEST(CollectibleCollectionFlowUI, PagesFollowEachOtherWithAndWithoutALeaderboardPage) {
    struct Case {
        bool leaderboardPage;
        bool badges;
        std::vector<std::vector<std::string>> steps;  // after Init, then after each next
    };
    // The leaderboard page never shows in these cases, since no leaderboard data is given. Badges
    // alone decide whether the second page is "awarded" or "in progress".
    const std::vector<Case> cases = {
        {true, false, {{"collectible"}, {"in progress"}}},
        {true, true, {{"collectible"}, {"awarded"}}},
        {false, false, {{"collectible"}, {"in progress"}}},
    };
    for (const Case& c : cases) {
        Flow t;
        HookedFlowUI* p = t.panel;
        std::vector<std::string> events;
        // Removed at once and before `Setup`, so the panel is set up without this page.
        if (!c.leaderboardPage) engine::DestroyImmediate(p->_leaderboardPage.Get()->GetSceneObject());
        p->Setup();
        p->OnCompleted += [&] { events.push_back("completed"); };
        CollectibleCollectionFlowUI::Parameters params;
        params.Collectible = std::make_shared<session::DataCollectible>();
        // A badge with a message and no texture is enough to lead to the awarded page.
        if (c.badges) params.Badges = {{nullptr, "A"}};
        p->Init(params);
        p->ShowTween();
        t.e.StepSeconds(1);
        EXPECT_EQ(t.Shown(), c.steps[0]);
        // The device back button on a shown page is its next button.
        p->_collectiblePage.Get()->DoClickHardwareBackButton();
        t.e.StepSeconds(1);
        EXPECT_EQ(t.Shown(), c.steps[1]);
        // Without leaderboard data the hook runs on the way past the page, and only then.
        EXPECT_EQ(p->hooks, c.leaderboardPage ? std::vector<std::string>{"no leaderboard"} : std::vector<std::string>{});
        // The cast gives both branches a common type: the two page classes differ, and the
        // conditional operator needs one pointer type that fits both.
        meta::CollectibleCollectionPageUI* last = c.badges
                                                      ? static_cast<meta::CollectibleCollectionPageUI*>(p->_badgeAwardedPage.Get())
                                                      : p->_badgeInProgressPage.Get();
        // Three presses in a row, two on the last page and one on an earlier page, must still add
        // up to a single completion.
        Flow::Press(last);
        Flow::Press(last);
        Flow::Press(p->_collectiblePage.Get());  // a late press on a page already left
        EXPECT_EQ(events, std::vector<std::string>{"completed"});
        EXPECT_TRUE(p->IsVisible());  // the owner hides it

        // A new Init starts over and may complete again.
        p->Init(params);
        // No engine step comes between these presses, so moving to the next page must not depend
        // on a fade having finished.
        Flow::Press(p->_collectiblePage.Get());
        Flow::Press(last);
        EXPECT_EQ(events, (std::vector<std::string>{"completed", "completed"}));
    }
}

TEST(CollectibleCollectionBadgeAwardedPageUI, BadgesStackRightwardsEachBehindTheOneBefore) {
    Flow t;
    t.panel->Setup();
    CollectibleCollectionFlowUI* panel = t.panel;
    meta::CollectibleCollectionBadgeAwardedPageUI* page = panel->_badgeAwardedPage.Get();
    page->Init("", {{engine::Texture2D::Create(2, 2), "A"}, {engine::Texture2D::Create(2, 2), "B"}});
    EXPECT_EQ(page->_usernameText.Get()->GetText(), "@guest");
    EXPECT_EQ(page->_badgeTitleText.Get()->GetText(), "A, B");
    engine::Transform* container = page->_badgesContainer.Get();
    ASSERT_EQ(container->ChildCount(), 2);
    auto at = [&](int i) { return static_cast<engine::RectTransform*>(container->GetChild(i)); };
    // The children stand in reverse order of the badges: the second badge is child 0, moved 60 to
    // the right, and the first badge is the last child, at 0.
    EXPECT_EQ(at(0)->GetSceneObject()->Name(), "badge1");
    EXPECT_EQ(at(1)->GetSceneObject()->Name(), "badge0");
    EXPECT_EQ(at(0)->AnchoredPosition(), engine::Vector2(60, 0));
    EXPECT_EQ(at(1)->AnchoredPosition(), engine::Vector2(0, 0));
    // Anchors from (0, 0) to (1, 1) tie the badge to the full area of its container.
    EXPECT_EQ(at(1)->AnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(at(1)->AnchorMax(), engine::Vector2(1, 1));

    // A second fill replaces the badges.
    page->Init("ann", {{nullptr, "C"}});
    // The children are counted after a step, so that the removal of the two old badges may take
    // effect with the frame. The new badge counts although it has no texture.
    t.e.Step();
    EXPECT_EQ(container->ChildCount(), 1);
    EXPECT_EQ(page->_usernameText.Get()->GetText(), "@ann");
    EXPECT_EQ(page->_badgeTitleText.Get()->GetText(), "C");
}

TEST(CollectibleCollectionFlowController, PicksTheAwardedBadgesByIdAndForwardsOneCompletion) {
    // `emplace` makes the achievement list present even when no ids follow. The case with a bare
    // payload leaves the list absent instead.
    auto payloadWith = [](std::vector<std::string> ids) {
        auto p = std::make_shared<backend::PayloadTransactionCollectible>();
        p->achievements.emplace();
        for (auto& id : ids) p->achievements->push_back({id});
        return p;
    };
    struct Case {
        std::shared_ptr<backend::PayloadTransactionCollectible> payload;
        std::vector<std::string> override;
        std::vector<std::string> names;
        std::vector<std::string> warnings;
    };
    // Override ids replace those of the payload: "x" with override "y" gives only "name y". The
    // badges follow the order of the ids and not that of the controller's list, so "y", "x" stays
    // that way round. Ids match by exact case: "X" is skipped with a warning and "x" after it is
    // still found. An absent achievement list or a null payload gives no badges and no warning.
    const std::vector<Case> cases = {
        {payloadWith({"x"}), {"y"}, {"name y"}, {}},
        {payloadWith({"y", "x"}), {}, {"name y", "name x"}, {}},
        {payloadWith({"X", "x"}), {}, {"name x"}, {"Couldn't find achievement badge with the id: X"}},
        {payloadWith({"z"}), {}, {}, {"Couldn't find achievement badge with the id: z"}},
        {std::make_shared<backend::PayloadTransactionCollectible>(), {}, {}, {}},
        {nullptr, {}, {}, {}},
    };
    for (const Case& c : cases) {
        Flow t;
        CollectibleCollectionFlowUI* p = t.panel;
        p->Setup();
        meta::CollectibleCollectionFlowController controller(p, {Flow::Badge("x"), Flow::Badge("y")});
        EXPECT_EQ(controller.UI(), p);
        std::vector<std::string> events;
        // The visibility is read inside the handler: "late" would mean that the panel was already
        // showing when the start was announced.
        controller.OnStarted += [&] { events.push_back(p->IsVisible() ? "late" : "started"); };
        controller.OnCompleted += [&] { events.push_back("completed"); };
        // The single letters differ so that a mixed-up argument shows: "n" has to arrive as the
        // user name, and the final true as the preview flag.
        controller.StartFlow(nullptr, c.payload, "t", "u", "g", "n", "p", c.override, true);
        std::vector<std::string> names;
        for (const auto& badge : p->CurrentParameters().Badges) names.push_back(badge.Message);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(engine::test::LoggedWarnings(t.e), c.warnings);
        EXPECT_TRUE(p->CurrentParameters().IsPreview);
        EXPECT_EQ(p->CurrentParameters().UserName, "n");
        t.e.StepSeconds(1);
        EXPECT_TRUE(p->IsVisible());
        Flow::Press(p->_collectiblePage.Get());
        t.e.StepSeconds(1);
        EXPECT_EQ(t.Shown(), std::vector<std::string>{names.empty() ? "in progress" : "awarded"});
        // The last page depends on the case: without any badge found the flow ends on the page in
        // progress, otherwise on the awarded page.
        Flow::Press(names.empty() ? static_cast<meta::CollectibleCollectionPageUI*>(p->_badgeInProgressPage.Get())
                            : p->_badgeAwardedPage.Get());
        EXPECT_EQ(events, (std::vector<std::string>{"started", "completed"}));
        // After `Cleanup` the controller must no longer listen to the panel: raising the panel's
        // event by hand leaves the list at its two entries.
        controller.Cleanup();
        p->OnCompleted();
        EXPECT_EQ(events.size(), 2u);
    }
}

}  // namespace
