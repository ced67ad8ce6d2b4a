/*
 * Runs the play itself: it sets up the player and the abilities, walks through the start
 * tutorials, executes the abilities chosen on the bar and decides between win, loss and a rescue
 * by potion. Waiting steps are routines, which Cleanup stops. An ability passes from the bar to
 * its Execute method, is counted, and is reported once a delay is over or the ability is ready
 * again. The counting flag is off from the spawning of the tutorial monster until shortly after
 * its death, so uses in between cost nothing. The pending flag keeps a single potion offer open at
 * a time.
 */
#include "chapters/core/NiraLocationGameplay.h"

#include <algorithm>
#include <type_traits>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/TumbraLevelUpTutorialDef.h"
#include "backend/web/BackendServices.h"
#include "chapters/core/DemonManager.h"
#include "chapters/core/INiraLocationGameUIs.h"
#include "chapters/core/Nira.h"
#include "chapters/core/Player.h"
#include "chapters/core/PlayerFactory.h"
#include "chapters/core/SpendableAbilityIcons.h"
#include "chapters/core/abilities/BowFXController.h"
#include "chapters/core/abilities/BowSpendableAbility.h"
#include "chapters/core/abilities/ChakraFXController.h"
#include "chapters/core/abilities/ChakraSpendableAbility.h"
#include "chapters/core/abilities/FireballSpendableAbility.h"
#include "chapters/core/abilities/IceballSpendableAbility.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/LensSpendableAbility.h"
#include "chapters/core/abilities/LightningBoltSpendableAbility.h"
#include "chapters/core/abilities/PotionHealthSpendableAbility.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/data/ILocationGameData.h"
#include "chapters/data/Monster.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/scene/TumbraSceneUI.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "location/core/ILocationGameplayUI.h"
#include "location/core/IMonster.h"
#include "location/core/LocationGameplayUI.h"
#include "location/core/LocationServices.h"
#include "location/ui/ISetup.h"
#include "location/ui/SpendablesTutorialPanel.h"
#include "session/data/DataSpendable.h"
#include "session/scene/IGameSceneController.h"

namespace chapters {

namespace {
using Abilities = NiraConstants::SpendableAbilities;

core::IAppDataManager* GameplayAppData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetAppDataManager() : nullptr;
}

engine::Prefs& GameplayPrefs() { return engine::Engine::Current().GetPrefs(); }

// Null without a camera; the set-up methods pass that null on as the new parent.
engine::Transform* CameraTransform(const engine::Ref<engine::Camera>& camera) {
    return camera ? camera->GetTransform() : nullptr;
}
}  // namespace

void NiraLocationGameplay::SetNira(Nira* nira) { _nira = nira; }

INiraLocationGameplayUI* NiraLocationGameplay::NiraGameplayUI() const {
    return dynamic_cast<INiraLocationGameplayUI*>(gameplayUI.Get());
}

// Only stores the two. The tutorial is shown by ShowNewLevelTutorialOrMoveOn, and the callback
// waits until the tutorial monster has been killed and the delay after it has passed.
void NiraLocationGameplay::SetupTutorial(std::shared_ptr<backend::TumbraLevelUpTutorialDef> tutorial,
                                         Callback onCompleted) {
    _newLevelTutorialToShow = std::move(tutorial);
    _onTutorialCompleted = std::move(onCompleted);
}

// The class name is part of the key, so each gameplay class remembers its own showing.
std::string NiraLocationGameplay::SpendablesTutorial_PreferencesKey() const {
    return TypeName() + "_SpendablesTutorial_Shown";
}

// Looked up at each call from the current scene, and null when there is no scene or its UI is of
// another type; callers have to allow for that.
location::SpendablesTutorialPanel* NiraLocationGameplay::SpendablesTutorialPanel() const {
    session::IGameSceneController* scene = location::CurrentGameSceneController();
    auto* ui = scene ? dynamic_cast<TumbraSceneUI*>(scene->GetGameSceneUI()) : nullptr;
    return ui ? ui->SpendablesTutorialPanelUI() : nullptr;
}

// --- set-up and clean-up ---------------------------------------------------------------------------

