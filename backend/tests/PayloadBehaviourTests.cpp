// What the records compute: experience graduation, challenge dates and descriptions, avatar
// matching, geometry, the legacy player record, threshold ordering.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <string>

#include "backend/payloads/ChallengeInfo.h"
#include "backend/payloads/Data.h"
#include "backend/payloads/IAvatarPart.h"
#include "backend/payloads/LevelThresholds.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/payloads/PayloadGeom.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "backend/payloads/PreviousChallengeInfo.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/tests/TestEngine.h"

namespace {

using namespace backend;
using engine::compat::DateTime;
using engine::compat::DateTimeKind;

// The arguments go level, XP held, size of the current level, size of the next one, XP gained.
// Chapters start empty.
PayloadExperienceInfo Xp(int level, int current, int size, int nextSize, int gained) {
    PayloadExperienceInfo xp;
    xp.level = level;
    xp.currentXP = current;
    xp.nextLevelXP = size;
    xp.newNextLevelXP = nextSize;
    xp.gained = gained;
    return xp;
}

TEST(PayloadBehaviour, GraduateAppliesAtMostOneLevelAndClearsGained) {
    struct Case {
        PayloadExperienceInfo before;
        int level, current, size;
    };
    // Each row holds the record before the call, then the level, currentXP and nextLevelXP
    // expected after it. In the first, 120 covers the 100 needed, so the level becomes 3, 20 XP
    // remain and the size becomes 150. In the fourth, 5 of 5 is enough: an exact match completes
    // the level.
    const Case cases[] = {
        {Xp(2, 120, 100, 150, 7), 3, 20, 150},
        {Xp(2, 80, 100, 150, 7), 2, 80, 100},
        {Xp(0, 500, 100, 100, 0), 1, 400, 100},    // one level per call
        {Xp(INT_MAX, 5, 5, 5, 1), INT_MIN, 0, 5},  // the game's integers wrap
        {Xp(0, 0, 0, 0, 0), 0, 0, 0},              // nothing to complete
        {Xp(4, 40, 0, 0, 2), 4, 40, 0},            // past the last level: no level on each load
    };
    for (const auto& c : cases) {
        PayloadExperienceInfo xp = c.before;
        xp.Graduate();
        EXPECT_EQ(xp.level, c.level);
        EXPECT_EQ(xp.currentXP, c.current);
        EXPECT_EQ(xp.nextLevelXP, c.size);
        // Checked for every row, so gained is cleared even when no level was completed.
        EXPECT_EQ(xp.gained, 0);
    }
}

TEST(PayloadBehaviour, GraduateReachesChaptersAndCopyValuesLeavesThem) {
    // The outer record has 0 of 100 XP and gains no level, yet its chapter must still graduate:
    // 130 - 100 leaves 30 XP.
    PayloadExperienceInfo xp = Xp(0, 0, 100, 0, 3);
    xp.chapters["c1"] = Xp(0, 130, 100, 150, 50);
    xp.Graduate();
    const PayloadExperienceInfo& chapter = *xp.chapters.Find("c1");
    EXPECT_EQ(chapter.level, 1);
    EXPECT_EQ(chapter.currentXP, 30);
    EXPECT_EQ(chapter.nextLevelXP, 150);

    PayloadExperienceInfo copy;
    // This first copy sets other values, so the checks below pass only if the second copy
    // overwrites them. The chapter list must stay as it was: "own" isn't removed and "c1" isn't
    // added.
    copy.CopyValues(Xp(4, 5, 6, 7, 8));
    copy.chapters["own"] = {};
    copy.CopyValues(xp);
    EXPECT_EQ(copy.level, 0);
    EXPECT_EQ(copy.nextLevelXP, 100);
    EXPECT_EQ(copy.chapters.Keys(), std::vector<std::string>{"own"});
}

TEST(PayloadBehaviour, ShortDescriptionCutsBeforeTheFirstParenthesisAfterTheStart) {
    // The cut needs a blank before the parenthesis, and some text before that blank. So "Tight(no
    // blank)" and the text that starts with the blank stay whole. Both record types must follow
    // the same rule.
    const std::pair<std::string, std::string> cases[] = {
        {"Collect 5 chapters (any game)", "Collect 5 chapters"},
        {"Win (a) or (b)", "Win"},
        {" (starts with it)", " (starts with it)"},
        {"No parenthesis", "No parenthesis"},
        {"Tight(no blank)", "Tight(no blank)"},
        {"", ""},
    };
    for (const auto& [description, expected] : cases) {
        ChallengeInfo running;
        running.descripion = description;
        PreviousChallengeInfo previous;
        previous.descripion = description;
        EXPECT_EQ(running.ShortDescription(), expected);
        EXPECT_EQ(previous.ShortDescription(), expected);
    }
    // The first call stores its result, so a later change of descripion has no effect. A new text
    // needs a new record, as in the loop above.
    ChallengeInfo cached;
    cached.descripion = "First (x)";
    EXPECT_EQ(cached.ShortDescription(), "First");
    cached.descripion = "Second (y)";
    EXPECT_EQ(cached.ShortDescription(), "First");
}

TEST(PayloadBehaviour, ChallengeDatesParseToLocalTimeOrFallBackToNow) {
    auto now = std::chrono::sys_days{std::chrono::year{2024} / 6 / 1} + std::chrono::hours{12};
    engine::EngineOptions options = engine::test::QuietOptions();
    // Pinning the wall clock makes the fallback to the current time a value that can be compared
    // exactly.
    options.wallClock = [now] { return std::chrono::system_clock::time_point(now); };
    engine::Engine e(options);
    const DateTime nowUtc = DateTime::FromParts(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);

    ChallengeInfo good;
    good.startedAtStr = "2024-01-02T03:04:05Z";
    // The offset is taken off before the change to local time: 03:04:05 at +01:00 is 02:04:05 UTC.
    // Converting the expected values with ToLocalTime as well keeps the test independent of the
    // machine's time zone.
    good.endsAtStr = "2024-01-09T03:04:05+01:00";
    EXPECT_EQ(good.StartedAt(), DateTime::FromParts(2024, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc).ToLocalTime());
    EXPECT_EQ(good.EndsAt(), DateTime::FromParts(2024, 1, 9, 2, 4, 5, 0, DateTimeKind::Utc).ToLocalTime());
    EXPECT_EQ(good.StartedAt().kind, DateTimeKind::Local);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());

