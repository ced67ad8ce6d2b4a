/*
 * Checks how material, blend shape and mesh presets are applied to a rig built in code, and how
 * interpolating between two end presets writes into a third, working one. Each test creates an
 * engine first, then the rig, binds presets to the rig with SetRoot, and calls Lerp, Equip or
 * SetNormalizedValue. Results are read back from the preset itself or from the rig's renderers.
 * Binding the ends comes before interpolating, because ends without renderers are expected not to
 * pair.
 */
#include <gtest/gtest.h>

#include "avatar/parts/tests/TestParts.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace avatar;
using namespace avatar::test;

// Builds a Top_Sub material preset with Top as its physical slot and one float entry per value, in
// the given order, so that tests can address entries by index. The colour entries are left at
// their defaults: they only make the preset's shape differ from another's.
std::shared_ptr<AvatarMaterialPreset> Floats(const std::string& id, std::vector<float> values, int colours = 0) {
    auto p = MakePart<AvatarMaterialPreset>(id, {S::Top_Sub}, std::vector<S::AsEnum>{S::Top});
    for (float v : values) {
        MaterialFloat f;
        f.FieldName = "_Amount";
        f.Value = v;
        p->Settings()._materialFloats.push_back(f);
    }
    for (int i = 0; i < colours; ++i) p->Settings()._materialColors.push_back(MaterialColor{});
    return p;
}

TEST(MaterialPreset, LerpPairsEntriesAndLeavesTheEnds) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Transform* rig = MakeRig();
    auto from = Floats("min", {0, 10}), to = Floats("max", {1, 20});
    auto working = Floats("value", {});  // not bound: the first interpolation gives it the ends' shape
    for (auto* p : {from.get(), to.get()}) p->SetRoot(rig);
    struct Case {
        float t;
        float first, second;
    };
    // At t = 0.25 the entries become 0 + 0.25 * 1 = 0.25 and 10 + 0.25 * 10 = 12.5. The other two
    // cases lie outside 0 to 1 and must give the ends themselves, not values beyond them: 2 gives
    // 1 and 20, -1 gives 0 and 10.
    for (Case c : {Case{0.25f, 0.25f, 12.5f}, Case{2.0f, 1.0f, 20.0f}, Case{-1.0f, 0.0f, 10.0f}}) {
        working->Lerp(*from, *to, c.t);
        ASSERT_EQ(working->Settings()._materialFloats.size(), 2u);
        EXPECT_FLOAT_EQ(working->Settings()._materialFloats[0].Value, c.first);
        EXPECT_FLOAT_EQ(working->Settings()._materialFloats[1].Value, c.second);
    }
    EXPECT_FLOAT_EQ(from->Settings()._materialFloats[0].Value, 0);
    // If the working preset shared its entries with the upper end, the last case (t = -1) would
    // have left 10 here.
    EXPECT_FLOAT_EQ(to->Settings()._materialFloats[1].Value, 20);

    // Ends of different shapes do not pair; differing only in textures they do.
    auto oneColour = Floats("c", {0, 10}, 1);
    EXPECT_FALSE(working->CanLerp(*from, *oneColour));
    oneColour->SetRoot(rig);
    auto textured = Floats("t", {5, 5});
    textured->SetRoot(rig);
    textured->Settings()._materialTextures.push_back(MaterialTexture{});
    EXPECT_TRUE(working->CanLerp(*from, *textured));
    // Unbound ends (no renderers) do not pair either.
    EXPECT_FALSE(working->CanLerp(*Floats("a", {0, 0}), *to));
}

// The working preset already has a shape, so Lerp must not resize it to the ends' two entries.
// Only the entry it owns is written: 0 + 0.5 * 1 = 0.5 replaces the authored 7, and the ends'
// second entry has no counterpart.
TEST(MaterialPreset, WorkingPresetShorterThanTheEndsKeepsItsOwnEntries) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Transform* rig = MakeRig();
    auto from = Floats("min", {0, 10}), to = Floats("max", {1, 20});
    auto working = Floats("value", {7});  // authored with one entry and bound already
    for (auto* p : {from.get(), to.get(), working.get()}) p->SetRoot(rig);
    working->Lerp(*from, *to, 0.5f);
    ASSERT_EQ(working->Settings()._materialFloats.size(), 1u);
    EXPECT_FLOAT_EQ(working->Settings()._materialFloats[0].Value, 0.5f);
}