void NiraLocationGameplay::Setup() {
    // Set before any ability set-up, which hangs the effects under this camera.
    arCamera = engine::Camera::Main();
    core::IAppDataManager* appData = GameplayAppData();
    _userDataManager = appData ? appData->GetUserGameDataManager() : nullptr;
    // The flags and counts of an earlier play are reset here, so the object can be set up again.
    _countingUses = true;
    _potionPending = false;
    _spendablesTutorialShowing = false;
    _spendablesUsed.clear();
    if (session::IGameDataManager* game = GameDataManager())
        for (const auto& spendable : game->Spendables())
            if (spendable) _spendablesUsed[spendable->Id] = 0;
    // Paired with the removal in Cleanup; a handler left on the panel would let a later hide call
    // into this play.
    if (location::SpendablesTutorialPanel* panel = SpendablesTutorialPanel())
        panel->AddOnHideTween(engine::Bind(this, &NiraLocationGameplay::DoHideSpendablesTutorialPanel));
    LocationGameplay::Setup();
}

void NiraLocationGameplay::Cleanup() {
    // Reports and start steps of this play end with it.
    StopAllRoutines();
    // Runs after the routines have stopped, so no waiting report touches an avatar or ability that
    // is being taken down.
    CleanupAvatarInGame();
    if (location::SpendablesTutorialPanel* panel = SpendablesTutorialPanel())
        panel->RemoveOnHideTween(engine::Bind(this, &NiraLocationGameplay::DoHideSpendablesTutorialPanel));
    LocationGameplay::Cleanup();
}

void NiraLocationGameplay::WhenDestroyed() {
    // The player hangs under the camera, outside this object: it goes with the gameplay.
    if (player) engine::Destroy(player->GetSceneObject());
    LocationGameplay::WhenDestroyed();
}

void NiraLocationGameplay::SetupPlayer() {
    if (!playerFactory) return;
    // The camera's transform is handed to the factory as the place for the player, so the player
    // follows the view. That also puts it outside this object, which is why WhenDestroyed removes
    // it by hand.
    player = playerFactory->GetNewInstance(CameraTransform(engine::Ref<engine::Camera>(engine::Camera::Main())));
}

void NiraLocationGameplay::SetupNira() {
    Nira* heroine = _nira.Get();
    if (!heroine) return;
    // Only a wardrobe that also implements ISetup is set up; any other is passed over.
    if (auto* wardrobe = dynamic_cast<location::ISetup*>(heroine->Wardrobe())) wardrobe->Setup();
}

// One list for both subscribing and unsubscribing, so the two cannot drift apart. Entries are null
// for abilities the chapter lacks, and the health potion is not among them. A new ability that can
// hit something has to be added here for its hits to be recorded.
std::vector<location::SpendableAbility*> NiraLocationGameplay::HitReportingAbilities() const {
    return {fireballSpendableAbility.Get(), shieldSpendableAbility.Get(), weapon_Bow.Get(), weapon_Chakra.Get(),
            weapon_LightningBolt.Get(), weapon_Iceball.Get(), tool_Lens.Get()};
}

void NiraLocationGameplay::SpendableAbilitiesSetup() {
    auto hit = engine::Bind(this, &NiraLocationGameplay::DoSpendableHit);
    // Subscribed before the individual set-ups, so hits are already heard when an ability becomes
    // usable.
    for (location::SpendableAbility* ability : HitReportingAbilities())
        if (ability) ability->OnSpendableHit += hit;
    SetupFireball();
    SetupShield();
    SetupBowArrow();
    SetupChakra();
    SetupLightningBolt();
    SetupIceball();
    SetupLens();
}

void NiraLocationGameplay::SpendableAbilitiesCleanup() {
    auto hit = engine::Bind(this, &NiraLocationGameplay::DoSpendableHit);
    // Has to come before the individual clean-ups, since CleanupBowArrow destroys the bow's scene
    // object.
    for (location::SpendableAbility* ability : HitReportingAbilities())
        if (ability) ability->OnSpendableHit -= hit;
    CleanupFireball();
    CleanupShield();
    CleanupBowArrow();
    CleanupChakra();
    CleanupLightningBolt();
    CleanupIceball();
    CleanupLens();
}

// The heroine has no fireball of her own: she calls back into the gameplay, which fires the
// player's ability for her. The hook is assigned, not added, so it replaces an earlier one, and
// SetNira must have been called before.
void NiraLocationGameplay::SetupFireball() {
    if (fireballSpendableAbility && _nira)
        _nira->OnExecuteFireball = engine::Bind(this, &NiraLocationGameplay::ExecuteNiraFireball);
}

void NiraLocationGameplay::CleanupFireball() {
    if (fireballSpendableAbility && _nira) _nira->OnExecuteFireball = {};
}

