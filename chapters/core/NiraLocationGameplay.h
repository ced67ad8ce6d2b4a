#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"
#include "location/core/LocationGameplay.h"

namespace backend {
class TumbraLevelUpTutorialDef;
}
namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace session {
class DataSpendable;
class IUserGameDataManager;
}  // namespace session
namespace location {
class IInteractable;
class SpendableAbility;
class SpendablesTutorialPanel;
}  // namespace location

namespace chapters {

class BowSpendableAbility;
class ChakraSpendableAbility;
class DemonManager;
class FireballSpendableAbility;
class IceballSpendableAbility;
class LensSpendableAbility;
class LightningBoltSpendableAbility;
class Nira;
class INiraLocationGameplayUI;
class Player;
class PlayerFactory;
class PotionHealthSpendableAbility;
class ShieldSpendableAbility;

// The gameplay every chapter shares: the heroine's abilities and their dispatch from the bar, the
// count of uses in this play, the start-of-play tutorials (the spendables panel, the HUD's
// tutorials, the level-up tutorial monster), the shield's block, the health-potion rescue and the
// demon roster of the chapter level. A chapter overrides the single steps (spawning the heroine and
// the tutorial monster, damage, win and lose).
class NiraLocationGameplay : public location::LocationGameplay {
public:
    using PotionReply = engine::Delegate<void(bool used)>;
    using PotionImpulse = engine::Delegate<void(std::shared_ptr<session::DataSpendable>, PotionReply)>;
    using SpendableCounts = std::map<std::string, int>;

    // Seconds between the player's shots, and the wait before a timed report to the HUD.
    static constexpr float PlayerShotSpacing = 0.2f;
    static constexpr float ReportDelay = 0.2f;
    // Seconds the uses stay uncounted after the tutorial monster's death.
    static constexpr float TutorialOverDelay = 1.0f;
    static constexpr float NIRA_TUTORIAL_OFFSET_X = -1.0f;

    engine::Ref<PlayerFactory> playerFactory;
    engine::Ref<FireballSpendableAbility> fireballSpendableAbility;
    engine::Ref<ShieldSpendableAbility> shieldSpendableAbility;
    engine::Ref<BowSpendableAbility> weapon_Bow;
    engine::Ref<ChakraSpendableAbility> weapon_Chakra;
    engine::Ref<LightningBoltSpendableAbility> weapon_LightningBolt;
    engine::Ref<IceballSpendableAbility> weapon_Iceball;
    engine::Ref<LensSpendableAbility> tool_Lens;
    engine::Ref<PotionHealthSpendableAbility> potion_Health;
    engine::Ref<Player> player;
    engine::Ref<engine::Camera> arCamera;
    engine::Vector3 playerFireballSpawnOffset{0, -0.15f, 0.2f};
    engine::Vector3 niraFireballSpawnOffset{0.22f, 1.0f, 0.5f};

    // Set by the manager before `Setup`; the reply tells whether a potion was obtained and used.
    PotionImpulse OnShowHealthPotionImpulse;

    Nira* GetNira() const { return _nira.Get(); }
    void SetNira(Nira* nira);
    const SpendableCounts& SpendablesUsed() const { return _spendablesUsed; }
    bool CountingUses() const { return _countingUses; }
    int ChapterLevel() const { return _chapterLevel; }
    const std::shared_ptr<backend::TumbraLevelUpTutorialDef>& NewLevelTutorialToShow() const {
        return _newLevelTutorialToShow;
    }

    // The HUD as the chapter's, or none.
    INiraLocationGameplayUI* NiraGameplayUI() const;
    void SetupTutorial(std::shared_ptr<backend::TumbraLevelUpTutorialDef> tutorial, Callback onCompleted);

    void Setup() override;
    void Cleanup() override;
    void GameStart(Callback callback) override;
    void GameOver(Callback callback) override;
    void EvaluateWinLose() override;
    void DoFocusSpendable(const std::string& spendableId) override;
    void DoUnfocusSpendable(const std::string& spendableId) override;
    void DoPreExecuteSpendableAbility(const std::string& spendableAbilityType) override;
    void DoTryExecuteSpendableAbility(const std::string& spendableAbilityType) override;
    void SpendableAbilityExecuted(const std::string& spendableId, bool wasSuccessful) override;

