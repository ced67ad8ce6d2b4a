#include "chapters/core/ChapterTemplates.h"
#include "chapters/goldencircle/LaneChapterObject.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "backend/web/BackendServices.h"
#include "chapters/core/DemonDeathFxFactory.h"
#include "chapters/core/DemonFactory.h"
#include "chapters/core/DemonFactoryPool.h"
#include "chapters/core/DemonSpawnFxFactory.h"
#include "chapters/core/DemonTemplates.h"
#include "chapters/core/FireballDeathFxFactory.h"
#include "chapters/core/FireballFactory.h"
#include "chapters/core/NiraFactory.h"
#include "chapters/core/NiraHealthBar.h"
#include "chapters/core/PlayerFactory.h"
#include "chapters/core/abilities/FireballSpendableAbility.h"
#include "chapters/core/abilities/PotionHealthSpendableAbility.h"
#include "chapters/data/Monster.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/game/ChapterAbilityParts.h"
#include "chapters/game/ChapterObjectParts.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "chapters/goldencircle/GoldenCircleDemonManager.h"
#include "chapters/goldencircle/GoldenCircleGameManager.h"
#include "chapters/goldencircle/GoldenCircleGameplay.h"
#include "chapters/goldencircle/GoldenCircleGameplayUI.h"
#include "chapters/core/NiraLocationGameIntroUI.h"
#include "chapters/core/NiraLocationGameOutroUI.h"
#include "chapters/scene/HealthPotionUI.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "location/core/PopupMessageFactory.h"
#include "location/core/TargetFinder.h"
#include "location/core/UISpendableSelector.h"
#include "location/ui/LocationCountdownUI.h"
#include "location/ui/MaterialAnimator.h"