void NiraLocationGameplay::SetupShield() {
    if (!shieldSpendableAbility) return;
    shieldSpendableAbility->Setup();
    // Under the camera the shield effect moves with the player's view.
    if (shieldSpendableAbility->FXController)
        shieldSpendableAbility->FXController->AttachToNewParent(CameraTransform(arCamera));
}

void NiraLocationGameplay::CleanupShield() {
    if (shieldSpendableAbility) shieldSpendableAbility->Cleanup();
}

void NiraLocationGameplay::SetupBowArrow() {
    if (!weapon_Bow) return;
    if (weapon_Bow->FXController) weapon_Bow->FXController->AttachToNewParent(CameraTransform(arCamera));
    // The bow starts hidden and appears only while its spendable has the focus; the chakra is
    // handled the same way.
    ToggleVisibilityBow(false);
}

void NiraLocationGameplay::CleanupBowArrow() {
    if (weapon_Bow) engine::Destroy(weapon_Bow->GetSceneObject());
}

void NiraLocationGameplay::SetupChakra() {
    if (!weapon_Chakra) return;
    if (weapon_Chakra->FXController) weapon_Chakra->FXController->AttachToNewParent(CameraTransform(arCamera));
    ToggleVisibilityChakra(false);
}

void NiraLocationGameplay::CleanupChakra() {
    if (weapon_Chakra) weapon_Chakra->Cleanup();
}

void NiraLocationGameplay::SetupLightningBolt() {
    if (weapon_LightningBolt && weapon_LightningBolt->FXController)
        weapon_LightningBolt->FXController->AttachToNewParent(CameraTransform(arCamera));
}

void NiraLocationGameplay::CleanupLightningBolt() {
    if (weapon_LightningBolt) weapon_LightningBolt->Cleanup();
}

void NiraLocationGameplay::SetupIceball() {}
void NiraLocationGameplay::CleanupIceball() {}

void NiraLocationGameplay::SetupLens() {
    if (!tool_Lens) return;
    tool_Lens->Setup();
    // The lens gets the camera's transform itself, where the other abilities have their effects
    // attached to it.
    tool_Lens->SetARCameraTransform(CameraTransform(arCamera));
}

void NiraLocationGameplay::CleanupLens() {
    if (tool_Lens) tool_Lens->Cleanup();
}

// --- visibility and focus --------------------------------------------------------------------------

void NiraLocationGameplay::ToggleVisibilityBow(bool shown) {
    if (weapon_Bow && weapon_Bow->FXController) weapon_Bow->FXController->GetSceneObject()->SetActive(shown);
}

void NiraLocationGameplay::ToggleVisibilityChakra(bool shown) {
    if (weapon_Chakra && weapon_Chakra->FXController)
        weapon_Chakra->FXController->GetSceneObject()->SetActive(shown);
}

void NiraLocationGameplay::HidePlayerShield() {
    if (shieldSpendableAbility && shieldSpendableAbility->FXController) shieldSpendableAbility->FXController->Lower();
}

// The id is first turned into an ability type, since only bow and chakra have a visible weapon to
// bring up; other types go straight to the base class.
void NiraLocationGameplay::DoFocusSpendable(const std::string& spendableId) {
    const std::string type = Abilities::GetSpendableTypeFromSpendableId(spendableId);
    if (type == Abilities::Offensive::BowArrow) ToggleVisibilityBow(true);
    if (type == Abilities::Offensive::Chakra) ToggleVisibilityChakra(true);
    LocationGameplay::DoFocusSpendable(spendableId);
}

void NiraLocationGameplay::DoUnfocusSpendable(const std::string& spendableId) {
    const std::string type = Abilities::GetSpendableTypeFromSpendableId(spendableId);
    if (type == Abilities::Offensive::BowArrow) ToggleVisibilityBow(false);
    if (type == Abilities::Offensive::Chakra) ToggleVisibilityChakra(false);
}

void NiraLocationGameplay::DoPreExecuteSpendableAbility(const std::string& spendableAbilityType) {
    // The bow is the one ability with a step before it is executed: this call passes held as true,
    // and DoTryExecuteSpendableAbility later passes false. The result is not needed, because only
    // the later call is counted and reported.
    if (spendableAbilityType == Abilities::Offensive::BowArrow) ExecuteBowArrow(true);
}

// --- the start of play -----------------------------------------------------------------------------