    PreviousChallengeInfo bad;
    bad.startedAtStr = "soon";
    bad.endsAtStr = "";
    // The two fallbacks differ: an unreadable start becomes now, an unreadable end becomes now
    // plus one day. The empty string counts as unreadable too, hence two logged errors.
    EXPECT_EQ(bad.StartedAt(), nowUtc.ToLocalTime());
    EXPECT_EQ(bad.EndsAt(), nowUtc.AddDays(1).ToLocalTime());
    auto errors = engine::test::LoggedErrors(e);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Couldn't parse Date: soon - ", 0), 0u) << errors[0];
    bad.startedAtStr = "2024-01-02T03:04:05Z";
    EXPECT_EQ(bad.StartedAt(), nowUtc.ToLocalTime());  // computed once
}

TEST(PayloadBehaviour, SpendableTypeMustBeSetBeforeUse) {
    engine::Engine e(engine::test::QuietOptions());
    LevelThresholds ladder;
    EXPECT_EQ(ladder.SpendableType(), "");
    EXPECT_EQ(engine::test::LoggedErrors(e),
              std::vector<std::string>{"Trying to use an undefined SpendableType."});
    // Once a type is set, reading it logs nothing more, so the error count stays at 1.
    ladder.SetSpendableType("Fire");
    EXPECT_EQ(ladder.SpendableType(), "Fire");
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
}

TEST(PayloadBehaviour, ThresholdsCompareByUtf16CodeUnits) {
    auto def = [](std::string name) {
        LevelThresholds::ThresholdDef d;
        d.displayName = std::move(name);
        return d;
    };
    EXPECT_LT(def("A").CompareTo(def("B")), 0);
    EXPECT_EQ(def("same").CompareTo(def("same")), 0);
    EXPECT_GT(def("b").CompareTo(def("B")), 0);
    // U+1F600 is a surrogate pair (0xD83D...), below U+FFFD; its UTF-8 bytes sort above.
    EXPECT_LT(def("\xF0\x9F\x98\x80").CompareTo(def("\xEF\xBF\xBD")), 0);
}

