/*
 * Builds presets, wardrobes and a small catalogue in memory and checks how a preset is copied from
 * worn parts, compared, validated and applied, and how the catalogue answers lookups. The first
 * two tests need no catalogue. The others share a fixture that adds the categories, initializes
 * the catalogue and then registers five parts, so a lookup sees both the parts and their inline
 * sub-presets. Nothing here steps the engine: each result is checked straight after the call that
 * makes it, and expected failures are read from the engine's error log.
 */
#include <gtest/gtest.h>

#include "avatar/parts/FullAvatarPreset.h"
#include "avatar/parts/tests/TestParts.h"
#include "backend/payloads/PayloadAvatar.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"

namespace {

using namespace avatar;
using namespace avatar::test;
using Ref = FullAvatarPreset::PartReference;

Ref Reference(std::string id, std::string subId = "", float value = 0) {
    Ref r;
    r.Id = std::move(id);
    r._subId = std::move(subId);
    r.Value = value;
    return r;
}

// The copy drops what the worn top piece covers. The dress lists Outfit and Top and clears
// nothing, the overall lists Outfit alone and clears the bottom, and the robot, a costume, clears
// bottom and hair.
TEST(FullAvatarPreset, CopyingAWardrobeWithAnOutfitAndACostume) {
    engine::Engine e(engine::test::QuietOptions());
    auto hair = MakePart("hair_short", {S::Hair});
    auto colours = MakeColours(S::Hair_Sub, {"hair_short_brown", "hair_short_black"});
    hair->SetSubPart(colours);
    auto bottom = MakePart("bottom_jeans", {S::Bottom});
    auto face = MakePart("beard", {S::Face});
    struct Case {
        std::shared_ptr<AvatarMeshPreset> top;
        bool bottomCleared, hairCleared;
    };
    const Case cases[] = {{MakePart("dress", {S::Outfit, S::Top}), false, false},
                          {MakePart("overall", {S::Outfit}), true, false},
                          {MakePart("robot", {S::Costume}), true, true}};
    for (const Case& c : cases) {
        // Whatever slots the piece lists, the fake wears it under Top, and the copy is expected to
        // keep its id in the preset's Top. The slots hold raw pointers, so the shared pointers
        // above must outlive the copy.
        FakeWornParts worn;
        // The worn sub of the hair is the black preset of its list.
        worn.slots = {{S::Top, c.top.get()},     {S::Bottom, bottom.get()},   {S::Hair, hair.get()},
                      {S::Hair_Sub, (*colours)[1]}, {S::Face, face.get()}};
        auto preset = FullAvatarPreset::CopyCurrentWardrobe(worn);
        SCOPED_TRACE(c.top->Id());
        ASSERT_TRUE(preset->Top);
        EXPECT_EQ(preset->Top->Id, c.top->Id());
        // An outfit part's primary slot is Top when it also occupies Top.
        EXPECT_EQ(preset->Bottom->Id.empty(), c.bottomCleared);
        // Clearing empties the part id but leaves the reference and its sub id in place: for the
        // robot, Hair has an empty Id and still carries hair_short_black.
        EXPECT_EQ(preset->Hair->Id.empty(), c.hairCleared);
        EXPECT_EQ(preset->Hair->_subId, "hair_short_black");
        EXPECT_EQ(colours->CurrentPresetId(), "hair_short_black");
        // The piece travels as the top even when it occupies Outfit, so the payload's own Outfit
        // stays unset in all three cases.
        auto payload = preset->ToPayloadAvatar();
        ASSERT_TRUE(payload->Face);
        EXPECT_EQ(payload->Face->Id, "beard");
        EXPECT_FALSE(payload->Outfit);
    }
}

// An empty sub id counts as the part's own id, so "hair" with no sub equals "hair" with sub
// "hair". Values are compared without a tolerance that would hide small steps: 0.5000001f lies
// just two float steps above 0.5f and must already differ.
TEST(FullAvatarPreset, ReferencesCompareByValue) {
    Ref sameSub = Reference("hair", "");
    Ref explicitSub = Reference("hair", "hair");
    EXPECT_EQ(sameSub.CompareTo(&explicitSub), 0);
    Ref a = Reference("body", "", 0.5f), b = Reference("body", "", 0.5000001f);
    EXPECT_NE(a.CompareTo(&b), 0);
    FullAvatarPreset x, y;
    x.Top = Reference("top_tee");
    y.Top = Reference("top_tee");
    EXPECT_TRUE(x == y);
    EXPECT_FALSE(x.Equals(&y));  // identity
    y.Hair = Reference("hair_short");
    EXPECT_TRUE(x != y);
    // Hair is set in y and not in x, and this order of the operands gives 1.
    EXPECT_EQ(x.CompareTo(&y), 1);
}

class Catalogue : public ::testing::Test {
protected:
    engine::Engine e{engine::test::QuietOptions()};
    AvatarCollection catalogue;
    // In order of registration, so parts[1] is top_tee. Keeping them here also lets a test compare
    // a lookup's pointer with the object registered.
    std::vector<std::shared_ptr<AvatarPart>> parts;