void NiraLocationGameplay::GameStart(Callback callback) {
    // The base class gets an empty callback because the real one must wait until the tutorials are
    // over.
    LocationGameplay::GameStart({});
    if (GameStateKey() == SpendableLocationKey) return;
    // Only a signed-in player is spared the panel by the stored key; a guest sees it at each
    // start.
    if (IsAuthenticated() && GameplayPrefs().HasKey(SpendablesTutorial_PreferencesKey())) {
        StartOfPlay(std::move(callback));
        return;
    }
    location::SpendablesTutorialPanel* panel = SpendablesTutorialPanel();
    if (!panel) {
        // Without the panel the player goes on as one who has seen it.
        StartOfPlay(std::move(callback));
        return;
    }
    // Kept until the panel is hidden. The flag is raised before the panel is shown, so the hide
    // handler recognises this showing.
    _onSpendablesTutorialClosedCallback = std::move(callback);
    _spendablesTutorialShowing = true;
    GiveSpendablesTutorialPictures(*panel);
    panel->ShowTween();
}

void NiraLocationGameplay::GiveSpendablesTutorialPictures(location::SpendablesTutorialPanel& panel) const {
    // The definitions and their pictures are loaded by the time a play starts; the scene that
    // builds the panel has neither.
    std::vector<std::shared_ptr<engine::Sprite>> tap, hold;
    // Sorts the pictures by how the ability is used, going by the icon class each spendable would
    // have on the bar.
    if (session::IGameDataManager* game = GameDataManager())
        for (const auto& spendable : game->Spendables()) {
            // A spendable without a picture is left out, as the bar leaves its icon plain.
            if (!spendable || !spendable->Texture) continue;
            std::shared_ptr<engine::Sprite> picture = game->GetSpendableSprite(spendable->Id);
            if (!picture) continue;
            VisitSpendableAbilityIcon(spendable->Id, [&]<class Icon>() {
                // The visitor passes the icon class as a type, so the choice is made at compile
                // time. Hold is tested first, so a class that were both would count as hold; one
                // that is neither adds no picture.
                if constexpr (std::is_base_of_v<location::SpendableAbilityIconHold, Icon>)
                    hold.push_back(picture);
                else if constexpr (std::is_base_of_v<location::SpendableAbilityIconTap, Icon>)
                    tap.push_back(picture);
            });
        }
    // The panel's lists are replaced, not extended, so a second showing does not repeat pictures.
    panel._possibleTapSpendables = std::move(tap);
    panel._possibleHoldSpendables = std::move(hold);
}

void NiraLocationGameplay::DoHideSpendablesTutorialPanel() {
    // Runs once per showing: a second hide in the same play starts nothing.
    if (!_spendablesTutorialShowing) return;
    // Lowered before the callback runs, so a hide caused by the callback finds no showing and does
    // nothing.
    _spendablesTutorialShowing = false;
    Callback callback = std::move(_onSpendablesTutorialClosedCallback);
    _onSpendablesTutorialClosedCallback = {};
    if (callback) callback();
    GameplayPrefs().SetString(SpendablesTutorial_PreferencesKey(), "True");
    // The callback has already run, so the start steps get an empty one and it cannot run twice.
    StartOfPlay({});
}

void NiraLocationGameplay::StartOfPlay(Callback callback) { StartRoutine(ShowNewLevelTutorialOrMoveOn(std::move(callback))); }

// Hands back a finished task when there is nothing to show, so the caller can wait on the result
// without a special case. The key is the HUD's own, separate from the one for the panel in
// GameStart.
engine::Task<void> NiraLocationGameplay::ShowSpendablesTutorial() {
    auto* hud = dynamic_cast<location::LocationGameplayUI*>(gameplayUI.Get());
    if (!hud || GameplayPrefs().HasKey(hud->GetSpendablesTutorialPreferencesKey())) return engine::Task<void>::FromResult();
    return hud->ShowSpendablesTutorial();
}