    virtual float MaxFireballDistance() const { return 15.0f; }
    virtual bool CanShowNewLevelTutorials() const { return true; }
    virtual float _niraSpawnOffsetX() const { return -3.5f; }
    virtual float _niraSpawnOffsetZ() const { return -2.5f; }
    // The running gameplay's class name followed by "_SpendablesTutorial_Shown".
    virtual std::string SpendablesTutorial_PreferencesKey() const;
    virtual void SetEnvironmentTransform(engine::Transform*) {}
    virtual void SetChapterLevel(int level) { _chapterLevel = level; }
    // The HUD's spendables tutorial when its flag is not stored; finished at once otherwise.
    virtual engine::Task<void> ShowSpendablesTutorial();
    // Chapters spawn the monster (by its id) first, then call this.
    virtual void SpawnTutorialMonster(const std::string& monsterId);
    virtual void DoTutorialMonsterKilled();
    virtual void TutorialOver(Callback callback);
    virtual void SetupDemonRosters(DemonManager* demonManager);
    virtual void SetupNira();
    virtual void SetupFireball();
    virtual void SetupLens();
    virtual void CleanupLens();
    virtual void SetupBowArrow();
    virtual void CleanupBowArrow();
    virtual void SetupChakra();
    virtual void CleanupChakra();
    virtual void SetupLightningBolt();
    virtual void CleanupLightningBolt();
    virtual void SetupIceball();
    virtual void CleanupIceball();
    virtual void DoSpendableHit(location::SpendableAbility* ability, location::IInteractable* hit);
    virtual void IncrementSpendableUsed(const std::string& id, int amount);
    virtual bool ExecutePlayerFireball();
    virtual void DoDamageNira(location::IInteractable*) {}
    virtual void UsePotionAndResume();

    void SetupPlayer();
    void SetupShield();
    void CleanupShield();
    void CleanupFireball();
    void ToggleVisibilityBow(bool shown);
    void ToggleVisibilityChakra(bool shown);
    void HidePlayerShield();
    bool ExecutePlayerIceball();
    bool ExecuteBowArrow(bool held);
    bool ExecuteChakra();
    bool ExecuteLightning();
    bool ExecutePlayerLens();
    bool ExecutePlayerShield();
    void ExecuteNiraFireball(engine::Transform* nira, engine::Transform* target);
    void ExecuteNiraShield();
    void DoTryDamageNira(location::IInteractable* attacker);

protected:
    void SpendableAbilitiesSetup() override;
    void SpendableAbilitiesCleanup() override;
    void WhenDestroyed() override;

    // The spendables tutorial panel of the chapter scene's UI, or none.
    location::SpendablesTutorialPanel* SpendablesTutorialPanel() const;
    void DoHideSpendablesTutorialPanel();
    // Gives the panel the pictures of the game's spendables, each kind to the demonstration of
    // how its bar icon is worked: tapped or held.
    void GiveSpendablesTutorialPictures(location::SpendablesTutorialPanel& panel) const;
    void ShowHealthPotionUI();
    void PotionAnswered(bool used);

    session::IUserGameDataManager* _userDataManager = nullptr;
    int _chapterLevel = 0;
    std::shared_ptr<backend::TumbraLevelUpTutorialDef> _newLevelTutorialToShow;
    float _lastFireballTime = 0;
    float _lastIceballTime = 0;
    bool _countingUses = true;
    Callback _onSpendablesTutorialClosedCallback;
    Callback _onTutorialCompleted;

private:
    enum class ReportWhen { AfterDelay, WhenReady };
    // The abilities whose hits count, in set-up order; absent ones as none.
    std::vector<location::SpendableAbility*> HitReportingAbilities() const;
    engine::Routine ShowNewLevelTutorialOrMoveOn(Callback callback);
    engine::Routine ReportSpendable(std::string type, bool success, ReportWhen when,
                                    location::SpendableAbility* ability);
    engine::Routine TutorialOverAfterDelay();
    bool ExecuteShot(location::SpendableAbility* ability, float& lastShotTime);
    void StartOfPlay(Callback callback);
    // The HUD shows its spendable bar and is shown.
    void ShowBar();
    engine::Routine TutorialOverWhenActive(Callback callback);

    engine::Ref<Nira> _nira;
    SpendableCounts _spendablesUsed;
    bool _potionPending = false;
    bool _spendablesTutorialShowing = false;
};

}  // namespace chapters
