/*
 * Builds the Bridge chapter object in code: the scrolling level with its lanes, the soldiers, the
 * demons, the gameplay with its abilities, and the canvas. The build runs in dependency order,
 * because later parts are wired with pointers to earlier ones: effects and level first, then the
 * two managers, then the gameplay that refers to both, and the HUD last. Soldiers and demons meet
 * at one shared transform, the tip of the middle soldier lane, which ends the demon lanes and
 * carries the soldiers' detector. Registration puts the shared and demon templates in place before
 * the chapter's own.
 */
#include "chapters/bridge/BridgeTemplates.h"
#include "chapters/core/ChapterTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "chapters/bridge/BridgeDemonManager.h"
#include "chapters/bridge/BridgeGameManager.h"
#include "chapters/bridge/BridgeGameplay.h"
#include "chapters/bridge/BridgeGameplayUI.h"
#include "chapters/bridge/BridgeIntroUI.h"
#include "chapters/bridge/BridgeMonkeySoldierManager.h"
#include "chapters/bridge/BridgeOutroUI.h"
#include "chapters/core/ChapterLooks.h"
#include "chapters/core/Demon.h"
#include "chapters/core/DemonDeathFxFactory.h"
#include "chapters/core/DemonFactory.h"
#include "chapters/core/DemonFactoryPool.h"
#include "chapters/core/DemonSelfDestructFxFactory.h"
#include "chapters/core/DemonSpawnFxFactory.h"
#include "chapters/core/DemonTemplates.h"
#include "chapters/core/FireballDeathFxFactory.h"
#include "chapters/core/FireballFactory.h"
#include "chapters/core/IceballFactory.h"
#include "chapters/core/MonkeySoldierFactory.h"
#include "chapters/core/MonkeySoldierFactoryPool.h"
#include "chapters/core/NiraFactory.h"
#include "chapters/core/NiraHealthBar.h"
#include "chapters/core/PlayerFactory.h"
#include "chapters/core/abilities/FireballSpendableAbility.h"
#include "chapters/core/abilities/IceballSpendableAbility.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/LensSpendableAbility.h"
#include "chapters/core/abilities/PotionHealthSpendableAbility.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/data/Monster.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/game/ChapterObjectParts.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "chapters/scene/HealthPotionUI.h"
#include "core/LevelScroller.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "location/core/CharacterBehavior.h"
#include "location/core/InteractableDetector.h"
#include "location/core/PopupMessageFactory.h"
#include "location/core/TargetFinder.h"
#include "location/ui/LocationCountdownUI.h"