// The start steps in order: bar, spendables tutorial, joystick tutorial, level-up tutorial. Each
// waits for the one before, so two never overlap. The callback is taken by value because the
// routine outlives its caller.
engine::Routine NiraLocationGameplay::ShowNewLevelTutorialOrMoveOn(Callback callback) {
    ShowBar();
    engine::Task<void> spendables = ShowSpendablesTutorial();
    co_await engine::WaitUntil([&] { return spendables.IsCompleted(); });

    core::IAppDataManager* appData = GameplayAppData();
    // The joystick is needed only when AR is not in use, so its tutorial is left out when the
    // device supports AR and the player has it switched on. Without app data AR counts as off.
    const bool arAllowed = appData && appData->IsARSupported() && appData->GetARToggle();
    auto* hud = dynamic_cast<location::LocationGameplayUI*>(gameplayUI.Get());
    if (hud && !arAllowed && !GameplayPrefs().HasKey(hud->GetJoystickTutorialPreferencesKey())) {
        engine::Task<void> joystick = hud->ShowJoystickTutorial();
        co_await engine::WaitUntil([&] { return joystick.IsCompleted(); });
    }

    INiraLocationGameplayUI* niraHud = NiraGameplayUI();
    std::shared_ptr<backend::TumbraLevelUpTutorialDef> tutorial = _newLevelTutorialToShow;
    // A tutorial without a monster has nothing to fight: it is no tutorial.
    if (tutorial && !tutorial->Monsters.empty() && CanShowNewLevelTutorials()) {
        if (niraHud) niraHud->ShowLevelUpTutorial(*tutorial);
        if (Nira* heroine = _nira.Get()) {
            engine::Transform* t = heroine->GetTransform();
            // Moves her to her own right, by the tutorial offset, from wherever she stands now.
            heroine->MoveTo(t->Position() + t->Right() * NIRA_TUTORIAL_OFFSET_X, {});
        }
        // Only the first monster in the list is used. The routine ends here, and play goes on from
        // DoTutorialMonsterKilled.
        SpawnTutorialMonster(tutorial->Monsters.front());
        co_return;
    }
    TutorialOver(std::move(callback));
}

engine::Routine NiraLocationGameplay::TutorialOverWhenActive(Callback callback) {
    // Also wakes when the play ends, or the routine would go on waiting for a game that never
    // becomes active; in that case the callback is dropped.
    co_await engine::WaitUntil([this] { return IsGameActive() || HasPlayEnded(); });
    if (!HasPlayEnded()) TutorialOver(std::move(callback));
}

void NiraLocationGameplay::TutorialOver(Callback callback) {
    // A game paused at its start (an offer to a player who owns nothing) goes on once resumed:
    // the start steps are never skipped.
    if (!IsGameActive() && !HasPlayEnded()) {
        // The routine calls this method again once the game is active, and then the test above
        // lets it through.
        StartRoutine(TutorialOverWhenActive(std::move(callback)));
        return;
    }
    if (callback) callback();
    // Tested again after the callback, which may itself have paused or ended the game; the bar
    // must not come up over that.
    if (IsGameActive()) ShowBar();
}

void NiraLocationGameplay::ShowBar() {
    if (location::ILocationGameplayUI* hud = GameplayUI()) {
        hud->ShowSpendables();
        hud->Show({});
    }
}

// Here it only stops the counting: uses during the tutorial are neither added to the play's table
// nor reported as successful. TutorialOverAfterDelay turns it on again.
void NiraLocationGameplay::SpawnTutorialMonster(const std::string&) { _countingUses = false; }

// Takes down what the fight may have left standing, the banner, the shield and the lens, before
// the delayed return to normal play.
void NiraLocationGameplay::DoTutorialMonsterKilled() {
    if (INiraLocationGameplayUI* hud = NiraGameplayUI()) hud->HideLevelUpTutorial();
    HidePlayerShield();
    if (tool_Lens && tool_Lens->FXController) tool_Lens->FXController->Deactivate();
    StartRoutine(TutorialOverAfterDelay());
}

engine::Routine NiraLocationGameplay::TutorialOverAfterDelay() {
    co_await engine::WaitForSeconds{TutorialOverDelay};
    // Switched back only after the delay, so a use just after the monster's death is still free.
    _countingUses = true;
    // Moved out and cleared first, so the completion runs once even if another tutorial monster is
    // reported killed.
    Callback completed = std::move(_onTutorialCompleted);
    _onTutorialCompleted = {};
    TutorialOver(std::move(completed));
}

// --- the bar's abilities ---------------------------------------------------------------------------