// A colour entry without materials reaches the rig's material, while one that lists materials is
// limited to those. The rig's material is named Cloth and the filter holds one named Skin, so
// after Equip _Color is set and _Tint is not.
TEST(MaterialPreset, FilterAndGradient) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Transform* rig = MakeRig();
    auto preset = MakePart<AvatarMaterialPreset>("p", {S::Top_Sub}, std::vector<S::AsEnum>{S::Top});
    MaterialColor everything;
    everything.FieldName = "_Color";
    everything.Value = engine::Color(1, 0, 0, 1);
    MaterialColor filtered;
    filtered.FieldName = "_Tint";
    filtered.Value = engine::Color(0, 1, 0, 1);
    auto other = engine::Material::Create("Avatar/Standard");
    other->SetName("Skin");
    filtered.Materials = {other};
    preset->Settings()._materialColors = {everything, filtered};
    MaterialGradientLookup gradient;
    gradient.FieldName = "_Grad";
    gradient.Value = engine::Color(0.2f, 0.2f, 0.2f, 1);
    preset->Settings()._materialGradientLookups = {gradient};
    preset->Settings()._materialGradientLookups[0].SetNormalizedValue(0.7f);  // no texture: colour stays
    EXPECT_FLOAT_EQ(preset->Settings()._materialGradientLookups[0].Value.r, 0.2f);
    EXPECT_FLOAT_EQ(preset->GetGradientNormalizedValue(0), 0.7f);
    // Only index 0 exists and returns the value just set. An index past the list must give the
    // middle of the range, 0.5, instead of failing.
    EXPECT_FLOAT_EQ(preset->GetGradientNormalizedValue(3), 0.5f);

    std::vector<IAvatarPart*> equipped;
    // Subscribed before Equip so that the raise is caught. The last check wants exactly one entry,
    // the preset itself.
    AvatarWardrobe::OnPartEquipped() += [&](IAvatarPart* p) { equipped.push_back(p); };
    preset->SetRoot(rig);
    preset->Equip();
    auto* renderer = rig->Find("Clothes/Top")->GetSceneObject()->GetComponent<engine::Renderer>();
    auto instance = renderer->Materials()[0];
    // The suffix tells the renderer's own copy from the Cloth material that MakeRig set as the
    // shared one.
    EXPECT_EQ(instance->Name(), "Cloth (Instance)");
    EXPECT_EQ(instance->GetColor("_Color").r, 1.0f);
    EXPECT_FALSE(instance->HasProperty("_Tint"));
    EXPECT_EQ(equipped, std::vector<IAvatarPart*>{preset.get()});
}

TEST(BlendShapePreset, WeightsLerpAndNormalizedValue) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Transform* rig = MakeRig();
    auto make = [](const std::string& id, std::vector<float> weights) {
        // The physical slot is Eyebrows, which is why the weights are read later from the rig's
        // Brows renderer.
        auto p = MakePart<AvatarBlendShapePreset>(id, {S::Body_Sub}, std::vector<S::AsEnum>{S::Eyebrows});
        for (size_t i = 0; i < weights.size(); ++i)
            p->Weights().push_back({static_cast<int>(i), "", weights[i]});
        return p;
    };
    auto from = make("thin", {0, 100}), to = make("wide", {100, 0}), working = make("value", {});
    EXPECT_FLOAT_EQ(working->GetBlendShapeNormalizedValue(0), 0);  // no weights
    for (auto* p : {from.get(), to.get(), working.get()}) p->SetRoot(rig);
    working->Lerp(*from, *to, 0.35f);
    EXPECT_FLOAT_EQ(working->Weights()[0].Weight, 35);
    EXPECT_FLOAT_EQ(working->GetBlendShapeNormalizedValue(0), 0.35f);
    EXPECT_FLOAT_EQ(from->Weights()[0].Weight, 0);
    EXPECT_FALSE(working->CanLerp(*from, *make("short", {1})));

    // Out-of-range indices and unknown names change nothing.
    auto odd = make("odd", {});
    // An index of -1 leaves the lookup to the name. MakeRig gives the renderer two shapes, Thin at
    // 0 and Wide at 1, so index 2 and the name Missing find nothing, and only shape 1 gets a
    // weight, 60.
    odd->Weights() = {{2, "", 50}, {-1, "Missing", 50}, {-1, "Wide", 60}};
    odd->SetRoot(rig);
    odd->Equip();
    auto* skinned = rig->Find("Brows")->GetSceneObject()->GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(0), 0);
    EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(1), 60);
}

