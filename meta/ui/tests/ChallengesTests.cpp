/*
 * Checks the challenges tab on a headless engine: what a card shows for a challenge, how a refresh
 * fills the cards, and how expanding one card collapses another. Each test builds its own
 * `ChallengesTab`, which fixes the language and the clock, so that texts and countdowns can be
 * compared word for word. The tests feed challenges in through `SetChallenge` or
 * `RefreshChallenges`, step the engine where time matters, and read the result back from the
 * cards' texts, images, phases and positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/ChallengesUI.h"
#include "meta/ui/CountdownTimerUI.h"
#include "meta/ui/tests/MetaUiEnglish.h"

namespace {

using engine::compat::DateTime;
using engine::compat::DateTimeKind;
using meta::ChallengesTabSubpanelUI;
using meta::ChallengesUI;
using Challenge = ChallengesTabSubpanelUI::ChallengeParameters;

// The challenges tab, set up, on a fresh engine with the English table and a fixed clock: 12:00
// UTC in a zone two hours ahead.
struct ChallengesTab {
    ChallengesTab() {
        // The language and the clock are set before the panel is created, so nothing on it is
        // built from other settings.
        meta::test::UseEnglishTable();
        meta::CountdownTimerUI::SetClock(meta::CountdownTimerUI::Clock::FollowingRealTime(
            DateTime::FromParts(2030, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc), engine::compat::TimeSpan::FromHours(2)));
        panel = ChallengesUI::Create(engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform());
        panel->Setup();
    }

    ChallengesTabSubpanelUI* Card(int i) const { return panel->Cards()[static_cast<size_t>(i)]; }

    static std::shared_ptr<engine::Sprite> Icon() {
        // Each call makes a new sprite. `Rewards` compares pointers, so two icons made here count
        // as different although they look the same.
        return engine::Sprite::Create(engine::Texture2D::Create(2, 2), engine::Rect(0, 0, 2, 2), engine::Vector2(0.5f, 0.5f));
    }

    // Local 13:00 to 16:00: begun an hour ago, ending in two hours.
    static Challenge Named(const std::string& name) {
        Challenge c;
        c.DisplayName = name;
        c.StartsAt = DateTime::FromParts(2030, 6, 1, 13, 0, 0, 0, DateTimeKind::Local);
        c.EndsAt = DateTime::FromParts(2030, 6, 1, 16, 0, 0, 0, DateTimeKind::Local);
        return c;
    }

    // Members are initialised before the constructor body runs, so the engine already exists when
    // the body creates the scene objects.
    engine::Engine e{engine::test::QuietOptions()};
    ChallengesUI* panel = nullptr;
};

// Which reward images (1, 2, ...) show which icon: "a" or "b", "-" hidden.
std::string Rewards(ChallengesTabSubpanelUI* card, const std::shared_ptr<engine::Sprite>& a,
                    const std::shared_ptr<engine::Sprite>& b) {
    std::string out;
    // Index 0 is left out. Two further images, the first with icon a and the second hidden, give
    // "a-"; a visible image with neither icon gives "?".
    for (size_t i = 1; i < card->_imageRewardTokens.size(); ++i) {
        engine::Image* image = card->_imageRewardTokens[i].Get();
        if (!image->GetSceneObject()->ActiveSelf())
            out += '-';
        else
            out += image->GetSprite() == a ? 'a' : image->GetSprite() == b ? 'b' : '?';
    }
    return out;
}

TEST(ChallengesTabSubpanelUI, RankAndRewardsFollowTheChallenge) {
    ChallengesTab t;
    const auto a = ChallengesTab::Icon(), b = ChallengesTab::Icon();
    struct Case {
        int rank;
        std::vector<std::pair<int, std::shared_ptr<engine::Sprite>>> rewards;
        std::string rankText;
        std::string shown;
        size_t warnings;
    };
    // Ranks count from 0 and show one higher, and -1 shows a dash. A lone reward of 2 fills both
    // images with its icon, while a lone reward of 3 fills just one. Two rewards get one image
    // each, and a third finds no image left and logs one warning.
    const std::vector<Case> cases = {
        {-1, {}, "<color=white>rank</color> -", "--", 0},
        {0, {{3, a}}, "<color=white>rank</color> 1", "a-", 0},
        {4, {{2, a}}, "<color=white>rank</color> 5", "aa", 0},
        {1, {{2, a}, {2, b}}, "<color=white>rank</color> 2", "ab", 0},
        {1, {{1, b}, {5, a}, {1, a}}, "<color=white>rank</color> 2", "ba", 1},
    };
    // One card serves all cases in turn, so each case also checks that nothing of the previous one
    // stays behind, such as the second icon of "aa".
    ChallengesTabSubpanelUI* card = t.Card(0);
    for (const Case& c : cases) {
        Challenge challenge = ChallengesTab::Named("Hunt");
        challenge.Rank = c.rank;
        challenge.Spendables = c.rewards;
        // The log grows over the whole test, so only the warnings added by this case are counted.
        const size_t before = engine::test::LoggedWarnings(t.e).size();
        card->SetChallenge(challenge);
        for (auto& rank : card->_textRank) EXPECT_EQ(rank.Get()->GetText(), c.rankText);
        EXPECT_EQ(Rewards(card, a, b), c.shown) << c.rankText;
        EXPECT_EQ(engine::test::LoggedWarnings(t.e).size() - before, c.warnings);
    }
    // An owner that sets no rank shows none.
    EXPECT_EQ(Challenge{}.Rank, -1);
}

TEST(ChallengesUI, RefreshFillsTheCardsItHasEntriesForAndExpandsTheFirst) {
    ChallengesTab t;
    t.panel->RefreshChallenges({ChallengesTab::Named("one"), ChallengesTab::Named("two")});
    // A shorter list refreshes the cards it reaches and leaves the others alone: "uno" replaces
    // "one", while the second card still says "two".
    t.panel->RefreshChallenges({ChallengesTab::Named("uno")});
    std::vector<std::string> names;
    for (ChallengesTabSubpanelUI* card : t.panel->Cards())
        names.push_back(card->IsValid() ? card->_textName[0].Get()->GetText() : "<none>");
    EXPECT_EQ(names, (std::vector<std::string>{"uno", "two", "<none>"}));
    EXPECT_TRUE(t.Card(0)->IsExpanded());
    EXPECT_FALSE(t.Card(1)->IsExpanded());
    // A card never filled is transparent in both looks but keeps its place in the stack.
    EXPECT_EQ(t.Card(2)->_minimizedGroup.Get()->Alpha(), 0);
    EXPECT_EQ(t.Card(2)->_expandedGroup.Get()->Alpha(), 0);
    auto y = [&](int i) { return static_cast<engine::RectTransform*>(t.Card(i)->GetTransform())->AnchoredPosition().y; };
    auto height = [&](int i) { return static_cast<engine::RectTransform*>(t.Card(i)->GetTransform())->Rect().height; };
    EXPECT_EQ(y(0), 0);
    EXPECT_EQ(height(0), 520);
    // The cards hang below each other from y 0, so each one starts where the heights above it end.
    // The expanded first card is 520 high, which puts the second at -520.
    EXPECT_EQ(y(1), -520);
    EXPECT_EQ(y(2), -520 - height(1));
}

TEST(ChallengesUI, ExpandingACardCollapsesTheOtherTogetherInAQuarterSecond) {
    ChallengesTab t;
    t.panel->RefreshChallenges({ChallengesTab::Named("one"), ChallengesTab::Named("two"), ChallengesTab::Named("three")});
    t.panel->ShowTween();
    t.e.StepSeconds(1.5);
    ASSERT_TRUE(t.Card(0)->IsExpanded());
    // The countdown counts to the challenge's end, in words.
    EXPECT_EQ(t.Card(0)->_timer.Get()->TimerType, meta::CountdownTimerUI::Type::PastToFuture);
    // The challenge ends at local 16:00, which is 14:00 UTC. The time stepped since 12:00 UTC has
    // taken the first seconds off the two hours, so the text has dropped to 1 hour and 59 minutes.
    EXPECT_EQ(t.Card(0)->_textCountdown[0].Get()->GetText(), "1 hours 59 minutes");

    t.Card(1)->_toggleSubpanelExpandButton.Get()->onClick();
    // A single step leaves the movement unfinished, so both cards can be caught between their two
    // looks.
    t.e.Step();
    const float midway = t.Card(1)->ExpansionPhase();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    // Both cards move in step, one opening by as much as the other closes, so the two phases add
    // up to 1.
    EXPECT_FLOAT_EQ(t.Card(0)->ExpansionPhase(), 1 - midway);
    // Expanding a card already on its way there does not restart it.
    t.Card(1)->Expand(false);
    EXPECT_FLOAT_EQ(t.Card(1)->ExpansionPhase(), midway);
    // Together with the step above this passes the quarter second, so both phases must have
    // reached their ends exactly.
    t.e.StepSeconds(0.25);
    EXPECT_EQ(t.Card(1)->ExpansionPhase(), 1);
    EXPECT_EQ(t.Card(0)->ExpansionPhase(), 0);
    EXPECT_FALSE(t.Card(0)->IsExpanded());
    auto y = [&](int i) { return static_cast<engine::RectTransform*>(t.Card(i)->GetTransform())->AnchoredPosition().y; };
    // The collapsed first card takes 180, and the expanded second one 520 more: -180 - 520 = -700
    // for the third.
    EXPECT_EQ(y(1), -180);
    EXPECT_EQ(y(2), -700);
}

}  // namespace