void NiraLocationGameplay::DoTryExecuteSpendableAbility(const std::string& type) {
    // Each branch picks the ability, tries it and says when to report. Fireball, iceball and
    // shield report after a fixed delay; bow, chakra and lens once they can execute again. An
    // unknown type leaves without any report.
    location::SpendableAbility* ability = nullptr;
    bool success = false;
    ReportWhen when = ReportWhen::AfterDelay;
    if (type == Abilities::Offensive::Fireball) {
        ability = fireballSpendableAbility.Get();
        success = ExecutePlayerFireball();
    } else if (type == Abilities::Offensive::Iceball) {
        ability = weapon_Iceball.Get();
        success = ExecutePlayerIceball();
    } else if (type == Abilities::Defensive::Shield) {
        ability = shieldSpendableAbility.Get();
        success = ExecutePlayerShield();
    } else if (type == Abilities::Offensive::BowArrow) {
        ability = weapon_Bow.Get();
        success = ExecuteBowArrow(false);
        when = ReportWhen::WhenReady;
    } else if (type == Abilities::Offensive::Chakra) {
        ability = weapon_Chakra.Get();
        success = ExecuteChakra();
        when = ReportWhen::WhenReady;
    } else if (type == Abilities::Tool::Lens) {
        ability = tool_Lens.Get();
        success = ExecutePlayerLens();
        when = ReportWhen::WhenReady;
    } else if (type == Abilities::Offensive::LightningBolt) {
        ability = weapon_LightningBolt.Get();
        success = ExecuteLightning();
        // A failed bolt has no shot to wait for, so it is reported after the delay like the simple
        // abilities.
        when = success ? ReportWhen::WhenReady : ReportWhen::AfterDelay;
    } else {
        return;
    }
    // An ability the chapter scene lacks executes nothing; it reports its failure as the rest.
    if (success && _countingUses && ability) IncrementSpendableUsed(ability->SpendableId(), 1);
    // A missing ability could never become ready, so it is reported by delay whatever the branch
    // chose.
    StartRoutine(ReportSpendable(type, success, ability ? when : ReportWhen::AfterDelay, ability));
}

// The type is taken by value, since the routine goes on after the caller's string may be gone.
engine::Routine NiraLocationGameplay::ReportSpendable(std::string type, bool success, ReportWhen when,
                                                      location::SpendableAbility* ability) {
    if (when == ReportWhen::AfterDelay) {
        // Measured in game time and checked once a frame, so the report comes on the first frame
        // at or after the due time.
        const float due = location::GameTimeNow() + ReportDelay;
        while (due > location::GameTimeNow()) co_await engine::NextFrame{};
    } else {
        // Held as a Ref, not a bare pointer, so the wait ends if the ability is destroyed
        // meanwhile.
        engine::Ref<location::SpendableAbility> watched(ability);
        while (watched && !watched->CanExecute()) co_await engine::NextFrame{};
    }
    SpendableAbilityExecuted(Abilities::GetSpendableIdFromSpendableType(type), success);
}

void NiraLocationGameplay::SpendableAbilityExecuted(const std::string& spendableId, bool wasSuccessful) {
    // While counting is off even a successful use is passed on as unsuccessful, so the base class
    // does not treat it as spent.
    LocationGameplay::SpendableAbilityExecuted(spendableId, wasSuccessful && _countingUses);
}

// An id without an entry starts from 0, so a spendable missing from the definitions can still be
// counted.
void NiraLocationGameplay::IncrementSpendableUsed(const std::string& id, int amount) { _spendablesUsed[id] += amount; }

// Shared by fireball and iceball; each brings its own last-shot time, so one does not hold up the
// other.
bool NiraLocationGameplay::ExecuteShot(location::SpendableAbility* ability, float& lastShotTime) {
    const float now = location::GameTimeNow();
    // A shot exactly at the spacing is still refused. Refused shots leave the time alone, so
    // tapping quickly does not push the next shot further off.
    if (now - lastShotTime <= PlayerShotSpacing) return false;
    engine::Camera* camera = engine::Camera::Main();
    if (!ability || !camera) return false;
    engine::Transform* cam = camera->GetTransform();
    engine::Vector3 start = cam->Position();
    // The height is added along the world's y axis and the depth along the view. With the camera
    // at (0, 1.5, 0) looking along (0, 0, 1) and offsets of y -0.2 and z 0.5, the shot starts at
    // (0, 1.3, 0.5); with a maximum distance of 20 it aims at (0, 1.3, 20.5).
    start.y += playerFireballSpawnOffset.y;
    start = start + cam->Forward() * playerFireballSpawnOffset.z;
    // The player sits under the camera; without one the camera's own direction is taken.
    const engine::Vector3 forward = player ? player->GetTransform()->Forward() : cam->Forward();
    const engine::Vector3 target = start + forward * MaxFireballDistance();
    ability->Execute(player.Get(), start, target);
    lastShotTime = now;
    return true;
}

bool NiraLocationGameplay::ExecutePlayerFireball() { return ExecuteShot(fireballSpendableAbility.Get(), _lastFireballTime); }