TEST(Range, NormalizedValueClampsAndRecomputes) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Transform* rig = MakeRig();
    auto range = MakePart<AvatarMaterialRange>("skin", {S::Body_Sub}, std::vector<S::AsEnum>{S::Top});
    range->SetRange(Floats("lo", {0}), Floats("hi", {1}), Floats("mid", {0.5f}));
    // Only the range is bound by the test, not the three presets inside it, yet setting a value
    // afterwards must be able to interpolate.
    range->SetRoot(rig);
    // 1.5 is clamped to 1 and gives the upper end's 1, and -0.2 is clamped to 0 and gives the
    // lower end's 0. The working preset is recomputed by the set itself, with no Equip in between.
    range->SetNormalizedValue(1.5f);
    EXPECT_FLOAT_EQ(range->NormalizedValue(), 1);
    EXPECT_FLOAT_EQ(range->Value()->Settings()._materialFloats[0].Value, 1);
    range->SetNormalizedValue(-0.2f);
    EXPECT_FLOAT_EQ(range->Value()->Settings()._materialFloats[0].Value, 0);
}

TEST(MeshPreset, MaterialsCarriedOverAndMissingSettingsLogged) {
    engine::Engine e(engine::test::QuietOptions());
    engine::Transform* rig = MakeRig();
    // There are no mesh settings yet and two physical slots, so the first Equip must log the error
    // twice. The message carries the name set below, not the id.
    auto top = MakePart<AvatarMeshPreset>("top", {S::Top}, std::vector<S::AsEnum>{S::Top, S::Bottom});
    top->SetName("TopAsset");
    top->SetRoot(rig);
    top->Equip();
    const auto errors = engine::test::LoggedErrors(e);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Something's wrong here: TopAsset"), 2);

    auto* renderer = rig->Find("Clothes/Top")->GetSceneObject()->GetComponent<engine::Renderer>();
    // Painted before the second Equip, to show that the blue survives when the preset brings its
    // own materials.
    renderer->Materials()[0]->SetColor("_Color", engine::Color(0, 0, 1, 1));  // a colour preset's work
    AvatarMeshSettings::MeshSetting setting;
    setting.Mesh = engine::Mesh::CreateCube();
    auto cloth = engine::Material::Create("Avatar/Standard");
    cloth->SetName("Cloth");
    cloth->SetColor("_Pattern", engine::Color(1, 1, 1, 1));
    auto trim = engine::Material::Create("Avatar/Standard");
    trim->SetName("Trim");
    setting.Materials = {cloth, trim};
    // _Absent is set nowhere in this test, so Equip also has to get past a listed property that
    // the material lacks.
    setting.ColorPropsToApply = {"_Pattern", "_Absent"};
    top->MeshSettings = std::make_shared<AvatarMeshSettings>();
    top->MeshSettings->_meshSettings = {setting};
    top->Equip();
    const auto& materials = renderer->SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->Name(), "Cloth (Instance)");
    EXPECT_EQ(materials[0]->GetColor("_Color").b, 1.0f);
    // The rig's renderer had one material, so this second place is new and holds the preset's
    // material itself, not a copy, while the first place keeps an instance with the earlier
    // colour.
    EXPECT_EQ(materials[1], trim);
    EXPECT_EQ(rig->Find("Clothes/Top")->GetSceneObject()->GetComponent<engine::MeshFilter>()->GetMesh(), setting.Mesh);
}

}  // namespace
