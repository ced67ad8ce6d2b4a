/*
 * Builds the Training chapter and its drifting rock as object trees in code. Registration only
 * stores the two builders under their keys. Instantiating the chapter key runs the chapter
 * builder, which puts the components on the root, makes the ground, the abilities and the canvas
 * below it, and links them through the components' fields. The rock's builder runs later, when the
 * target factory instantiates its key during the play.
 */
#include "chapters/training/TrainingTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/ChapterLooks.h"
#include "chapters/core/ChapterTemplates.h"
#include "chapters/core/FireballDeathFxFactory.h"
#include "chapters/core/FireballFactory.h"
#include "chapters/core/Nira.h"
#include "chapters/core/NiraBowFactory.h"
#include "chapters/core/PlayerFactory.h"
#include "chapters/core/SpendableAbilityIcons.h"
#include "chapters/core/abilities/AbilityTemplates.h"
#include "chapters/core/abilities/FireballSpendableAbility.h"
#include "chapters/core/abilities/PotionHealthSpendableAbility.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/game/ChapterAbilityParts.h"
#include "chapters/game/ChapterObjectParts.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "chapters/scene/HealthPotionUI.h"
#include "chapters/training/EarnedTokensFX.h"
#include "chapters/training/MovingTarget.h"
#include "chapters/training/TrainingFX.h"
#include "chapters/training/TrainingGameManager.h"
#include "chapters/training/TrainingGameplay.h"
#include "chapters/training/TrainingGameplayUI.h"
#include "chapters/training/TrainingIntroUI.h"
#include "chapters/training/TrainingOutroUI.h"
#include "chapters/training/TrainingTargetFactory.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StandInLook.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "location/core/UISpendableIcon.h"
#include "location/core/UISpendableSelector.h"
#include "location/ui/LocationCountdownUI.h"