bool NiraLocationGameplay::ExecutePlayerIceball() { return ExecuteShot(weapon_Iceball.Get(), _lastIceballTime); }

bool NiraLocationGameplay::ExecuteBowArrow(bool held) {
    return weapon_Bow && weapon_Bow->ExecuteBow(player.Get(), held);
}

bool NiraLocationGameplay::ExecuteChakra() {
    // Readiness is asked first, because the result here comes from CanExecute and not from the
    // shot itself. ExecuteLightning differs: there the result of TryShoot decides as well.
    if (!weapon_Chakra || !weapon_Chakra->CanExecute()) return false;
    weapon_Chakra->TryShoot(player.Get());
    return true;
}

bool NiraLocationGameplay::ExecuteLightning() {
    return weapon_LightningBolt && weapon_LightningBolt->CanExecute() && weapon_LightningBolt->TryShoot(player.Get());
}

bool NiraLocationGameplay::ExecutePlayerLens() {
    if (!tool_Lens || !tool_Lens->CanExecute()) return false;
    tool_Lens->TryExecute(player.Get());
    return true;
}

bool NiraLocationGameplay::ExecutePlayerShield() {
    return shieldSpendableAbility && shieldSpendableAbility->TryExecute(player.Get());
}

void NiraLocationGameplay::ExecuteNiraFireball(engine::Transform* niraTransform, engine::Transform* target) {
    if (!fireballSpendableAbility || !niraTransform) return;
    // Up is taken from the gameplay's transform, right and forward from hers, so her own tilt does
    // not change the launch height.
    const engine::Vector3 start = niraTransform->Position() + GetTransform()->Up() * niraFireballSpawnOffset.y +
                                  niraTransform->Right() * niraFireballSpawnOffset.x +
                                  niraTransform->Forward() * niraFireballSpawnOffset.z;
    // Only the direction comes from the target; the length is the full range. With a target 5 away
    // and a range of 20 the end point lies 15 beyond it. Without a target she fires straight
    // ahead.
    const engine::Vector3 end = target ? start + (target->Position() - start).Normalized() * MaxFireballDistance()
                                       : start + niraTransform->Forward() * MaxFireballDistance();
    fireballSpendableAbility->Execute(_nira.Get(), start, end);
}

void NiraLocationGameplay::ExecuteNiraShield() {
    if (_nira) _nira->ExecuteShield();
}

void NiraLocationGameplay::DoSpendableHit(location::SpendableAbility* ability, location::IInteractable* hit) {
    // Hits are recorded only in the play's data, so without it there is nothing to do.
    if (!ability || !hit || !data) return;
    std::string id;
    // Monsters are recorded under their definition's id, so all of one kind share a count;
    // anything else goes by the name of its scene object.
    if (location::IMonster* monster = location::SpendableAbility::GetMonster(hit); monster && monster->GetMonster())
        id = monster->GetMonster()->Id;
    else
        id = hit->GetSceneObjectName();
    data->IncrementAccomplishmentValue(id, ability->SpendableId(), 1);
}

void NiraLocationGameplay::DoTryDamageNira(location::IInteractable* attacker) {
    // The shield gets the first chance: a blocked attack never reaches DoDamageNira.
    if (shieldSpendableAbility && shieldSpendableAbility->TryBlock()) return;
    DoDamageNira(attacker);
}

// --- win, lose and the potion rescue ---------------------------------------------------------------

void NiraLocationGameplay::EvaluateWinLose() {
    // The rescue needs both a potion ability and a signed-in player; otherwise the base class
    // decides alone.
    if (!potion_Health || !IsAuthenticated()) {
        LocationGameplay::EvaluateWinLose();
        return;
    }
    // While an offer is open, further evaluations are ignored; without this each one would pause
    // the game and offer the potion again.
    if (HasPlayEnded() || _potionPending) return;
    // Win is tested before loss, so a play that meets both conditions at once is won.
    if (CheckWin()) {
        Win();
        return;
    }
    if (!CheckLose()) return;
    // Paused before the offer, so nothing goes on behind it. Each way out of ShowHealthPotionUI
    // then has to end in a loss or a resumed game.
    PauseGame();
    ShowHealthPotionUI();
}

