#pragma once
#include <map>
#include <memory>
#include <string>

#include "chapters/core/NiraLocationGameplay.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "location/core/LocationGameManager.h"

namespace backend {
struct PayloadExperienceInfo;
}
namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace chapters {

class LocateObjectPrompt;
class Nira;
class INiraLocationGameIntroUI;
class INiraLocationGameOutroUI;

// The manager every chapter shares: it takes the player's chapter level and experience from the
// chapter game type, chooses the level-up tutorial that is due (kept per player and chapter in the
// preferences store), dresses the heroine, gives her a part in the intro and the outro, and hands
// the play's results back (spendables used, accomplishments, won or not, the potion hook).
class NiraLocationGameManager : public location::LocationGameManager {
public:
    static constexpr const char* LevelUpTutorialKeyPrefix = "ShowLevelUpTutorial_";
    // The last index of the level-up tutorials a stored level can name.
    static constexpr int LastTutorialLevel = 6;

    engine::Ref<engine::Camera> arCamera;
    engine::Ref<LocateObjectPrompt> locateObjectPrompt;

    // Set by the chapter game type; handed to the gameplay at set-up.
    NiraLocationGameplay::PotionImpulse OnShowHealthPotionImpulse;
    // Raised by chapters that grant spendables during a play.
    engine::Delegate<void(const std::map<std::string, int>&)> OnSpendablesEarned;

    bool IsWon() const { return _isWon; }
    // Also the outro panel's flag.
    void SetIsWon(bool value);
    int CurrentLevel() const { return _currentLevel; }
    int CurrentXP() const { return _currentXP; }
    int NextLevelXP() const { return _nextLevelXP; }
    int TutorialLevel() const { return _tutorialLevel; }

    // The gameplay and the intro and outro panels as the chapter's; none when of another type.
    NiraLocationGameplay* NiraGameplay() const;
    INiraLocationGameIntroUI* NiraUiIntro() const;
    INiraLocationGameOutroUI* NiraUiOutro() const;
    // The gameplay's, or an empty table without a gameplay.
    const NiraLocationGameplay::SpendableCounts& SpendablesUsed() const;
    backend::PayloadAccomplishment* GetAccomplishmentPayload() const;

    // Called by the chapter game type before `Setup`.
    void SetEnvironmentTransform(engine::Transform* environment);
    void SetupChapterLevel(const backend::PayloadExperienceInfo& experience);

    // "ShowLevelUpTutorial_" + the player's user name + "_" + the given class name.
    static std::string GeneratePreferencesKeyForType(const std::string& typeName);
    // A tutorial key as log lines show it: the user name stands hidden, as a token does.
    static std::string LoggedPreferencesKey(const std::string& key);
    // Stores `level` under the tutorial key of the manager class `typeName` and saves the store
    // (the chapter managers' `SetTutorialLevel`, for the developer tools).
    static void SetTutorialLevelOf(const std::string& typeName, int level);

    void Setup() override;
    void DoWin(location::ILocationGameplay* gameplay) override;

    // The running manager's class name (such as "KingdomGameManager") in the tutorial key.
    virtual std::string PreferencesKey_LeveledUpTutorialUUID() const;
    virtual Nira* nira() const;
    virtual void SetupNewLevelTutorial();
    virtual void ApplyWardrobeToNira();
    virtual void LocateNira();
    virtual void OnNiraLocated();
    virtual void IntroDisplayNira();
    virtual void IntroDisplayNiraDone();
    virtual void OutroWinNira();
    virtual void OutroWinNiraDone();
    virtual void OutroLoseNira();
    virtual void OutroLoseNiraDone();

    // The level whose tutorial is due: -1 for a guest or when none (or no number) is stored.
    int GetTutorialLevel() const;
    void ClearTutorialLevel();
    void SaveLevelUp();

protected:
    void UISetup() override;
    void IntroDisplayUIDone() override;
    void OutroWin() override;
    void OutroLose() override;
    void OutroDisplayDone() override;
    void Lose() override;

private:
    bool _isWon = false;
    int _currentLevel = 0;
    int _currentXP = 0;
    int _nextLevelXP = 0;
    int _tutorialLevel = -1;
};

}  // namespace chapters