namespace chapters {

namespace {

using BridgeKeys = NiraConstants::FactoryTypes;

// The monsters of the chapter's rosters (its definition's `RostersPerLevel`): one demon template
// each, so a demon names its kind in the accomplishments.
const std::vector<std::string>& BridgeMonsterIds() {
    // Built once, on the first call. The same list drives the template registration, the demon
    // factory's entries and the demon manager's filter, so an id added here reaches all three, and
    // a roster id left out here gets none of them.
    static const std::vector<std::string> ids{"tb-shade", "tb-wisp"};
    return ids;
}

// The chapter core's shared templates, and a demon template for each monster of the rosters.
void RegisterBridgeSharedTemplates() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    RegisterChapterSharedTemplates();
    // The check runs after the shared templates are in, so whatever they already provide counts as
    // present. The soldier's key and the monster ids are tested as one set: a single missing key
    // is enough to register the whole set below.
    bool demonsMissing = !templates.Has(BridgeKeys::Characters::MonkeySoldier);
    for (const std::string& id : BridgeMonsterIds()) demonsMissing = demonsMissing || !templates.Has(id);
    if (demonsMissing) {
        DemonTemplateData data = StandInDemonTemplateData();
        for (const std::string& id : BridgeMonsterIds()) {
            auto monster = std::make_shared<Monster>();
            monster->Id = id;
            // Both monsters point at the same demon template and differ by their Id alone, which
            // is the key they are looked up by later.
            monster->Template = BridgeKeys::Characters::Demon;
            data.monsters.push_back(monster);
        }
        RegisterDemonTemplates(data);
    }
}

// Carries the level's parts from the level builder to the wiring code. It owns nothing: the
// managers copy the lane lists, and those copies still refer to the same point transforms, so
// moving a point is seen by whoever holds its lane.
struct BridgeLevel {
    core::LevelScroller* scroller = nullptr;
    engine::Transform* bridgeRoot = nullptr;
    std::vector<location::LanePositions> soldierLanes;
    std::vector<location::LanePositions> demonLanes;
};

// The level that scrolls towards the player: three soldier lanes side by side (appear, take a
// rock, drop it at the tip) and three demon lanes from far ahead to the middle lane's tip; the
// last demon lane is the tutorial demon's.
BridgeLevel BuildBridgeLevel(engine::Transform* root) {
    BridgeLevel level;
    // The bridge root and the lane points are children of the object that carries the scroller, so
    // they keep their places relative to one another while the level scrolls.
    engine::SceneObject* levelObject = ChapterChild(root, "Level");
    level.scroller = levelObject->AddComponent<core::LevelScroller>();
    level.bridgeRoot = ChapterChild(levelObject->GetTransform(), "BridgeRoot")->GetTransform();
    // The deck under the soldier lanes, from behind their appearing point to far ahead.
    ChapterLooks::AddStandIn(*level.bridgeRoot->GetSceneObject(), *engine::Mesh::CreateCube(),
                             engine::Bounds({0, -0.05f, 12}, {3.6f, 0.1f, 32}), ChapterLooks::Bridge);
    for (int lane = 0; lane < 3; ++lane) {
        // Lanes 0, 1 and 2 stand at x = -1, 0 and 1.
        const float x = -1.0f + static_cast<float>(lane);
        location::LanePositions positions{.Lane = "SoldierLane" + std::to_string(lane), .TargetTransform = {}};
        const char* names[] = {"Appear", "Rock", "Tip"};
        // The order of the points is part of the contract with the soldier manager: the second is
        // where the rock is taken and the last is the tip. Lane 0 thus gets SoldierLane0Appear at
        // z = -2, SoldierLane0Rock at z = 0 and SoldierLane0Tip at z = 3.
        const float zs[] = {-2.0f, 0.0f, 3.0f};
        for (int i = 0; i < 3; ++i)
            positions.TargetTransform.emplace_back(
                ChapterChild(levelObject->GetTransform(), positions.Lane + names[i], {x, 0, zs[i]})->GetTransform());
        level.soldierLanes.push_back(std::move(positions));
    }
    // Must follow the loop above, which creates the tip. The demon lanes refer to this transform
    // itself and not to a copy of its position, so their end moves along when the bridge grows.
    engine::Transform* tip = level.soldierLanes[1].TargetTransform.back().Get();
    // One start per demon lane, in lane order. The first two are mirrored at x = -6 and 6; the
    // third is centred and nearer, at z = 18 instead of 25.
    const engine::Vector3 starts[] = {{-6, 3, 25}, {6, 3, 25}, {0, 3, 18}};
    for (int lane = 0; lane < 3; ++lane) {
        location::LanePositions positions{.Lane = "DemonLane" + std::to_string(lane), .TargetTransform = {}};
        positions.TargetTransform.emplace_back(
            ChapterChild(levelObject->GetTransform(), positions.Lane + "Start", starts[lane])->GetTransform());
        positions.TargetTransform.emplace_back(tip);
        level.demonLanes.push_back(std::move(positions));
    }
    return level;
}

// Adds a factory component to the object and fills its template list. In each pair the first
// string is the type a caller asks the factory for and the second the key of the template that
// serves it; most callers here pass the same constant twice, while the popup factory pairs two
// different ones.
template <class Factory>
Factory* BridgeFactory(engine::SceneObject* on, std::vector<std::pair<std::string, std::string>> entries) {
    auto* factory = on->AddComponent<Factory>();
    for (auto& [type, key] : entries) factory->Templates.push_back({type, key});
    return factory;
}

// The effects and popups both managers share.
struct BridgeEffects {
    // Plain pointers to components that sit together on the one object given to the constructor.
    // Both managers receive the same four, so a change to one of these factories affects soldiers
    // and demons alike.
    DemonSpawnFxFactory* spawn;
    DemonDeathFxFactory* death;
    DemonSelfDestructFxFactory* puff;
    location::PopupMessageFactory* popups;

