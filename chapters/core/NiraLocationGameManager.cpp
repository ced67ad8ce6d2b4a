/*
 * Steers one play of a chapter around its gameplay and its intro and outro panels. Level,
 * experience, environment and the potion hook come in before Setup, which uses them to choose a
 * tutorial, pass the hook on and dress the heroine. The intro and outro steps are chains of small
 * overridable methods that end in the base class. When the outro display is done, a level-up is
 * stored in the preferences under a key for the player and the manager class; a later Setup reads
 * it to choose the tutorial, and the gameplay's completion callback deletes it.
 */
#include "chapters/core/NiraLocationGameManager.h"

#include <algorithm>
#include <charconv>

#include "backend/legacy/DatabaseManager.h"
#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/TumbraLevelUpTutorialDef.h"
#include "backend/web/BackendServices.h"
#include "chapters/core/INiraLocationGameUIs.h"
#include "chapters/core/LocateObjectPrompt.h"
#include "chapters/core/Nira.h"
#include "chapters/data/TumbraDataManager.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "host/localization/ScriptLocalization.h"
#include "location/core/IWardrobe.h"

namespace chapters {

namespace {
core::IAppDataManager* ManagerAppData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetAppDataManager() : nullptr;
}

std::string ManagerUserName() {
    core::IAppDataManager* appData = ManagerAppData();
    return appData ? appData->UserName() : std::string();
}

engine::Prefs& ManagerPrefs() { return engine::Engine::Current().GetPrefs(); }

// The whole text as a decimal integer, or none.
std::optional<int> ParseWholeInt(const std::string& text) {
    // Parsing stops at the first character that does not fit, so the end check is what turns "3x"
    // into none instead of 3. "-1" is accepted, and a number too large for an int comes back as an
    // error code, so it gives none too.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

// --- references ------------------------------------------------------------------------------------

NiraLocationGameplay* NiraLocationGameManager::NiraGameplay() const {
    // The gameplay is cast anew at each call and may be null, so the methods that go through here
    // test the result before using it.
    return dynamic_cast<NiraLocationGameplay*>(gameplay.Get());
}

INiraLocationGameIntroUI* NiraLocationGameManager::NiraUiIntro() const {
    return dynamic_cast<INiraLocationGameIntroUI*>(uiIntro.Get());
}

INiraLocationGameOutroUI* NiraLocationGameManager::NiraUiOutro() const {
    return dynamic_cast<INiraLocationGameOutroUI*>(uiOutro.Get());
}

const NiraLocationGameplay::SpendableCounts& NiraLocationGameManager::SpendablesUsed() const {
    // The method returns a reference, so the empty table has to outlive the call; a local one
    // would leave the caller with a dangling reference.
    static const NiraLocationGameplay::SpendableCounts none;
    NiraLocationGameplay* play = NiraGameplay();
    return play ? play->SpendablesUsed() : none;
}

backend::PayloadAccomplishment* NiraLocationGameManager::GetAccomplishmentPayload() const {
    NiraLocationGameplay* play = NiraGameplay();
    return play ? play->GetAccomplishmentPayload() : nullptr;
}

Nira* NiraLocationGameManager::nira() const {
    NiraLocationGameplay* play = NiraGameplay();
    return play ? play->GetNira() : nullptr;
}

void NiraLocationGameManager::SetIsWon(bool value) {
    _isWon = value;
    if (INiraLocationGameOutroUI* outro = NiraUiOutro()) outro->SetIsWon(value);
}

// --- what the chapter game type gives --------------------------------------------------------------

void NiraLocationGameManager::SetEnvironmentTransform(engine::Transform* environment) {
    // The gameplay is told even when the environment is null; only the manager's own placement is
    // skipped then.
    if (NiraLocationGameplay* play = NiraGameplay()) play->SetEnvironmentTransform(environment);
    if (!environment) return;
    GetTransform()->SetRotation(environment->Rotation());
    GetTransform()->SetPosition(environment->Position());
}

// Has to run before Setup: the level and experience kept here decide whether a tutorial is due,
// and the level also picks the wardrobe. The gameplay gets the level as well, for its choice of
// demon roster.
void NiraLocationGameManager::SetupChapterLevel(const backend::PayloadExperienceInfo& experience) {
    _currentLevel = experience.level;
    _currentXP = experience.currentXP;
    _nextLevelXP = experience.nextLevelXP;
    if (NiraLocationGameplay* play = NiraGameplay()) play->SetChapterLevel(_currentLevel);
}

// --- the level-up tutorial -------------------------------------------------------------------------

std::string NiraLocationGameManager::GeneratePreferencesKeyForType(const std::string& typeName) {
    return std::string(LevelUpTutorialKeyPrefix) + ManagerUserName() + "_" + typeName;
}

// Only a key that starts with the prefix and the current user name is rewritten; another key comes
// back unchanged. For a user "player1", "ShowLevelUpTutorial_player1_KingdomGameManager" keeps its
// prefix and "_KingdomGameManager", with the hidden text in place of "player1".
std::string NiraLocationGameManager::LoggedPreferencesKey(const std::string& key) {
    const std::string named = std::string(LevelUpTutorialKeyPrefix) + ManagerUserName() + "_";
    if (key.rfind(named, 0) != 0) return key;
    return std::string(LevelUpTutorialKeyPrefix) + engine::Logger::kHiddenText + "_" +
           key.substr(named.size());
}

// The level is stored as text because GetTutorialLevel reads a string and parses it. The key uses
// the user name at the time of the call, so the value belongs to whoever is signed in then.
void NiraLocationGameManager::SetTutorialLevelOf(const std::string& typeName, int level) {
    const std::string value = std::to_string(level);
    const std::string key = GeneratePreferencesKeyForType(typeName);
    ManagerPrefs().SetString(key, value);
    ManagerPrefs().Save();
    backend::DatabaseManager::Log("Saving key: [" + LoggedPreferencesKey(key) + "] = " + value);
}

std::string NiraLocationGameManager::PreferencesKey_LeveledUpTutorialUUID() const {
    return GeneratePreferencesKeyForType(TypeName());
}

// Gives -1 in three cases that callers cannot tell apart: a guest, no stored value (the default
// "-1" is parsed like a stored one) and text that is not a whole number.
int NiraLocationGameManager::GetTutorialLevel() const {
    core::IAppDataManager* appData = ManagerAppData();
    if (!appData || !appData->IsUserAuthenticated()) return -1;
    const std::string key = PreferencesKey_LeveledUpTutorialUUID();
    const std::optional<int> level = ParseWholeInt(ManagerPrefs().GetString(key, "-1"));
    if (!level) return -1;
    backend::DatabaseManager::Log("GetTutorialLevel " + LoggedPreferencesKey(key) + ": " +
                                  std::to_string(*level));
    return *level;
}

void NiraLocationGameManager::SetupNewLevelTutorial() {
    // The level is read once and kept, so TutorialLevel() still gives the value found at set-up
    // after ClearTutorialLevel has deleted the key.
    _tutorialLevel = GetTutorialLevel();
    core::IAppDataManager* appData = ManagerAppData();
    const bool signedIn = appData && appData->IsUserAuthenticated();
    // A signed-in player with nothing stored gets a tutorial only while both level and experience
    // are 0, that is, at the very start of the chapter. With level 2 and nothing stored the method
    // ends here. A guest passes this test whatever the numbers are and goes on with -1, which
    // becomes index 0 below.
    if (_tutorialLevel < 0 && signedIn && (_currentLevel != 0 || _currentXP != 0)) return;
    auto* game = dynamic_cast<TumbraDataManager*>(GameDataManager());
    NiraLocationGameplay* play = NiraGameplay();
    if (!game || !play) return;
    auto& tutorials = game->LevelUpTutorials();
    // This check must come before the index is worked out, as an empty list would give an upper
    // index of -1. Otherwise a stored 9 is clamped to 6, and with four tutorials it ends at index
    // 3.
    if (tutorials.empty()) return;
    // A shorter list than the levels it should cover ends in its last tutorial.
    const int index = std::min(std::clamp(_tutorialLevel, 0, LastTutorialLevel), static_cast<int>(tutorials.size()) - 1);
    play->SetupTutorial(tutorials[static_cast<size_t>(index)],
                        engine::Bind(this, &NiraLocationGameManager::ClearTutorialLevel));
}

// Handed to the gameplay as its completion callback. Once the key is gone GetTutorialLevel gives
// -1, so a signed-in player with some progress gets no further tutorial until another level is
// stored.
void NiraLocationGameManager::ClearTutorialLevel() { ManagerPrefs().DeleteKey(PreferencesKey_LeveledUpTutorialUUID()); }

// Relies on the outro panel having finished its experience step, since that step sets the flag
// LeveledUp() returns. Without a level-up, or without experience in the answer, the stored value
// stays as it was.
void NiraLocationGameManager::SaveLevelUp() {
    INiraLocationGameOutroUI* outro = NiraUiOutro();
    if (!outro || !outro->LeveledUp()) return;
    std::shared_ptr<backend::PayloadTransactionCollectible> answer = outro->OutroTransaction();
    if (!answer || !answer->experience) return;
    const std::string key = PreferencesKey_LeveledUpTutorialUUID();
    const std::string level = std::to_string(answer->experience->level);
    backend::DatabaseManager::Log("SaveLevelUp " + LoggedPreferencesKey(key) + ": " + level);
    ManagerPrefs().SetString(key, level);
    ManagerPrefs().Save();
}

// --- steps -----------------------------------------------------------------------------------------

void NiraLocationGameManager::Setup() {
    // Comes after SetupChapterLevel, whose numbers it reads, and before the base set-up, so the
    // gameplay already holds its tutorial when that runs.
    SetupNewLevelTutorial();
    // The gameplay takes the hook as it stands now; one assigned to the manager after Setup does
    // not reach it.
    if (NiraLocationGameplay* play = NiraGameplay()) play->OnShowHealthPotionImpulse = OnShowHealthPotionImpulse;
    arCamera = engine::Camera::Main();
    // A chapter without a locate prompt skips the locate step.
    if (locateObjectPrompt && arCamera) locateObjectPrompt->SetCameraTrans(arCamera->GetTransform());
    LocationGameManager::Setup();
    ApplyWardrobeToNira();
}

void NiraLocationGameManager::UISetup() {
    // Both panels get the collectible before the base class sets up the UI.
    if (INiraLocationGameIntroUI* intro = NiraUiIntro()) intro->SetCollectible(collectibleDataAsset);
    if (INiraLocationGameOutroUI* outro = NiraUiOutro()) outro->SetCollectible(collectibleDataAsset);
    LocationGameManager::UISetup();
}

// Needs the level from SetupChapterLevel. A missing heroine or wardrobe is logged and otherwise
// ignored, so the play goes on with her clothes unchanged.
void NiraLocationGameManager::ApplyWardrobeToNira() {
    Nira* heroine = nira();
    location::IWardrobe* wardrobe = heroine ? heroine->Wardrobe() : nullptr;
    if (!wardrobe) {
        engine::Debug::LogError("Nira or Wardrobe could not be found.");
        return;
    }
    wardrobe->SetChapterLevelWardrobe(_currentLevel);
}

// The base class's step is reached only through IntroDisplayNiraDone. A chapter that overrides
// IntroDisplayNira to give her a scene has to call IntroDisplayNiraDone at its end, or the intro
// stops there.
void NiraLocationGameManager::IntroDisplayUIDone() { IntroDisplayNira(); }
void NiraLocationGameManager::IntroDisplayNira() { IntroDisplayNiraDone(); }
void NiraLocationGameManager::IntroDisplayNiraDone() { LocationGameManager::IntroDisplayUIDone(); }

void NiraLocationGameManager::LocateNira() {
    Nira* heroine = nira();
    if (!locateObjectPrompt || !heroine) return;
    // Raises the prompt one unit above the origin of her transform.
    locateObjectPrompt->SetOffset(engine::Vector3(0, 1, 0));
    locateObjectPrompt->ShowLocateTargetPrompt(heroine->GetTransform(), host::ScriptLocalization::NIRA_HEROS_NAME());
    locateObjectPrompt->OnObjectLocated += engine::Bind(this, &NiraLocationGameManager::OnNiraLocated);
}

void NiraLocationGameManager::OnNiraLocated() {
    if (!locateObjectPrompt) return;
    // Takes off the handler that LocateNira added, so a later showing of the prompt does not carry
    // two of them.
    locateObjectPrompt->OnObjectLocated -= engine::Bind(this, &NiraLocationGameManager::OnNiraLocated);
    locateObjectPrompt->Hide();
}

void NiraLocationGameManager::DoWin(location::ILocationGameplay* play) {
    // The outro panel must know the result before the base class carries on with the win.
    SetIsWon(true);
    LocationGameManager::DoWin(play);
}

void NiraLocationGameManager::Lose() {
    if (INiraLocationGameOutroUI* outro = NiraUiOutro()) outro->SetIsWon(false);
    LocationGameManager::Lose();
}

// Win and lose run the same kind of chain as the intro: the overridable Nira step, then its Done
// method, then the base class. An override that plays something must end by calling the matching
// Done method.
void NiraLocationGameManager::OutroWin() { OutroWinNira(); }
void NiraLocationGameManager::OutroWinNira() { OutroWinNiraDone(); }
void NiraLocationGameManager::OutroWinNiraDone() { LocationGameManager::OutroWinDone(); }
void NiraLocationGameManager::OutroLose() { OutroLoseNira(); }
void NiraLocationGameManager::OutroLoseNira() { OutroLoseNiraDone(); }
void NiraLocationGameManager::OutroLoseNiraDone() { LocationGameManager::OutroLoseDone(); }

void NiraLocationGameManager::OutroDisplayDone() {
    // Saved before the base class ends the outro, while the panel and its transaction are still at
    // hand.
    SaveLevelUp();
    LocationGameManager::OutroDisplayDone();
}

}  // namespace chapters