namespace chapters {

namespace {

using Keys = NiraConstants::FactoryTypes;

// The chapter's rosters name the monster kinds its demon factory makes; a kind without a template
// yet gets the chapter core's demon. Only the id of a kind is known here: its name and picture
// stay with its record.
std::vector<std::string> RosterMonsterIds(const std::string& chapterId) {
    std::vector<std::string> ids;
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* appData = app ? app->GetAppDataManager() : nullptr;
    session::IGameDataManager* game = appData ? appData->GetGameDataManager() : nullptr;
    auto chapter = game ? std::dynamic_pointer_cast<TumbraDataCollectible>(game->GetCollectible(chapterId)) : nullptr;
    if (!chapter) return ids;
    for (const auto& roster : chapter->RostersPerLevel)
        for (const std::string& id : roster)
            if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

void EnsureDemonTemplates(const std::vector<std::string>& ids) {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    DemonTemplateData data = StandInDemonTemplateData();
    for (const std::string& id : ids) {
        if (templates.Has(id)) continue;
        auto monster = std::make_shared<Monster>();
        monster->Id = id;
        monster->Template = Keys::Characters::Demon;
        data.monsters.push_back(std::move(monster));
    }
    if (!data.monsters.empty() || !templates.Has(Keys::Characters::Demon)) RegisterDemonTemplates(data);
}

// A bar of the HUD: a frame with a fill that grows from its left edge, and its label.
engine::RectTransform* BarFill(engine::SceneObject* frame, engine::Color color) {
    engine::SceneObject* fill = core::PanelLayout::Box(frame->GetTransform(), "Fill", {0, 0}, {800, 60});
    engine::RectTransform* fillRect = core::PanelLayout::RectOf(fill);
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({0, 1});
    fillRect->SetPivot({0, 0.5f});
    core::PanelLayout::AddImage(fill, color, false);
    return fillRect;
}

engine::Text* BarLabel(engine::SceneObject* frame) {
    return core::PanelLayout::Label(frame->GetTransform(), "Text", "", "", 40, {0, 0}, {800, 60});
}

void BuildHealthBar(engine::Transform* hud, GoldenCircleGameplayUI& ui) {
    engine::SceneObject* frame = core::PanelLayout::Box(hud, "HealthBar", {0, 1150}, {800, 60});
    core::PanelLayout::AddImage(frame, {0, 0, 0, 0.5f}, false);
    auto* bar = frame->AddComponent<NiraHealthBar>();
    bar->_fill = BarFill(frame, {0.85f, 0.15f, 0.15f, 1});
    bar->_text = BarLabel(frame);
    ui._healthSliderControl = bar;
}

void BuildObjective(engine::Transform* hud, GoldenCircleGameplayUI& ui) {
    engine::SceneObject* frame = core::PanelLayout::Box(hud, "Objective", {0, 1060}, {800, 60});
    ui._fillVictoryObjective = BarFill(frame, {1, 0.8f, 0.2f, 1});
    ui._textVictoryObjective = BarLabel(frame);
}

}  // namespace

LaneChapterObjects MakeLaneChapterObjects(engine::SceneObject& root) {
    LaneChapterObjects objects;
    objects.root = &root;
    objects.gameplay = ChapterChild(root.GetTransform(), "Gameplay");
    objects.demons = ChapterChild(root.GetTransform(), "Demons");
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("ChapterCanvas");
    canvas->GetTransform()->SetParent(root.GetTransform(), false);
    // Under the scene's canvas: the scene's panels over a play (the spendables panel, the
    // post-game screens, the offers) take the taps before the HUD.
    core::PanelLayout::MakeCanvas(*canvas, -1);
    objects.hud = MakeChapterHud(canvas->GetTransform(), "HUD");
    objects.intro = ChapterPanel(canvas->GetTransform(), "Intro");
    objects.outro = ChapterPanel(canvas->GetTransform(), "Outro");
    return objects;
}

void AssembleLaneChapter(const LaneChapterObjects& objects, const LaneChapterParts& parts, const std::string& chapterId) {
    RegisterChapterSharedTemplates();

    auto* chapterObject = objects.root->AddComponent<TumbraCollectibleObject>();
    chapterObject->_locationGameManager = parts.manager;

    // The gameplay: the heroine's and the player's factories, the player's fireball, iceball,
    // shield and potion.
    engine::SceneObject* play = objects.gameplay;
    auto* nira = play->AddComponent<NiraFactory>();
    nira->Templates = {{Keys::Characters::Nira, Keys::Characters::Nira}};
    auto* player = play->AddComponent<PlayerFactory>();
    player->Templates = {{Keys::Characters::Player, Keys::Characters::Player}};
    engine::SceneObject* fire = ChapterChild(play->GetTransform(), "Fireball");
    auto* fireballs = fire->AddComponent<FireballFactory>();
    fireballs->Templates = {{Keys::Spendables::Fireball, Keys::Spendables::Fireball}};
    auto* fireballEnds = fire->AddComponent<FireballDeathFxFactory>();
    fireballEnds->Templates = {{Keys::Particles::FireballDeath, Keys::Particles::FireballDeath}};
    auto* fireball = fire->AddComponent<FireballSpendableAbility>();
    fireball->fireballFactory = fireballs;
    fireball->fireballDeathFxFactory = fireballEnds;
    // The player's shots lock on a demon within their aim cone, as a thumb on a screen aims.
    fireball->TargetFinder = fire->AddComponent<location::TargetFinder>();
    auto* potion = ChapterChild(play->GetTransform(), "PotionHealth")->AddComponent<PotionHealthSpendableAbility>();
    AddChapterAbilities(*parts.gameplay, play->GetTransform(), {ChapterAbility::Iceball, ChapterAbility::Shield});

    GoldenCircleGameplay* gameplay = parts.gameplay;
    gameplay->niraFactory = nira;
    gameplay->playerFactory = player;
    gameplay->fireballSpendableAbility = fireball;
    gameplay->potion_Health = potion;
    gameplay->demonManager = parts.demons;
    gameplay->gameplayUI = parts.hud;

    // The demons: three lanes that come at the camera from the far side, then part towards the
    // heroine. Until they part they stay far enough ahead that a shot from the camera's height
    // still locks on a demon on the ground. The side lanes run a little beside the line of sight:
    // the heroine walks to its middle, and a figure there would hide every lane on it.
    engine::SceneObject* demonsObject = objects.demons;
    EnsureDemonTemplates(RosterMonsterIds(chapterId));
    auto* demonFactory = demonsObject->AddComponent<DemonFactory>();
    for (const std::string& id : RosterMonsterIds(chapterId)) demonFactory->Templates.push_back({id, id});
    demonFactory->Templates.push_back({Keys::Characters::Demon, Keys::Characters::Demon});
    auto* pool = demonsObject->AddComponent<DemonFactoryPool>();
    pool->demonFactory = demonFactory;
    auto* spawns = demonsObject->AddComponent<DemonSpawnFxFactory>();
    spawns->Templates = {{Keys::Particles::DemonSpawn, Keys::Particles::DemonSpawn}};
    auto* deaths = demonsObject->AddComponent<DemonDeathFxFactory>();
    deaths->Templates = {{Keys::Particles::DemonDeath, Keys::Particles::DemonDeath}};
    auto* popups = demonsObject->AddComponent<location::PopupMessageFactory>();
    popups->Templates = {{location::PopupMessageFactory::PopupMessageId, Keys::UI::PopupMessage}};
    GoldenCircleDemonManager* demons = parts.demons;
    demons->factoryPool = pool;
    demons->spawnFxFactory = spawns;
    demons->deathFxFactory = deaths;
    demons->popupMessageFactory = popups;
    // Flying demons keep low enough that a shot from the camera's height still meets them.
    demons->spawnOptions.MinSpawnHeight = 0.25f;
    demons->spawnOptions.MaxSpawnHeight = 0.5f;
    // Two or three demons every 1.5 to 3 s: more than the heroine can strike down alone.
    demons->spawnOptions.MinSpawnCount = 2;
    demons->spawnOptions.MaxSpawnCount = 4;
    demons->spawnOptions.MinSpawnInterval = 1.5f;
    demons->spawnOptions.MaxSpawnInterval = 3.0f;
    engine::Transform* lanes = ChapterChild(demonsObject->GetTransform(), "Lanes")->GetTransform();
    for (int side = -1; side <= 1; ++side) {
        location::LanePositions lane;
        lane.Lane = "Lane" + std::to_string(side + 2);
        engine::Transform* from = ChapterChild(lanes, lane.Lane + "Start", {1.2f * side, 0, 12})->GetTransform();
        engine::Transform* ahead = ChapterChild(lanes, lane.Lane + "Ahead", {0.9f * side, 0, 7})->GetTransform();
        engine::Transform* apart = ChapterChild(lanes, lane.Lane + "Apart", {3.0f * side, 0, 3})->GetTransform();
        lane.TargetTransform = {from, ahead, apart};
        demons->lanePositions.push_back(std::move(lane));
    }

    // The HUD: the bar, the health and objective bars, the potion offer.
    GoldenCircleGameplayUI* hud = parts.hud;
    engine::Transform* hudTransform = objects.hud->GetTransform();
    using Types = Keys::Spendables;
    MakeChapterBar(*hud, hudTransform,
                   {Types::Fireball, Types::Shield, Types::Lens, Types::BowArrow, Types::Chakra, Types::LightningBolt,
                    Types::Iceball});
    BuildHealthBar(hudTransform, *hud);
    BuildObjective(hudTransform, *hud);
    hud->_healthPotionUI = HealthPotionUI::Create(hudTransform);

    // The panels and the countdown.
    engine::Transform* canvas = objects.intro->GetTransform()->Parent();
    auto* countdown = ChapterPanel(canvas, "Countdown")->AddComponent<location::LocationCountdownUI>();
    GoldenCircleGameManager* manager = parts.manager;
    manager->gameplay = gameplay;
    manager->uiIntro = parts.intro;
    manager->uiOutro = parts.outro;
    manager->uiCountdown = countdown;
}

}  // namespace chapters