    void SetUp() override {
        AddCategories(catalogue);
        catalogue.Initialize({}, false, nullptr);
        auto hair = MakePart("hair_short", {S::Hair}, std::vector<S::AsEnum>{S::Hair});
        // The colours are attached before the hair is added, so that both presets are there when
        // it is registered; a later test finds hair_short_black by its id.
        hair->SetSubPart(MakeColours(S::Hair_Sub, {"hair_short_brown", "hair_short_black"}));
        Add(hair);
        Add(MakePart("top_tee", {S::Top}, std::vector<S::AsEnum>{S::Top}));
        Add(MakePart("bottom_jeans", {S::Bottom}, std::vector<S::AsEnum>{S::Bottom}));
        Add(MakePart("eyewear_none", {S::Eyewear}));
        Add(MakePart("glasses", {S::Eyewear}, std::vector<S::AsEnum>{S::Eyewear}));
    }
    // The move comes last, because the catalogue must be given the pointer before it is emptied.
    void Add(std::shared_ptr<AvatarPart> part) {
        catalogue.AddAssetBundlePart(part);
        parts.push_back(std::move(part));
    }
};

// A missing top is judged differently by the two overloads: a preset without one is invalid, a
// payload without one is valid. An item that is present must name a part the catalogue knows.
TEST_F(Catalogue, ValidityOfPresetsAndPayloads) {
    FullAvatarPreset preset;
    EXPECT_FALSE(preset.GetIsValid(catalogue));  // no top
    backend::PayloadAvatar payload;
    EXPECT_TRUE(FullAvatarPreset::GetIsValid(payload, catalogue));  // no top item: valid
    preset.Top = Reference("top_tee");
    preset.Hair = Reference("hair_short", "hair_short_black");
    EXPECT_TRUE(preset.GetIsValid(catalogue));
    // The part exists, but its list holds only the brown and black presets, so the sub id alone
    // makes the preset invalid.
    preset.Hair = Reference("hair_short", "hair_long_red");
    EXPECT_FALSE(preset.GetIsValid(catalogue));
    preset.Hair = Reference("", "hair_short_black");  // a sub id without a part
    EXPECT_FALSE(preset.GetIsValid(catalogue));
    payload.Top = Reference("ghost_top").ToPayloadItem();
    EXPECT_FALSE(FullAvatarPreset::GetIsValid(payload, catalogue));
}

TEST_F(Catalogue, ApplyingAPresetUsesFallbacksWhereForced) {
    engine::Transform* rig = MakeRig();
    std::vector<std::string> equipped;
    // Subscribed before the preset is applied, since the reports arrive during that call.
    AvatarWardrobe::OnPartEquipped() += [&](IAvatarPart* p) { equipped.push_back(p->Id()); };
    FullAvatarPreset preset;
    preset.Top = Reference("top_tee");
    preset.Hair = Reference("");             // empty: nothing
    preset.Eyewear = Reference("");          // empty, forced: the eyewear fallback
    preset.Bottom = Reference("unknown_id");  // missing from the catalogue: the category's fallback
    // Hair stays out of the reports although hair_short is registered and fallbacks are forced, so
    // forcing does not fill every empty reference. The expected order is also not the order of the
    // assignments above: bottom, top, then eyewear.
    preset.ApplyFullPreset(catalogue, rig, true);
    // Mesh presets report themselves; eyewear_none has no physical slot and reports too.
    EXPECT_EQ(equipped, (std::vector<std::string>{"bottom_jeans", "top_tee", "eyewear_none"}));
}

TEST_F(Catalogue, LookupsAndRegistration) {
    EXPECT_EQ(catalogue.GetPart(""), nullptr);
    // Slots map to categories by the slot each category takes, not by name: the Face category
    // answers to FacialHair, and Face itself finds nothing.
    EXPECT_EQ(catalogue.SlotToCategory(S::Face), nullptr);
    EXPECT_EQ(catalogue.SlotToCategory(S::FacialHair), catalogue.Face.get());
    EXPECT_EQ(catalogue.SlotToCategory(S::Eyewear)->Id(), "eyewear");
    EXPECT_EQ(catalogue.GetPart("hair_short_black")->Id(), "hair_short_black");  // inline presets registered
    // The second sub-category of Eyes is the eyewear one; its two parts are eyewear_none and
    // glasses.
    EXPECT_EQ(catalogue.Eyes->OwnedSubCategories()[1]->Parts().Size(), 2u);
    // The same object twice changes nothing; another object with the id is refused with an error.
    catalogue.AddPart(parts[1].get());
    auto impostor = MakePart("top_tee", {S::Top});
    catalogue.AddPart(impostor.get());
    EXPECT_EQ(catalogue.GetPart("top_tee"), parts[1].get());
    const auto errors = engine::test::LoggedErrors(e);
    // Exactly one error, which also shows that adding the same object again logged nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Tried to use the same Id for different objects: [top_tee] ");
    catalogue.Cleanup();
    EXPECT_EQ(catalogue.GetPart("top_tee"), nullptr);
    // A cleanup removes the parts but keeps the categories, so the catalogue can still be asked
    // for them.
    EXPECT_NE(catalogue.GetCategory("eyewear"), nullptr);
    EXPECT_EQ(catalogue.GetCategory("nope"), nullptr);
    AvatarCollection never;
    EXPECT_EQ(never.GetPart("top_tee"), nullptr);
}

TEST_F(Catalogue, AMissingCategoryAnswersNone) {
    // Eyewear is a sub-category of Eyes, so dropping Eyes leaves the eyewear step without a
    // category to work on.
    catalogue.Eyes.reset();
    engine::Transform* rig = MakeRig();
    FullAvatarPreset preset;
    preset.Eyewear = Reference("");
    preset.ApplyFullPreset(catalogue, rig, false);  // logged, step skipped
    EXPECT_FALSE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
