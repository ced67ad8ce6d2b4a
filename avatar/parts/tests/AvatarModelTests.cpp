/*
 * Pins down the rules for avatar slots, parts and preset lists with small parts built in memory by
 * the test helpers. Slots are checked first, as tables and as hashed values, then what parts
 * derive from them: sort order, primary slot, equip order and conflicts, and last the choice of a
 * current preset. Many expected values are exact numbers, including sums that wrap at 32 bits, so
 * a changed constant shows up here. Tests that need an engine create a local one, which must
 * outlive the calls that use it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "avatar/parts/AvatarPartSlot.h"
#include "avatar/parts/tests/TestParts.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"

namespace {

using namespace avatar;
using namespace avatar::test;

TEST(AvatarPartSlot, TablesOfEquipOrderBaseCategoryAndPath) {
    struct Case {
        S::AsEnum slot;
        int32_t order;
        S::AsEnum base;
        const char* path;  // null: none
    };
    // 2147483647, the largest int32_t, is the order of slots that have no place of their own, so
    // they compare after every ordered one. A _Sub slot maps to its main slot, except Sticker_Sub,
    // which is its own base. Values outside the standard slots, such as -4, map to NONE.
    const Case cases[] = {
        {S::Bottom, 1000, S::Bottom, "Clothes/Bottom"},
        {S::Top_Sub, 2500, S::Top, "Clothes/Top"},
        {S::Eyes, 3000, S::Eyes, "Head"},
        {S::EyeShape, 3000, S::EyeShape, nullptr},
        {S::Eyewear, 3250, S::Eyewear, "Clothes/Eyewear"},
        {S::Eyewear_Sub, 3750, S::Eyewear, "Clothes/Eyewear"},
        {S::BodyArt_Sub, 9560, S::BodyArt, nullptr},
        {S::Face, 2147483647, S::Face, "Clothes/Face_Accessories"},
        {S::Outfit, 2147483647, S::Outfit, nullptr},
        {S::Head, 2147483647, S::Head, "Head"},
        {S::Sticker_Sub, 2147483647, S::Sticker_Sub, nullptr},
        {S::BodyShape_Sub, 2147483647, S::BodyShape, nullptr},
        {S::STANDARD_SLOTS_COUNT, 2147483647, S::NONE, nullptr},
        {S::EXPANSION_SLOTS_START, 2147483647, S::NONE, nullptr},
        {S::FromInt(-4), 2147483647, S::NONE, nullptr},
        {S::FacialHair, 6000, S::FacialHair, nullptr},
    };
    engine::Engine e(engine::test::QuietOptions());
    for (const Case& c : cases) {
        SCOPED_TRACE(S::Name(c.slot));
        EXPECT_EQ(S::GetEquipOrder(c.slot), c.order);
        EXPECT_EQ(S::ToBaseCategory(c.slot), c.base);
        const auto path = S::ToPhysicalPath(c.slot);
        EXPECT_EQ(path.has_value(), c.path != nullptr);
        if (c.path) {
            EXPECT_EQ(*path, c.path);
        }
    }
    // Called only for the error it logs, so the result is dropped. The engine above has to be
    // alive to collect the message.
    S::ToPhysicalPath(S::Body);
    const auto errors = engine::test::LoggedErrors(e);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "No physical path for :Body"), errors.end());
}

TEST(AvatarPartSlot, ValueSemanticsHashAndRanges) {
    const AvatarPartSlot a(S::Top), b(S::Top);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // The hash is the slot's number plus a fixed addend, and Top is 16. For 2147483647 the sum is
    // 3374630712, which wraps to -920336584.
    EXPECT_EQ(a.GetHashCode(), 16 + 1227147065);
    // Wraps at 32 bits.
    EXPECT_EQ(AvatarPartSlot(S::FromInt(2147483647)).GetHashCode(), static_cast<int32_t>(2147483647u + 1227147065u));
    std::unordered_set<AvatarPartSlot, AvatarPartSlotHash> set{a, b};
    // Equal slots must also hash alike, or the set would keep both.
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(AvatarPartSlot::ValueOf(nullptr), S::STANDARD_SLOTS_COUNT);
    EXPECT_TRUE(AvatarPartSlot(S::FromInt(-1)).IsStandard());
    // Runs from below zero to past 1024, so that negative and expansion values are shown not to be
    // range slots either.
    for (int v = -2; v < 1030; ++v)
        EXPECT_EQ(S::IsRangeSlot(S::FromInt(v)), v == 3 || v == 7 || v == 19) << v;
    EXPECT_EQ(a.ToString(), "Clothes/Top");
}

TEST(AvatarPart, SortOrderLockStatesAndNames) {
    struct Case {
        bool loaded, isNew;
        int32_t lock;
        int32_t expected;
    };
    // Each expected value is the part's own order, 5, plus adjustments. Being neither loaded nor
    // new gives 110005; the two amounts are only checked together. CodeRedemption moves a part far
    // forward, to -999995, and Seasonal moves it back to 3005.
    const Case cases[] = {
        {true, true, AvatarPart::LockStates::Unlocked, 5},
        {false, false, AvatarPart::LockStates::Unlocked, 5 + 10000 + 100000},
        {true, true, AvatarPart::LockStates::CodeRedemption, 5 - 1000000},
        {true, true, AvatarPart::LockStates::Seasonal, 5 + 3000},
    };
    engine::Engine e(engine::test::QuietOptions());
    for (const Case& c : cases) {
        auto part = MakePart("p", {S::Top});
        part->SetSortOrderValue(5);
        part->SetIsNew(c.isNew);
        part->SetLockState(c.lock);
        // A part with a key of its own counts as loaded only once its asset arrived.
        if (!c.loaded) part->MeshSettingsAssetBundleName = "Avatar/Settings/p";
        EXPECT_EQ(part->SortOrder(), c.expected);
    }
    auto big = MakePart("big", {S::Top});
    big->SetSortOrderValue(2147483647);
    big->SetIsNew(true);
    big->SetLockState(AvatarPart::LockStates::Challenge);
    // The part is new and counts as loaded, so only the 2000 for Challenge is added: 2147485647
    // wraps to -2147481649.
    EXPECT_EQ(big->SortOrder(), static_cast<int32_t>(2147483647u + 2000u));  // wraps

    auto alpha = MakePart("a", {S::Top}), beta = MakePart("b", {S::Top});
    alpha->SetDisplayName("Beta");
    beta->SetDisplayName("Alpha");
    // The display names run against the ids, so a comparison by id would give the opposite sign.
    EXPECT_GT(alpha->CompareTo(*beta), 0);
    EXPECT_EQ(AvatarPart::LockStates::FromInt(1), std::optional<std::string>("code_redemption"));
    EXPECT_EQ(AvatarPart::LockStates::FromInt(4), std::nullopt);
}

TEST(AvatarPart, PrimaryAndCategorySlots) {
    // Animation is passed over while the part has another slot, even when it is listed first, and
    // is used only when it stands alone.
    EXPECT_EQ(MakePart("x", {S::Animation, S::Top})->PrimarySlot()->Slot(), S::Top);
    EXPECT_EQ(MakePart("x", {S::Animation})->PrimarySlot()->Slot(), S::Animation);
    auto none = MakePart("x", {});
    EXPECT_FALSE(none->PrimarySlot());
    EXPECT_EQ(none->CategorySlot(), S::STANDARD_SLOTS_COUNT);
}

TEST(AvatarPart, EquipSorterPutsBlendShapesLastAndSlotlessFirst) {
    auto shape = MakePart<AvatarBlendShapePreset>("shape", {S::Body}, std::vector<S::AsEnum>{S::Body});
    auto top = MakePart("top", {S::Top}, std::vector<S::AsEnum>{S::Top});
    auto bottom = MakePart("bottom", {S::Bottom}, std::vector<S::AsEnum>{S::Bottom});
    auto anim = MakePart("anim", {S::Animation});
    auto emptyPhysical = MakePart("empty", {S::Hair}, std::vector<S::AsEnum>{});
    std::vector<IAvatarPart*> parts = {shape.get(), top.get(), bottom.get(), anim.get(), emptyPhysical.get()};
    // The sort has to be stable: "anim" and "empty" compare as equal, so only their input order
    // keeps "anim" ahead. The list holds plain pointers, so the shared pointers above must stay
    // alive.
    std::stable_sort(parts.begin(), parts.end(), AvatarPart::EquipSorter);
    std::vector<std::string> ids;
    for (auto* p : parts) ids.push_back(p->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"anim", "empty", "bottom", "top", "shape"}));
    EXPECT_EQ(AvatarPart::EquipSorter.Compare(anim.get(), emptyPhysical.get()), 0);
}

TEST(AvatarPart, ConflictsOnTheCases) {
    auto worn = MakePart("hat", {S::Hair});
    auto accessoryOverHair = MakePart("scarf", {S::Accessory, S::Hair});
    auto accessoryHidingHair = MakePart("hood", {S::Accessory});
    accessoryHidingHair->SetPhysicalSlotsToHide(std::vector<S::AsEnum>{S::Hair});
    auto sameCategory = MakePart("cap", {S::Hair, S::Accessory});
    auto animation = MakePart("wave", {S::Animation});
    auto background = MakePart("plain", {S::Background});
    struct Case {
        IAvatarPart* part;
        IAvatarPart* other;
        std::vector<S::AsEnum> expected;
    };
    // The first and third parts have the same two slots in opposite order. With Accessory first,
    // both slots conflict with the worn hair part; with Hair first, the two share a category and
    // nothing is reported. The second part conflicts only through the slot it hides.
    const Case cases[] = {
        {accessoryOverHair.get(), worn.get(), {S::Accessory, S::Hair}},
        {accessoryHidingHair.get(), worn.get(), {S::Hair}},
        {sameCategory.get(), worn.get(), {}},
        {animation.get(), background.get(), {}},
    };
    for (const Case& c : cases) {
        SlotSet set = c.part->GetConflictsWith(*c.other);
        std::vector<S::AsEnum> got;
        for (const auto& s : set) got.push_back(s.Slot());
        // Compared as a sequence, so the order in which SlotSet yields its slots is checked too.
        EXPECT_EQ(got, c.expected) << c.part->Id();
    }
}

TEST(AvatarPartPresets, CurrentPresetByIdAndContains) {
    engine::Engine e(engine::test::QuietOptions());
    auto list = MakeColours(S::Hair_Sub, {"brown", "black", "red"});
    list->SetCurrentPresetId("red");
    // The index counts from zero, so "red", the third id, is 2.
    EXPECT_EQ(list->CurrentPresetIndex(), 2);
    list->SetCurrentPresetId("green");  // not in the list: unchanged
    EXPECT_EQ(list->CurrentPresetId(), "red");
    auto other = MakePart("x", {S::Top});
    EXPECT_FALSE(list->ContainsPart(other.get()));
    EXPECT_TRUE(list->ContainsPart((*list)[0]));
    EXPECT_FALSE(list->HasAssetBundleAssets());
    // A list without bundle assets has nothing to wait for and so counts as loaded.
    EXPECT_TRUE(list->IsAssetBundlesLoaded());
    auto empty = MakeColours(S::Hair_Sub, {});
    empty->Randomize();  // nothing to draw: nothing happens
    // An empty list answers with null and an empty id, so callers must test the pointer before
    // using it.
    EXPECT_EQ(empty->CurrentPreset(), nullptr);
    EXPECT_EQ(empty->CurrentPresetId(), "");
}

}  // namespace