    explicit BridgeEffects(engine::SceneObject* on)
        : spawn(BridgeFactory<DemonSpawnFxFactory>(on, {{BridgeKeys::Particles::DemonSpawn, BridgeKeys::Particles::DemonSpawn}})),
          death(BridgeFactory<DemonDeathFxFactory>(on, {{BridgeKeys::Particles::DemonDeath, BridgeKeys::Particles::DemonDeath}})),
          puff(BridgeFactory<DemonSelfDestructFxFactory>(
              on, {{BridgeKeys::Particles::DemonSelfDestruct, BridgeKeys::Particles::DemonSelfDestruct}})),
          popups(BridgeFactory<location::PopupMessageFactory>(
              on, {{location::PopupMessageFactory::PopupMessageId, BridgeKeys::UI::PopupMessage}})) {}

    // A template, so it accepts whichever manager type has these four fields, without needing a
    // common base named here.
    template <class Manager>
    void GiveTo(Manager& manager) const {
        manager.spawnFxFactory = spawn;
        manager.deathFxFactory = death;
        manager.selfDestructFxFactory = puff;
        manager.popupMessageFactory = popups;
    }
};

// Fills a fresh, empty chapter object. All the children hang under `root`, directly or further
// down, so they share its place in the scene and its lifetime.
void BuildBridgeChapter(engine::SceneObject& root) {
    engine::Transform* rootT = root.GetTransform();
    auto* manager = root.AddComponent<BridgeGameManager>();
    root.AddComponent<TumbraCollectibleObject>()->_locationGameManager = manager;

    const BridgeEffects effects(ChapterChild(rootT, "Effects"));

    BridgeLevel level = BuildBridgeLevel(rootT);

    // The soldiers, and the volume near the tip in which they become the demons' targets (it
    // moves with the tip; its body makes it hear the soldiers).
    engine::SceneObject* soldiersObject = ChapterChild(rootT, "MonkeySoldiers");
    // The pool needs its factory and the manager needs the pool, hence the order: factory into
    // pool, then pool into manager. The demons below are wired the same way.
    auto* soldierPool = soldiersObject->AddComponent<MonkeySoldierFactoryPool>();
    soldierPool->monkeySoldierFactory = BridgeFactory<MonkeySoldierFactory>(
        soldiersObject, {{BridgeKeys::Characters::MonkeySoldier, BridgeKeys::Characters::MonkeySoldier}});
    auto* soldiers = soldiersObject->AddComponent<BridgeMonkeySoldierManager>();
    soldiers->factoryPool = soldierPool;
    effects.GiveTo(*soldiers);
    soldiers->BridgeRoot = level.bridgeRoot;
    // Copies the lane list, not the points: when the manager moves a tip, the demon lanes and the
    // detector follow through the shared transform.
    soldiers->lanePositions = level.soldierLanes;
    // Equal minimum and maximum heights of 0 leave no spread, so soldiers appear on the deck.
    // Demons, by contrast, get a range of 2.5 to 4 and fly in above it.
    soldiers->spawnOptions = {.MaxPooledCount = 8, .MinSpawnCount = 1, .MaxSpawnCount = 2, .MinSpawnInterval = 2.5f,
                              .MaxSpawnInterval = 5, .MinSpawnHeight = 0, .MaxSpawnHeight = 0, .MinMoveSpeed = 1,
                              .MaxMoveSpeed = 1.75f};
    soldiers->_audioSources = {soldiersObject->AddComponent<engine::AudioSource>()};
    // A child of the middle lane's tip, set ten units back from it, over the stretch the soldiers
    // walk. At the start the tip is at z = 3, which puts the detector at z = -7 in the level.
    engine::SceneObject* detectorObject =
        ChapterChild(level.soldierLanes[1].TargetTransform.back().Get(), "SoldierDetector", {0, 1, -10});
    detectorObject->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    detectorObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* detector = detectorObject->AddComponent<location::InteractableDetector>();
    detector->radius = {6, 4, 20};
    soldiers->interactableDetector = detector;

    // The demons.
    engine::SceneObject* demonsObject = ChapterChild(rootT, "Demons");
    std::vector<std::pair<std::string, std::string>> demonEntries;
    // The monster id serves as both type and template key, matching the templates registered under
    // these ids.
    for (const std::string& id : BridgeMonsterIds()) demonEntries.push_back({id, id});
    auto* demonPool = demonsObject->AddComponent<DemonFactoryPool>();
    demonPool->demonFactory = BridgeFactory<DemonFactory>(demonsObject, demonEntries);
    auto* demons = demonsObject->AddComponent<BridgeDemonManager>();
    demons->factoryPool = demonPool;
    effects.GiveTo(*demons);
    demons->lanePositions = level.demonLanes;
    // Compared with the soldiers, demons come in bigger groups at longer intervals: 1 to 3 every 3
    // to 6, against 1 or 2 every 2.5 to 5.
    demons->spawnOptions = {.MaxPooledCount = 10, .MinSpawnCount = 1, .MaxSpawnCount = 3, .MinSpawnInterval = 3,
                            .MaxSpawnInterval = 6, .MinSpawnHeight = 2.5f, .MaxSpawnHeight = 4, .MinMoveSpeed = 0.9f,
                            .MaxMoveSpeed = 1.75f};
    demons->_audioSources = {demonsObject->AddComponent<engine::AudioSource>()};
    // The filter starts with the same ids the factory has entries for, so it names no type the
    // factory lacks.
    demons->SetFactoryFilter(BridgeMonsterIds());

    // The gameplay: its body takes the heroine's proximity volume, so demons near her are heard.
    engine::SceneObject* playObject = ChapterChild(rootT, "Gameplay");
    playObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* play = playObject->AddComponent<BridgeGameplay>();
    play->niraFactory = BridgeFactory<NiraFactory>(playObject, {{BridgeKeys::Characters::Nira, BridgeKeys::Characters::Nira}});
    play->playerFactory = BridgeFactory<PlayerFactory>(playObject, {{BridgeKeys::Characters::Player, BridgeKeys::Characters::Player}});
    // Both managers and the scroller have to exist by now; the gameplay keeps pointers to these
    // very components.
    play->demonManager = demons;
    play->monkeySoldierManager = soldiers;
    play->levelScroller = level.scroller;
    play->_audioSource = playObject->AddComponent<engine::AudioSource>();
    engine::SceneObject* fire = ChapterChild(rootT, "Fireball");
    auto* fireball = fire->AddComponent<FireballSpendableAbility>();
    fireball->fireballFactory = BridgeFactory<FireballFactory>(fire, {{BridgeKeys::Spendables::Fireball, BridgeKeys::Spendables::Fireball}});
    fireball->fireballDeathFxFactory = BridgeFactory<FireballDeathFxFactory>(
        fire, {{BridgeKeys::Particles::FireballDeath, BridgeKeys::Particles::FireballDeath}});
    // The player's shots lock on a demon within their aim cone, as a thumb on a screen aims.
    fireball->TargetFinder = fire->AddComponent<location::TargetFinder>();
    play->fireballSpendableAbility = fireball;
    engine::SceneObject* ice = ChapterChild(rootT, "Iceball");
    auto* iceball = ice->AddComponent<IceballSpendableAbility>();
    iceball->iceballFactory = BridgeFactory<IceballFactory>(ice, {{BridgeKeys::Spendables::Iceball, BridgeKeys::Spendables::Iceball}});
    iceball->TargetFinder = ice->AddComponent<location::TargetFinder>();
    play->weapon_Iceball = iceball;
    // The Lens shows the demons that hide from the eye.
    if (engine::SceneObject* lensObject = engine::Engine::Current().GetTemplates().Instantiate(BridgeKeys::Spendables::Lens, rootT)) {
        auto* lens = lensObject->AddComponent<LensSpendableAbility>();
        lens->FXController = lensObject->GetComponent<LensFXController>();
        play->tool_Lens = lens;
    }
    // Handled as the Lens is: without an instantiated object the shield ability stays unset and
    // the build goes on.
    if (engine::SceneObject* shieldFx = engine::Engine::Current().GetTemplates().Instantiate(BridgeKeys::Spendables::Shield, rootT)) {
        auto* shield = shieldFx->AddComponent<ShieldSpendableAbility>();
        // The soldiers' shield bursts over the whole bridge: it clears the sky of the demons.
        shield->ExplosionRadius = 40;
        shield->FXController = shieldFx->GetComponent<ShieldFXController>();
        play->shieldSpendableAbility = shield;
    }
    play->potion_Health = ChapterChild(rootT, "PotionHealth")->AddComponent<PotionHealthSpendableAbility>();
    manager->gameplay = play;

    // The chapter's own canvas: the HUD (bar, health, rocks), the potion offer, intro, countdown and
    // outro.
    engine::SceneObject* canvas = ChapterChild(rootT, "BridgeCanvas");
    core::PanelLayout::MakeCanvas(*canvas, 1);
    auto* hud = ChapterPanel<BridgeGameplayUI>(canvas->GetTransform(), "BridgeHUD");
    // The bar and the potion offer are laid out on the chapter HUDs' larger screen.
    engine::Transform* barFrame = MakeChapterHud(hud->GetTransform(), "BarFrame")->GetTransform();
    using Abilities = NiraConstants::SpendableAbilities;
    // The bar is given its abilities in this order, the two offensive ones first.
    MakeChapterBar(*hud, barFrame,
                   {Abilities::Offensive::Fireball, Abilities::Offensive::Iceball, Abilities::Defensive::Shield,
                    Abilities::Tool::Lens});
    engine::SceneObject* health = core::PanelLayout::Box(hud->GetTransform(), "HealthBar", {0, 560}, {400, 40});
    auto* bar = health->AddComponent<NiraHealthBar>();
    // The fill has the same 400 by 40 size as its frame, so it covers the whole bar until a health
    // value changes it.
    bar->_fill = core::PanelLayout::Box(health->GetTransform(), "Fill", {0, 0}, {400, 40})->GetComponent<engine::RectTransform>();
    bar->_text = core::PanelLayout::Label(health->GetTransform(), "Text", "", "", 28, {0, 0}, {400, 40});
    hud->_healthSliderControl = bar;
    hud->_textVictoryObjective = core::PanelLayout::Label(hud->GetTransform(), "Objective", "", "", 28, {0, 500}, {400, 40});
    hud->_healthPotionUI = HealthPotionUI::Create(barFrame);
    play->gameplayUI = hud;
    // The three panels are siblings of the HUD under the canvas, not its children, so hiding the
    // HUD does not hide them.
    manager->uiIntro = ChapterPanel<BridgeIntroUI>(canvas->GetTransform(), "BridgeIntro");
    manager->uiCountdown = ChapterPanel<location::LocationCountdownUI>(canvas->GetTransform(), "BridgeCountdown");
    manager->uiOutro = ChapterPanel<BridgeOutroUI>(canvas->GetTransform(), "BridgeOutro");
}

}  // namespace

void RegisterBridgeTemplates() {
    RegisterBridgeSharedTemplates();
    // Hands over the build function, not a finished object. Unlike the demon templates, this
    // registration is not guarded by a `Has` check, so a repeated call registers the same builder
    // again.
    engine::Engine::Current().GetTemplates().Register(BridgeChapterTemplate, BuildBridgeChapter);
}

}  // namespace chapters
