/*
 * Tests how a chapter level dresses the heroine and how the ability bar gets its icons. Outfit
 * builds a wardrobe by hand; setting a level then hangs pieces under named points and recolours
 * the materials, and the tests read back child names and a material value. The icon test registers
 * a template for each type and asks the factory for icons by spendable id. Both halves register
 * templates in the current engine, so an engine has to exist before they begin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "chapters/core/CharacterAttachmentsManager.h"
#include "chapters/core/NiraOutfitColorChanger.h"
#include "chapters/core/NiraSpendableAbilityIconFactory.h"
#include "chapters/core/NiraWardrobe.h"
#include "chapters/core/SpendableAbilityIcons.h"
#include "chapters/core/abilities/PotionHealthSpendableAbility.h"
#include "chapters/core/tests/TestChapter.h"
#include "chapters/data/NiraConstants.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"

namespace chapters {
namespace {

using Abilities = NiraConstants::SpendableAbilities;

// --- the heroine's wardrobe ------------------------------------------------------------------------

CharacterAttachmentsManager::AttachmentPoint Point(const char* name, engine::Transform* root) {
    CharacterAttachmentsManager::AttachmentPoint point;
    point.Name = name;
    point.Root = root;
    return point;
}

// A heroine's wardrobe of three pieces (the second level's piece takes the first one's point) and
// four colour sets, on an outfit of one material with "_ColorMap" and one without.
struct Outfit {
    // Created as soon as an Outfit is made, so the engine has to be current by then.
    engine::SceneObject* heroine = engine::SceneObject::Create("Nira");
    NiraWardrobe* wardrobe = nullptr;
    // Kept so that a test can check that the material without "_ColorMap" was left alone.
    std::shared_ptr<engine::Material> plain;

    Outfit() {
        // The builders add nothing. A piece is a bare object, recognised in the tests by the name
        // that equals its key.
        for (const char* key : {"Hat", "Crown", "Cape"})
            engine::Engine::Current().GetTemplates().Register(key, [](engine::SceneObject&) {});
        auto* points = heroine->AddComponent<CharacterAttachmentsManager>();
        for (const char* name : {"Head", "Back"}) {
            engine::SceneObject* root = engine::SceneObject::Create(name);
            root->GetTransform()->SetParent(heroine->GetTransform(), false);
            points->_attachmentPoints.push_back(Point(name, root->GetTransform()));
        }
        auto* renderer = heroine->AddComponent<engine::MeshRenderer>();
        auto outfit = std::make_shared<engine::Material>("Outfit");
        // The value is of no interest yet; setting it gives the material the property that marks
        // it as one to be coloured.
        outfit->SetVector("_ColorMap", {0, 0, 0, 0});
        plain = std::make_shared<engine::Material>("Skin");
        plain->SetColor("_Color0", {1, 1, 1});
        renderer->SetSharedMaterials({outfit, plain});
        auto* colors = heroine->AddComponent<NiraOutfitColorChanger>();
        colors->_outfitRenderers.push_back(renderer);

        wardrobe = heroine->AddComponent<NiraWardrobe>();
        wardrobe->_attachmentsManager = points;
        wardrobe->_outfitColorChanger = colors;
        // The position in the list is the level: the Hat at 0, the Crown at 1, the Cape at 2. Hat
        // and Crown share the "Head" point, so the later one replaces the earlier.
        for (auto [key, point] : {std::pair{"Hat", "Head"}, {"Crown", "Head"}, {"Cape", "Back"}}) {
            NiraWardrobe::OutfitAttachment piece;
            piece.Name = key;
            piece.Template = key;
            piece.AttachmentPoint = point;
            wardrobe->AttachmentsPerLevel.push_back(piece);
        }
        // The set's index is stored in the mapper's x, so reading that value back tells which set
        // was applied. There are four sets but three pieces, so the two lists run out at different
        // levels.
        for (int i = 0; i < 4; ++i) {
            NiraWardrobe::OutfitColors set;
            set.Color0 = engine::Color(0.1f * static_cast<float>(i + 1), 0, 0);
            set.ColorMapper = {static_cast<float>(i), 0, 0, 0};
            wardrobe->OutfitColorsPerLevel.push_back(set);
        }
        // Called once the points, the colour changer and both lists are filled.
        wardrobe->Setup();
    }

    // Lists the direct children of a point in their order. The point has to be one of those made
    // in the constructor, "Head" or "Back".
    std::vector<std::string> Props(const char* point) const {
        std::vector<std::string> names;
        engine::Transform* root = heroine->GetTransform()->Find(point);
        for (int i = 0; i < root->ChildCount(); ++i) names.push_back(root->GetChild(i)->GetSceneObject()->Name());
        return names;
    }
    float ColorMapIndex() const {
        auto* colors = heroine->GetComponent<NiraOutfitColorChanger>();
        // Reads the changer's first collected material, which is a copy, and not the shared one
        // that the constructor made.
        return colors->OutfitMaterials().front()->GetVector("_ColorMap").x;
    }
};

TEST(NiraWardrobe, ALevelWearsEveryPieceUpToItsOwnAndItsColourSetAndLevelsBeyondUseTheLast) {
    struct Case {
        int level;
        std::vector<std::string> head, back;
        float colorSet;
    };
    // Level 0 wears only the Hat. Level 2 has the Crown in its place and adds the Cape, with set
    // 2. Level 7 is past both lists and wears the same pieces as level 2, but takes the last set,
    // 3.
    for (const Case& c : {Case{0, {"Hat"}, {}, 0}, Case{2, {"Crown"}, {"Cape"}, 2}, Case{7, {"Crown"}, {"Cape"}, 3}}) {
        SCOPED_TRACE(c.level);
        // A new engine for each case, so no object, template or logged error carries over. The
        // outfit is declared after it and so goes first.
        engine::Engine e(engine::test::QuietOptions());
        Outfit outfit;
        outfit.wardrobe->SetChapterLevelWardrobe(c.level);
        e.Step();  // the replaced hat is gone at the frame's end
        EXPECT_EQ(outfit.Props("Head"), c.head);
        EXPECT_EQ(outfit.Props("Back"), c.back);
        EXPECT_EQ(outfit.ColorMapIndex(), c.colorSet);
        // Only the outfit material takes colours; the skin keeps its own.
        EXPECT_EQ(outfit.plain->GetColor("_Color0"), engine::Color(1, 1, 1));
        EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
    }
}

TEST(NiraWardrobe, APieceAtAPointNoOneHasIsDestroyedWithAnErrorAndDoubledPointsKeepTheFirst) {
    engine::Engine e(engine::test::QuietOptions());
    Outfit outfit;
    auto* points = outfit.heroine->GetComponent<CharacterAttachmentsManager>();
    // A second root named "Head", outside the heroine. Adding it as a point and running Setup
    // again gives the one warning, and the lookup still leads to her own child.
    engine::SceneObject* other = engine::SceneObject::Create("Head");
    points->_attachmentPoints.push_back(Point("Head", other->GetTransform()));
    points->Setup();
    // Only the Hat's point is changed, and level 0 wears nothing else, so the single error comes
    // from this piece.
    outfit.wardrobe->AttachmentsPerLevel[0].AttachmentPoint = "Tail";
    outfit.wardrobe->SetChapterLevelWardrobe(0);
    e.Step();
    EXPECT_EQ(engine::SceneObject::Find("Hat"), nullptr);
    EXPECT_EQ(engine::test::LoggedErrors(e), (std::vector<std::string>{"Attachment point not found: Tail"}));
    EXPECT_EQ(engine::test::LoggedWarnings(e).size(), 1u);
    EXPECT_EQ(points->GetPoint("Head")->Root.Get(), outfit.heroine->GetTransform()->Find("Head"));

    // Clean-up destroys the collected material copies.
    auto material = outfit.heroine->GetComponent<NiraOutfitColorChanger>()->OutfitMaterials().front();
    outfit.wardrobe->Cleanup();
    EXPECT_FALSE(material->IsAlive());
}

TEST(NiraWardrobe, TheManagerDressesTheHeroineForTheChapterLevel) {
    engine::Engine e(engine::test::QuietOptions());
    test::ChapterApp app;
    app.Install();
    test::TestChapter chapter;
    // Declared outside the callback so that the outfit made inside it stays available for the
    // checks at the end.
    std::unique_ptr<Outfit> outfit;
    chapter.Build(app, {.level = 2, .dress = [&](NiraWardrobe& wardrobe) {
                            outfit = std::make_unique<Outfit>();
                            // The chapter's heroine borrows the pieces and the attachment points
                            // of the outfit's own heroine. The pieces therefore hang under the
                            // latter, which is where Props looks for them. The colour sets are not
                            // passed on.
                            wardrobe.AttachmentsPerLevel = outfit->wardrobe->AttachmentsPerLevel;
                            wardrobe._attachmentsManager = outfit->wardrobe->_attachmentsManager;
                        }});
    e.Step();
    EXPECT_EQ(outfit->Props("Head"), (std::vector<std::string>{"Crown"}));
    EXPECT_EQ(outfit->Props("Back"), (std::vector<std::string>{"Cape"}));
    // The app goes before the engine here: the engine's teardown must not reach it.
    app.offline.reset();
    // The app is declared after the engine and so is destroyed before it, which would leave this
    // global pointer aimed at a controller that no longer exists.
    backend::BackendServices::SetAppController(nullptr);
}

// --- the bar's icons -------------------------------------------------------------------------------

template <class Icon>
void RegisterIcon(const char* key) {
    // The builder adds just the icon component to the root, so the type of icon found later tells
    // which template was used.
    engine::Engine::Current().GetTemplates().Register(key, [](engine::SceneObject& root) {
        root.AddComponent<Icon>();
    });
}

TEST(NiraSpendableAbilityIconFactory, MakesOneIconOfTheIdsTypeAndNothingForAnUnknownIdOrThePotion) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterIcon<SpendableAbilityIconFireball>("Fireball");
    RegisterIcon<SpendableAbilityIconShield>("Shield");
    RegisterIcon<SpendableAbilityIconLens>("Lens");
    RegisterIcon<SpendableAbilityIconBowArrow>("BowArrow");
    RegisterIcon<SpendableAbilityIconChakra>("Chakra");
    RegisterIcon<SpendableAbilityIconLightningBolt>("LightningBolt");
    RegisterIcon<SpendableAbilityIconIceball>("Iceball");
    auto* factory = engine::SceneObject::Create("Icons")->AddComponent<NiraSpendableAbilityIconFactory>();
    // Pairs a type with the key of its template; the two happen to be the same text here.
    for (const char* key : {"Fireball", "Shield", "Lens", "BowArrow", "Chakra", "LightningBolt", "Iceball"})
        factory->Templates.push_back({key, key});
    engine::SceneObject* bar = engine::SceneObject::Create("Bar");

    for (const char* type : {"Fireball", "Shield", "Lens", "BowArrow", "Chakra", "LightningBolt", "Iceball"}) {
        SCOPED_TRACE(type);
        // Goes from type to id, and the factory has to find its way back from the id to the
        // template.
        engine::SceneObject* icon = factory->GetNewInstance(Abilities::GetSpendableIdFromSpendableType(type),
                                                            bar->GetTransform());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetTransform()->Parent(), bar->GetTransform());
        // Asked for by the base class, which finds the derived icon. The derived type is then
        // checked through its reported ability type.
        auto* ui = icon->GetComponent<location::UISpendableIcon>();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->SpendableAbilityType(), type);
        // Only the bow is held.
        EXPECT_EQ(dynamic_cast<location::SpendableAbilityIconHold*>(ui) != nullptr, std::string(type) == "BowArrow");
    }
    // One child for each of the seven types. Counted before the calls below, which pass no parent.
    EXPECT_EQ(bar->GetTransform()->ChildCount(), 7);
    const std::string fireball = Abilities::GetSpendableIdFromSpendableType("Fireball");
    // Two requests for the same id give two separate objects, not a shared one.
    EXPECT_NE(factory->GetNewInstance(fireball), factory->GetNewInstance(fireball));
    EXPECT_EQ(factory->GetNewInstance("no-such-id"), nullptr);
    // The potion has an id of its own, yet the factory has no icon for it and answers as it does
    // for an unknown id.
    EXPECT_EQ(factory->GetNewInstance(PotionHealthSpendableAbility::PotionHealthSpendableId), nullptr);
}

}  // namespace
}  // namespace chapters