namespace chapters {

namespace {

using Keys = NiraConstants::FactoryTypes;
// Used both to register the rock and in the factory's list. If the two differed, the factory would
// ask for a key under which no rock is registered.
constexpr const char* kTargetTemplate = "TrainingTarget";

// A rock of the breakable prop that drifts, with its token icon hidden above it.
void BuildTarget(engine::SceneObject& root) {
    // The prop's controller sits on the root itself, where the target factory looks for it after
    // instantiating the template.
    BreakableFXController* prop = BuildBreakableProp(root);
    // The look is replaced only when the main renderer is a mesh renderer; with another kind, or
    // none, the prop keeps what it came with.
    if (auto* look = dynamic_cast<engine::MeshRenderer*>(prop->renderer_Main.Get()))
        ChapterLooks::FitToBounds(*look, *engine::Mesh::CreateCube(), ChapterLooks::Target);
    // The player's shots lock on what carries this tag.
    root.SetTag("Target");
    auto* target = root.AddComponent<MovingTarget>();
    target->_breakableFX = prop;
    target->MaximumDrift = {0.15f, 0.1f, 0.1f};
    target->MaximumPitchYawRoll = {15, 15, 15};
    // Each pair is a lower and an upper bound, even about zero, so that the rock strays as far to
    // one side of its place as to the other. The fourth level takes two such pairs.
    target->Level2Range = {-0.4f, 0.4f};
    target->Level3Range = {-0.6f, 0.6f};
    target->Level4Ranges = {-0.6f, 0.6f, -0.4f, 0.4f};
    engine::SceneObject* token = ChapterChild(root.GetTransform(), "EarnedTokens", {0, 1.2f, 0});
    auto* tokens = token->AddComponent<EarnedTokensFX>();
    tokens->_renderer = engine::GiveStandInLook(
        *token,
        engine::FitMeshToBounds(*engine::Mesh::CreateSphere(), engine::Bounds({}, {0.25f, 0.25f, 0.25f})),
        ChapterLooks::Token);
    // The link is needed because the icon is a child of its own: the target reaches it through
    // this field.
    target->_tokenFX = tokens;
    // Switched off last, when it is fully built. Showing the effect is what switches it on again.
    token->SetActive(false);
}

// Makes the widgets as children of the HUD's own transform and stores in the hud those that change
// during the play. The boxes that only hold others are not stored.
void BuildHud(engine::SceneObject* hudObject, TrainingGameplayUI& hud) {
    engine::Transform* panel = hudObject->GetTransform();
    using Types = Keys::Spendables;
    // These six types match the abilities the chapter builder makes: the fireball by hand, the
    // other five through AddChapterAbilities. A type added in only one place would give a button
    // without an ability, or an ability without a button.
    MakeChapterBar(hud, panel, {Types::Fireball, Types::Shield, Types::BowArrow, Types::Chakra, Types::LightningBolt, Types::Iceball});

    engine::SceneObject* objective = core::PanelLayout::Box(panel, "Objective", {0, 1060}, {800, 60});
    engine::SceneObject* fill = core::PanelLayout::Box(objective->GetTransform(), "Fill", {0, 0}, {800, 60});
    engine::RectTransform* fillRect = core::PanelLayout::RectOf(fill);
    // Both anchors lie on the parent's left edge, so the width does not follow the parent's. With
    // the pivot on the left as well, a change of width moves only the right end: at 400 of the 800
    // units, the fill covers the left half.
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({0, 1});
    fillRect->SetPivot({0, 0.5f});
    core::PanelLayout::AddImage(fill, {1, 0.8f, 0.2f, 1}, false);
    hud._fillVictoryObjective = fillRect;
    hud._textVictoryObjective =
        core::PanelLayout::Label(objective->GetTransform(), "Text", "", "", 40, {0, 0}, {800, 60});
    engine::SceneObject* progress = core::PanelLayout::Box(panel, "TutorialProgress", {0, 980}, {800, 60});
    hud._tutorialProgressIndicator = progress;
    // Hidden from the start; the hud holds the object itself, so it can switch the whole box on.
    progress->SetActive(false);
    hud._healthPotionUI = HealthPotionUI::Create(panel);
}

// Runs at each instantiation of the chapter's key. The components go on first and many of the
// objects they point to are made afterwards, so their links are complete only when this returns.
// Nothing in them may rely on a link at the moment the component is added.
void BuildTrainingChapter(engine::SceneObject& root) {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // Has to come before the heroine is instantiated below, as she is made from a template key
    // while this builder is still running.
    RegisterChapterSharedTemplates();

    auto* manager = root.AddComponent<TrainingGameManager>();
    auto* gameplay = root.AddComponent<TrainingGameplay>();
    root.AddComponent<TrainingFX>();
    // The chapter is set up and started from outside through this component, which passes on to
    // the manager it is given here.
    root.AddComponent<TumbraCollectibleObject>()->_locationGameManager = manager;
    manager->gameplay = gameplay;

    // The training ground: the heroine faces the player from her start and fires from a spot to
    // the side; three rocks wait in front of the player.
    engine::Transform* ground = ChapterChild(root.GetTransform(), "TrainingGround")->GetTransform();
    engine::SceneObject* start = ChapterChild(ground, "NiraStarting", {0, 0, 3});
    // The half turn about the y axis points her forward direction from +z to -z, back to where the
    // player stands.
    start->GetTransform()->SetLocalRotation(engine::Quaternion::Euler({0, 180, 0}));
    gameplay->markerNiraStarting = start->GetTransform();
    gameplay->markerNiraFiring = ChapterChild(ground, "NiraFiring", {-1.2f, 0, 2.5f})->GetTransform();
    // If the template makes nothing, the gameplay's heroine stays unset and the rest of the
    // chapter is still built.
    if (engine::SceneObject* heroine = templates.Instantiate(Keys::Characters::Nira, ground))
        gameplay->ParentedNira = heroine->GetComponent<Nira>();
    engine::SceneObject* arrow = ChapterChild(ground, "NiraArrowProp");
    ChapterLooks::FitToBounds(*arrow->AddComponent<engine::MeshRenderer>(), *engine::Mesh::CreateCylinder(),
                              ChapterLooks::Arrow);
    gameplay->NiraArrowProp = arrow;
    // The heroine's intro arrow bursts the first rock only (its burst reaches 1.5 units); the
    // middle one stands in the line of the player's straight shots. The rocks float at the
    // height those shots leave at: the play sets the ground 1.5 below the camera, and a shot
    // starts 0.15 under it.
    constexpr float kRockHeight = 1.35f;
    // The height is 1.5 - 0.15 = 1.35 above the ground. Neighbouring rocks rest 2.4 apart, more
    // than the 1.5 the burst reaches, so a burst at the first start position leaves the middle one
    // alone. Moving the starts closer together or changing the shot's height means working these
    // numbers out again.
    const engine::Vector3 starts[] = {{-2.4f, kRockHeight, 5}, {0, kRockHeight, 5}, {2.4f, kRockHeight, 5}};
    // The gameplay gets transforms, not fixed points: as children of the ground they move along
    // when the chapter object is placed after it is made. The order counts too, since index 0 is
    // the left rock at x = -2.4.
    for (int i = 0; i < 3; ++i)
        gameplay->TargetStartPositions.emplace_back(
            ChapterChild(ground, "TargetStart" + std::to_string(i), starts[i])->GetTransform());

    auto* targets = root.AddComponent<TrainingTargetFactory>();
    // With a single entry the factory's random pick can only land on this one. The second string
    // is the key that gets instantiated.
    targets->Templates = {{kTargetTemplate, kTargetTemplate}};
    gameplay->TargetsFactory = targets;
    auto* bows = root.AddComponent<chapters::NiraBowFactory>();
    bows->Templates = {{Keys::Spendables::BowArrow, Keys::Spendables::BowArrow}};
    gameplay->NiraBowFactory = bows;
    auto* players = root.AddComponent<PlayerFactory>();
    players->Templates = {{Keys::Characters::Player, Keys::Characters::Player}};
    gameplay->playerFactory = players;

    // The player's abilities (cost-free here): the fireball, the shield, the iceball, the bow, the
    // chakra and the lightning bolt, and the potion hook.
    engine::Transform* abilities = ChapterChild(root.GetTransform(), "Abilities")->GetTransform();
    // The fireball is put together by hand because it needs two factories of its own, one for the
    // shot and one for the effect at its end. Both share the ability's object and so live as long
    // as it does.
    engine::SceneObject* fire = ChapterChild(abilities, "Fireball");
    auto* fireballs = fire->AddComponent<FireballFactory>();
    fireballs->Templates = {{Keys::Spendables::Fireball, Keys::Spendables::Fireball}};
    auto* fireballEnds = fire->AddComponent<FireballDeathFxFactory>();
    fireballEnds->Templates = {{Keys::Particles::FireballDeath, Keys::Particles::FireballDeath}};
    auto* fireball = fire->AddComponent<FireballSpendableAbility>();
    fireball->fireballFactory = fireballs;
    fireball->fireballDeathFxFactory = fireballEnds;
    gameplay->fireballSpendableAbility = fireball;
    AddChapterAbilities(*gameplay, abilities,
                        {ChapterAbility::Shield, ChapterAbility::Iceball, ChapterAbility::BowArrow, ChapterAbility::Chakra,
                         ChapterAbility::LightningBolt});
    // The potion is not among the bar's types; its widget is the separate one made at the end of
    // the HUD.
    gameplay->potion_Health = ChapterChild(abilities, "PotionHealth")->AddComponent<PotionHealthSpendableAbility>();

    // The screens, on a canvas above the scene's.
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("TrainingCanvas");
    canvas->GetTransform()->SetParent(root.GetTransform(), false);
    core::PanelLayout::MakeCanvas(*canvas, 1);
    engine::SceneObject* hudObject = MakeChapterHud(canvas->GetTransform(), "HUD");
    auto* hud = hudObject->AddComponent<TrainingGameplayUI>();
    BuildHud(hudObject, *hud);
    gameplay->gameplayUI = hud;
    // The HUD belongs to the gameplay, while the panels shown around the play go to the manager.
    manager->uiIntro = ChapterPanel(canvas->GetTransform(), "Intro")->AddComponent<TrainingIntroUI>();
    manager->uiOutro = ChapterPanel(canvas->GetTransform(), "Outro")->AddComponent<TrainingOutroUI>();
    manager->uiCountdown = ChapterPanel(canvas->GetTransform(), "Countdown")->AddComponent<location::LocationCountdownUI>();
}

}  // namespace

// The registry belongs to the current engine, so this must run after that engine exists, again for
// each new engine, and before either key is instantiated.
void RegisterTrainingTemplates() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    templates.Register(kTargetTemplate, BuildTarget);
    templates.Register(TrainingChapterTemplate, BuildTrainingChapter);
}

}  // namespace chapters