struct Part : IAvatarPart {
    std::string id;
    // Not owned: the sub-part must outlive this part.
    const IAvatarPart* sub = nullptr;
    std::string Id() const override { return id; }
    const IAvatarPart* SubPart() const override { return sub; }
};
struct Presets : IAvatarPartPresets {
    const IAvatarPart* current = nullptr;
    std::string Id() const override { return "presets"; }
    const IAvatarPart* SubPart() const override { return nullptr; }
    const IAvatarPart* CurrentPreset() const override { return current; }
};
struct Range : IAvatarPartRange {
    std::string Id() const override { return "range"; }
    const IAvatarPart* SubPart() const override { return nullptr; }
    float NormalizedValue() const override { return 0.25f; }
};

TEST(PayloadBehaviour, AvatarItemsFromPartsAndWhatIsWorn) {
    Part red;
    red.id = "red";
    Presets presets;
    presets.current = &red;
    Range range;
    Part hair, skin, hat;
    hair.id = "bob";
    hair.sub = &presets;
    skin.id = "skin";
    skin.sub = &range;
    hat.id = "hat";

    // The kind of sub-part decides what the item takes. Presets give the id of the chosen preset,
    // not their own "presets"; a range gives its normalized value and leaves SubId unset; with no
    // sub-part, SubId stays unset and Value stays 0.
    PayloadAvatarItem hairItem(hair), skinItem(skin), hatItem(hat);
    EXPECT_EQ(hairItem.Id, "bob");
    EXPECT_EQ(hairItem.SubId, "red");
    EXPECT_EQ(skinItem.Value, 0.25f);
    EXPECT_FALSE(skinItem.SubId);
    EXPECT_FALSE(hatItem.SubId);
    EXPECT_EQ(hatItem.Value, 0.0f);
    EXPECT_FALSE(PayloadAvatarItem::FromPart(nullptr));

    PayloadAvatar avatar;
    avatar.Hair = hairItem;
    avatar.Outfit = hatItem;
    EXPECT_TRUE(avatar.IsWearing("bob"));
    EXPECT_TRUE(avatar.IsWearing("red"));   // a chosen preset
    EXPECT_FALSE(avatar.IsWearing("hat"));  // the outfit slot is not tested
    EXPECT_FALSE(avatar.IsWearing(""));     // unset ids match nothing
}

TEST(PayloadBehaviour, GeomCoordinatesAndMissingElements) {
    engine::Engine e(engine::test::QuietOptions());
    PayloadGeom geom;
    geom.coordinates = {52.52, 13.405};
    EXPECT_EQ(geom.LatLng().Lat, 52.52);
    EXPECT_EQ(geom.LatLng().Lng, 13.405);
    // With a single element there is no longitude: Lng gives 0.0 and logs one error.
    geom.coordinates = {1.5};
    EXPECT_EQ(geom.Lng(), 0.0);
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
}

TEST(PayloadBehaviour, LegacyPlayerRecordDerivedValues) {
    engine::Engine e(engine::test::QuietOptions());
    Data data;
    EXPECT_EQ(data.PercentXP(), 0.0f);
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
    data.PlayerXP = Data::XPData{3, 50, 200};
    EXPECT_EQ(data.PercentXP(), 0.25f);
    // The division is done in floating point, so 50 of 0 gives infinity rather than a crash.
    data.PlayerXP->NextLevelXP = 0;
    EXPECT_TRUE(std::isinf(data.PercentXP()));
    EXPECT_EQ(data.CollectiblesCount(), 0);
    // The amounts are added, 2 + 5 = 7; the number of entries would be 2.
    data.Collectibles = {{"a", 2}, {"b", 5}};
    EXPECT_EQ(data.CollectiblesCount(), 7);
    EXPECT_FALSE(data.ChapterXP);
    EXPECT_FALSE(data.LastCollectibleTransaction);
}

TEST(PayloadBehaviour, CloneIsAnIndependentCopy) {
    PayloadUserGameData data;
    data.spendables["a"] = 1;
    data.experience = Xp(1, 2, 3, 4, 5);
    PayloadUserGameData clone = data.Clone();
    // A map entry and a nested record are changed, the two places where shared storage would let
    // the clone write into its source.
    clone.spendables["a"] = 9;
    clone.experience->level = 7;
    EXPECT_EQ(*data.spendables.Find("a"), 1);
    EXPECT_EQ(data.experience->level, 1);
    EXPECT_EQ(*clone.spendables.Find("a"), 9);
}

}  // namespace