// Offers an owned potion if one is left, otherwise a purchase through the hook. Offline, or
// without a hook, the play is lost at once.
void NiraLocationGameplay::ShowHealthPotionUI() {
    const std::string potionId = potion_Health->SpendableId();
    int owned = 0;
    if (_userDataManager) {
        if (const int* stock = _userDataManager->Spendables().Find(potionId)) owned = *stock;
    }
    // The HUD's count: after a mid-play answer took earlier uses off the stock it holds only the
    // uses since, where the play's own count holds them all.
    int usedCount = 0;
    const location::ILocationGameplayUI* hud = GameplayUI();
    if (const std::map<std::string, int>* spent = hud ? hud->SpendablesSpent() : nullptr) {
        const auto it = spent->find(potionId);
        usedCount = it == spent->end() ? 0 : it->second;
    } else {
        const auto used = _spendablesUsed.find(potionId);
        usedCount = used == _spendablesUsed.end() ? 0 : used->second;
    }
    // With 2 owned and 1 used, 1 is left and can be offered; with 1 owned and 1 used the result is
    // 0 and the purchase path follows.
    const int left = owned - usedCount;
    PotionReply reply = engine::Bind(this, &NiraLocationGameplay::PotionAnswered);
    if (left > 0) {
        INiraLocationGameplayUI* hud = NiraGameplayUI();
        if (!hud) {
            // No HUD to offer the potion on: answered "not used".
            Lose();
            return;
        }
        // Raised before the call, as the panel may answer at once and PotionAnswered ignores an
        // answer while nothing is pending. The purchase path below keeps the same order.
        _potionPending = true;
        hud->ShowHealthPotionUI(std::move(reply));
        return;
    }
    backend::OfflineManager* offline = backend::OfflineManager::Instance();
    if (offline && offline->UseOfflineMode()) {
        Lose();
        return;
    }
    if (!OnShowHealthPotionImpulse) {
        // No one to offer a purchase: the play is lost rather than left paused for ever.
        Lose();
        return;
    }
    // Stays null when no definition carries the potion's id; the hook is called all the same and
    // must allow for that.
    std::shared_ptr<session::DataSpendable> definition;
    if (session::IGameDataManager* game = GameDataManager())
        for (const auto& spendable : game->Spendables())
            if (spendable && spendable->Id == potionId) {
                definition = spendable;
                break;
            }
    _potionPending = true;
    OnShowHealthPotionImpulse(definition, std::move(reply));
}

void NiraLocationGameplay::PotionAnswered(bool used) {
    // Only the first answer counts. Clearing the flag before acting on it also lets later
    // evaluations offer another potion.
    if (!_potionPending) return;
    _potionPending = false;
    if (used)
        UsePotionAndResume();
    else
        Lose();
}

void NiraLocationGameplay::UsePotionAndResume() {
    // Health is filled up while the game is still paused, so play resumes with the new value in
    // place.
    if (data) data->SetHealth(data->GetTotalHealth());
    const std::string potionId = potion_Health ? potion_Health->SpendableId() : std::string(PotionHealthSpendableAbility::PotionHealthSpendableId);
    if (_countingUses) IncrementSpendableUsed(potionId, 1);
    // Reported directly, without the routine the bar's abilities use, as there is no shot or
    // cooldown to wait for.
    SpendableAbilityExecuted(potionId, true);
    ResumeGame();
    // The heroine's walks and speeches wait for the end of her damage.
    if (_nira) _nira->DamageNiraDone();
}

// --- rosters and game over -------------------------------------------------------------------------

void NiraLocationGameplay::SetupDemonRosters(DemonManager* demonManager) {
    auto* chapter = dynamic_cast<TumbraDataCollectible*>(CollectibleDataAsset().get());
    if (!demonManager || !chapter) return;
    const auto& rosters = chapter->RostersPerLevel;
    // The check also protects the clamp below, whose upper bound would be -1 for an empty list,
    // under its lower bound of 0.
    if (rosters.empty()) {
        engine::Debug::LogWarning("The chapter has no demon rosters; the demon filter stays as it is.");
        return;
    }
    // Levels past the end use the last roster: with three rosters, level 5 gives index 2 and level
    // 0 gives index 0.
    const size_t index = static_cast<size_t>(std::clamp(_chapterLevel, 0, static_cast<int>(rosters.size()) - 1));
    demonManager->SetFactoryFilter(rosters[index]);
}

void NiraLocationGameplay::GameOver(Callback callback) {
    LocationGameplay::GameOver(std::move(callback));
    // Weapons and shield hang under the camera and would stay in view after the play, so they are
    // put away here whatever had the focus.
    ToggleVisibilityBow(false);
    ToggleVisibilityChakra(false);
    HidePlayerShield();
}

}  // namespace chapters
