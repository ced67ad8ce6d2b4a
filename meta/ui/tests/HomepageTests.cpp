/*
 * Builds a homepage under a canvas, renders lists of tiles with or without a challenge banner, and
 * checks what appears and where taps go. The Homepage fixture holds the engine, event system and
 * page, and records the ids the page reports as clicked. Render takes the whole content at once
 * and replaces what the previous call made, so pointers to tiles and the banner are fetched again
 * after it. A tap passes from a tile or button to the page's overridable handlers, which raise the
 * events the owner listens to.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <string>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/ui/CountdownTimerUI.h"
#include "meta/ui/HomepageLockedTileUI.h"
#include "meta/ui/HomepageStarTileUI.h"
#include "meta/ui/HomepageUI.h"
#include "meta/ui/tests/MetaUiEnglish.h"
#include "tutorials/TutorialElement.h"

namespace {

using engine::compat::DateTime;
using engine::compat::DateTimeKind;
using meta::HomepageTileUI;
using meta::HomepageUI;

// A homepage, set up and shown, on a fresh engine with the English table and a fixed clock:
// 12:00 UTC in a zone two hours ahead.
struct Homepage {
    // The engine is a member and so exists before this body runs, which the scene objects made
    // here depend on. Setup comes before Show, and the page is ready for Render when the
    // constructor returns.
    Homepage() {
        meta::test::UseEnglishTable();
        meta::CountdownTimerUI::SetClock(meta::CountdownTimerUI::Clock::FollowingRealTime(
            DateTime::FromParts(2030, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc), engine::compat::TimeSpan::FromHours(2)));
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        page = HomepageUI::Create(engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform());
        page->Setup();
        page->Show();
        // Captures this, so a Homepage must not be copied or moved while its page can still raise
        // events.
        page->OnCollectibleClicked += [this](const std::string& id) { clicked.push_back(id); };
    }

    // Local 13:00 to 16:00: begun an hour ago, ending in two hours.
    static meta::JournalChallengesButtonUI::Parameters LiveChallenge() {
        // The clock stands at 14:00 local, which places it between these two dates.
        return {DateTime::FromParts(2030, 6, 1, 13, 0, 0, 0, DateTimeKind::Local),
                DateTime::FromParts(2030, 6, 1, 16, 0, 0, 0, DateTimeKind::Local), "Summer Hunt"};
    }

    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text.Get()->GetText() : "<none>"; }
    // Reads the object's own flag, not whether its parents are active, and treats a missing object
    // as inactive.
    static bool ActiveSelf(engine::SceneObject* object) { return object && object->ActiveSelf(); }

    int TopPadding() const { return page->_gridLayout.Get()->Padding().top; }

    // Declared first so that it is constructed before, and destroyed after, the other members.
    engine::Engine e{engine::test::QuietOptions()};
    engine::EventSystem* events = nullptr;
    HomepageUI* page = nullptr;
    std::vector<std::string> clicked;
};

// What a tile shows, in one line.
std::string Look(HomepageTileUI* tile) {
    std::string out = tile->GetSceneObject()->Name() + " '" + Homepage::TextOf(tile->_titleText) + "'";
    // A locked tile is described by name and title alone; the parts read below belong to the
    // ordinary tile's look.
    if (dynamic_cast<meta::HomepageLockedTileUI*>(tile)) return out;
    out += Homepage::ActiveSelf(tile->_playButton.Get()) ? " play" : "";
    // The lock image may be absent, so its object is looked up only when there is one.
    out += Homepage::ActiveSelf(tile->_lockImage.Get() ? tile->_lockImage.Get()->GetSceneObject() : nullptr) ? " lock" : "";
    if (Homepage::ActiveSelf(tile->_collectedCountContainer.Get()))
        out += " count " + Homepage::TextOf(tile->_collectedCountText);
    if (auto* star = dynamic_cast<meta::HomepageStarTileUI*>(tile)) {
        out += " stars ";
        if (!Homepage::ActiveSelf(star->_starContainer.Get()->GetSceneObject())) out += "hidden ";
        // One character per star in order, '*' for the fill colour and '.' for another, so
        // "***...." is three lit of seven.
        for (auto& s : star->_stars) out += s.Get()->GetColor() == star->_starFillColor ? '*' : '.';
    }
    return out;
}

TEST(HomepageUI, RenderMakesOneTileOfTheRightKindPerEntry) {
    struct Case {
        const char* name;
        // False removes the locked template, which makes the page fall back to an ordinary tile
        // showing a lock, with neither play button nor count.
        bool lockedTemplate;
        bool starTiles;
        std::vector<HomepageTileUI::Parameters> entries;
        std::vector<std::string> looks;
    };
    // The number in an entry is its collected count, and -1 hides the count or the star row. Star
    // tiles light one more star than the number, up to seven: 0 lights one, 2 lights three, and 6
    // and 9 both light seven. Titles appear in lower case.
    const std::vector<Case> cases = {
        {"kinds", true, false,
         {{"a", "Bridge Of Dawn", nullptr, "", 3, false}, {"b", "Forest", nullptr, "", -1, false},
          {"c", "Kingdom", nullptr, "", 0, true}},
         {"HomepageTileUI_a 'bridge of dawn' play count 3", "HomepageTileUI_b 'forest' play",
          "HomepageLockedTileUI_c 'kingdom'"}},
        {"locked fallback", false, false,
         {{"c", "Kingdom", nullptr, "", 2, true}},
         {"HomepageTileUI_c 'kingdom' lock"}},
        {"stars", true, true,
         {{"m", "M", nullptr, "", -1, false}, {"z", "Z", nullptr, "", 0, false}, {"t", "T", nullptr, "", 2, false},
          {"s", "S", nullptr, "", 6, false}, {"x", "X", nullptr, "", 9, false}},
         {"HomepageStarTileUI_m 'm' play stars hidden .......", "HomepageStarTileUI_z 'z' play stars *......",
          "HomepageStarTileUI_t 't' play stars ***....", "HomepageStarTileUI_s 's' play stars *******",
          "HomepageStarTileUI_x 'x' play stars *******"}},
        {"empty", true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Homepage h;
        if (!c.lockedTemplate) h.page->_lockedTileTemplate = nullptr;
        // Both template changes must precede Render, which makes the tiles from them. The new
        // template hangs under the page, not the tile container, so it doesn't disturb the child
        // count checked below.
        if (c.starTiles) h.page->_tileTemplate = meta::HomepageStarTileUI::CreateTemplate(h.page->GetTransform());
        HomepageUI::Parameters p;
        p.GameId = "game";
        p.CoinCount = 42;
        p.Collectibles = c.entries;
        h.page->Render(p);
        std::vector<std::string> looks;
        for (HomepageTileUI* tile : h.page->Tiles()) looks.push_back(Look(tile));
        EXPECT_EQ(looks, c.looks);
        // One child per entry also shows that no template or leftover tile sits in the container.
        EXPECT_EQ(h.page->_collectiblesContainer.Get()->ChildCount(), static_cast<int>(c.entries.size()));
        EXPECT_EQ(h.page->GameId(), "game");
        EXPECT_EQ(Homepage::TextOf(h.page->_coinsText), "42");
        EXPECT_EQ(h.page->ChallengeBanner(), nullptr);
    }
}

TEST(HomepageUI, TapsReachTheOwnerOnlyFromUnlockedTiles) {
    Homepage h;
    HomepageUI::Parameters p;
    p.Collectibles = {{"open", "Open", nullptr, "", 1, false}, {"shut", "Shut", nullptr, "", 0, true}};
    h.page->Render(p);
    std::vector<HomepageTileUI*> tiles = h.page->Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(Homepage::TextOf(tiles[0]->_playText), "play");
    // The click is accepted by the locked tile too, so it is the page that keeps it from the owner
    // and not a tile that ignores input.
    for (HomepageTileUI* tile : tiles) EXPECT_TRUE(h.events->SendClick(*tile->GetSceneObject()));
    EXPECT_EQ(h.clicked, std::vector<std::string>{"open"});
}

TEST(HomepageUI, ASecondRenderReplacesTilesAndBannerAndRestoresThePadding) {
    Homepage h;
    h.page->_gridLayout.Get()->SetPadding({0, 0, 24, 0});
    h.page->Setup();  // the padding the scene set is the one without a banner
    HomepageUI::Parameters first;
    first.Collectibles = {{"a", "A", nullptr, "", 1, false}, {"b", "B", nullptr, "", 1, false}};
    first.Challenge = Homepage::LiveChallenge();
    h.page->Render(first);
    meta::JournalChallengesButtonUI* banner = h.page->ChallengeBanner();
    ASSERT_NE(banner, nullptr);
    // The banner's room replaces the scene's top padding of 24 rather than adding to it.
    EXPECT_EQ(h.TopPadding(), 350);
    EXPECT_EQ(Homepage::TextOf(banner->_textChallengeTitle), "Summer Hunt is live!");
    EXPECT_EQ(Homepage::TextOf(banner->_textChallengeTime), "2 hours 0 minutes");
    int challengeTaps = 0;
    h.page->OnChallengeClicked += [&] { ++challengeTaps; };
    banner->_button.Get()->onClick();
    EXPECT_EQ(challengeTaps, 1);
    // Refs turn false when their object is destroyed, whereas the raw pointers would dangle after
    // the next Render.
    engine::Ref<meta::JournalChallengesButtonUI> oldBanner(banner);
    engine::Ref<HomepageTileUI> oldTile(h.page->Tiles()[0]);

    HomepageUI::Parameters second;
    second.Collectibles = {{"c", "C", nullptr, "", 1, false}};
    h.page->Render(second);
    // Checked before any frame is stepped: the old banner and tiles must be gone as soon as Render
    // returns.
    EXPECT_FALSE(oldBanner);
    EXPECT_FALSE(oldTile);
    EXPECT_EQ(h.page->ChallengeBanner(), nullptr);
    ASSERT_EQ(h.page->Tiles().size(), 1u);
    EXPECT_EQ(h.page->Tiles()[0]->Id(), "c");
    // Back to the value captured by Setup. Reading the padding at Render time instead would have
    // kept the banner's 350.
    EXPECT_EQ(h.TopPadding(), 24);
    // The container's child count is read after a frame, unlike the refs above.
    h.e.Step();
    EXPECT_EQ(h.page->_collectiblesContainer.Get()->ChildCount(), 1);

    // A banner alone over an empty grid.
    HomepageUI::Parameters bannerOnly;
    bannerOnly.Challenge = Homepage::LiveChallenge();
    // Also brings a banner back after a render without one, so the padding and banner can be
    // switched on again.
    h.page->Render(bannerOnly);
    EXPECT_TRUE(h.page->Tiles().empty());
    EXPECT_NE(h.page->ChallengeBanner(), nullptr);
}

TEST(HomepageUI, TheBannerCountsDownToTheChallengesEndWhileShown) {
    // The banner's timer starts at its end date and counts to its start date, in words.
    Homepage h;
    HomepageUI::Parameters p;
    p.Challenge = Homepage::LiveChallenge();
    h.page->Render(p);
    meta::JournalChallengesButtonUI* banner = h.page->ChallengeBanner();
    ASSERT_NE(banner, nullptr);
    // This type counts to its start date, which is why the banner hands over the challenge's end
    // as the start.
    EXPECT_EQ(banner->_timerUI.Get()->TimerType, meta::CountdownTimerUI::Type::PresentToFuture);
    EXPECT_TRUE(banner->_timerUI.Get()->IsTimerActive());
    // Two hours less 1.5 s is 1:59:58.5, and above an hour the seconds are dropped, so the text
    // already reads 1 hours 59 minutes.
    h.e.StepSeconds(1.5);
    EXPECT_EQ(Homepage::TextOf(banner->_textChallengeTime), "1 hours 59 minutes");

    // Hiding the banner stops its countdown; showing it again restarts it.
    banner->Hide();
    EXPECT_FALSE(banner->_timerUI.Get()->IsTimerActive());
    banner->Show();
    EXPECT_TRUE(banner->_timerUI.Get()->IsTimerActive());
}

TEST(HomepageUI, TutorialPointsAtTheFirstTileOrElseAtThePageAlone) {
    Homepage h;
    // Nothing has been rendered yet, so there is no tile to point at: the list is empty and one
    // warning is logged.
    EXPECT_TRUE(h.page->Tutorial().empty());
    EXPECT_EQ(engine::test::LoggedWarnings(h.e).size(), 1u);
    HomepageUI::Parameters p;
    p.Collectibles = {{"a", "A", nullptr, "", 1, false}, {"b", "B", nullptr, "", 1, false}};
    h.page->Render(p);
    std::vector<tutorials::TutorialElement*> elements = h.page->Tutorial();
    // Two tiles are shown but a single element comes back, attached to the first tile's own
    // object.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->GetSceneObject(), h.page->Tiles()[0]->GetSceneObject());
    ASSERT_EQ(elements[0]->Purge().size(), 2u);
    // The order matters to this check: the scroll rect first, then the grid layout.
    EXPECT_EQ(elements[0]->Purge()[0].Get(), h.page->_scrollRect.Get());
    EXPECT_EQ(elements[0]->Purge()[1].Get(), h.page->_gridLayout.Get());
}

// A game's page: each tap is seen by the game before the page's own handling.
class RecordingHomepageUI : public HomepageUI {
public:
    std::vector<std::string> seen;

protected:
    // Like the other overrides, records the tap and then calls the base, which raises the owner's
    // event. Without the base call the owner would hear nothing.
    void DoCloseButtonClicked() override {
        seen.push_back("close");
        HomepageUI::DoCloseButtonClicked();
    }
    // Called for locked tiles as well, with the flag set; the base version is what stops those
    // from reaching OnCollectibleClicked.
    void DoCollectibleSelected(const std::string& id, bool locked) override {
        seen.push_back(id + (locked ? " locked" : ""));
        HomepageUI::DoCollectibleSelected(id, locked);
    }
    void DoChallengeButtonSelected() override {
        seen.push_back("banner");
        HomepageUI::DoChallengeButtonSelected();
    }
    void DoCoinsButtonClicked() override {
        seen.push_back("coins");
        HomepageUI::DoCoinsButtonClicked();
    }
};

TEST(HomepageUI, AGamesPageSeesEveryTapFirst) {
    Homepage h;
    // A second page under the same canvas as the fixture's own; it needs its own Setup and
    // subscriptions, since the fixture wired up only the first.
    auto* page = HomepageUI::CreateAs<RecordingHomepageUI>(h.page->GetTransform()->Parent());
    page->Setup();
    std::vector<std::string> raised;
    page->OnCollectibleClicked += [&](const std::string& id) { raised.push_back(id); };
    page->OnChallengeClicked += [&] { raised.push_back("banner"); };
    page->OnCloseButtonClicked += [&] { raised.push_back("close"); };
    page->OnCoinsButtonClicked += [&] { raised.push_back("coins"); };
    HomepageUI::Parameters p;
    p.Collectibles = {{"a", "A", nullptr, "", 1, false}, {"b", "B", nullptr, "", 1, true}};
    p.Challenge = Homepage::LiveChallenge();
    page->Render(p);
    for (HomepageTileUI* tile : page->Tiles()) h.events->SendClick(*tile->GetSceneObject());
    // The buttons are triggered through their click event directly, so this part doesn't depend on
    // the event system.
    page->ChallengeBanner()->_button.Get()->onClick();
    page->_closeButton.Get()->onClick();
    page->_coinsButton.Get()->onClick();
    // The locked tile is the one difference between the two lists: the derived page sees "b
    // locked", while the owner's events leave it out.
    EXPECT_EQ(page->seen, (std::vector<std::string>{"a", "b locked", "banner", "close", "coins"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"a", "banner", "close", "coins"}));
}

}  // namespace

TEST(HomepageUI, TheBannerSitsInTheGridsTopRoomAboveEveryTile) {
    Homepage h;
    HomepageUI::Parameters p;
    // The last two of the five entries are locked, so both kinds of tile are measured against the
    // banner.
    for (int i = 0; i < 5; ++i) p.Collectibles.push_back({"c" + std::to_string(i), "C", nullptr, "", 0, i >= 3});
    p.Challenge = Homepage::LiveChallenge();
    h.page->Render(p);
    // Gives the layout a frame to place the tiles and banner before their corners are read.
    h.e.Step();
    // A tap lands on the topmost graphic: no tile may overlap the banner.
    auto bounds = [](engine::Component* c) {
        // Corner 0 is at the bottom and corner 2 at the top, so the pair is the object's lower and
        // upper edge in world space.
        std::array<engine::Vector3, 4> corners{};
        static_cast<engine::RectTransform*>(c->GetTransform())->GetWorldCorners(corners);
        return std::pair{corners[0].y, corners[2].y};
    };
    const auto [bannerBottom, bannerTop] = bounds(h.page->ChallengeBanner());
    const auto [gridBottom, gridTop] = bounds(h.page->_gridLayout.Get());
    EXPECT_LE(bannerTop, gridTop);
    // Each tile's upper edge must lie at or below the banner's lower edge; touching is allowed,
    // overlapping is not.
    for (HomepageTileUI* tile : h.page->Tiles()) EXPECT_LE(bounds(tile).second, bannerBottom);
}
