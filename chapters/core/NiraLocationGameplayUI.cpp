/*
 * Feeds the chapter HUD from two sources: the collectible definition, cast to the chapter's own
 * type, and the user's game data. Setup takes the objective's icon and text from the definition
 * and measures the progress bar; SetScore then reuses that text and width. SetupSpendables gathers
 * ids and counts into a local list, sorts it and hands each entry to SetupSpendable, which picks
 * the icon class. A flag raised and lowered with the level-up tutorial decides whether
 * UpdateSpendableUI reaches the base class. Panels, labels and images are optional, so each is
 * tested before use.
 */
#include "chapters/core/NiraLocationGameplayUI.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "backend/payloads/TumbraLevelUpTutorialDef.h"
#include "chapters/core/NiraLevelTutorialPanel.h"
#include "chapters/core/SpendableAbilityIcons.h"
#include "chapters/core/abilities/PotionHealthSpendableAbility.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/scene/HealthPotionUI.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "engine/compat/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/InventoryPanelUI.h"
#include "session/data/DataSpendable.h"
#include "session/scene/GameSceneController.h"
#include "session/ui/GameSceneUI.h"

namespace chapters {

void NiraLocationGameplayUI::Setup() {
    // Lowers the tutorial flag before the base setup runs, so that a tutorial left from an earlier
    // play cannot hold back UpdateSpendableUI.
    HideLevelUpTutorial();
    location::LocationGameplayUI::Setup();
    if (const auto* chapter = dynamic_cast<const TumbraDataCollectible*>(CollectibleDataAsset().get())) {
        std::shared_ptr<engine::Sprite> icon;
        if (const auto& texture = chapter->IconObjective)
            icon = engine::Sprite::Create(texture,
                                          engine::Rect(0, 0, static_cast<float>(texture->Width()),
                                                       static_cast<float>(texture->Height())),
                                          engine::Vector2(0.5f, 0.5f));
        // Without an objective texture the icon is null here, and the image is given that null
        // instead of keeping an earlier picture.
        SetVictoryIconSprite(std::move(icon));
        _objectiveText = chapter->VictoryObjective.LocalizedString();
    }
    // SetScore multiplies its fraction by this width, so it has to be measured before the first
    // score resizes the bar. While it is still 0, every score gives a bar of zero width.
    if (engine::RectTransform* fill = _fillVictoryObjective.Get()) _fillVictoryObjectiveFullWidth = fill->Rect().width;
    SetupHealthPotionUI();
}

void NiraLocationGameplayUI::Cleanup() {
    location::LocationGameplayUI::Cleanup();
    CleanupHealthPotionUI();
}

void NiraLocationGameplayUI::SetupHealthPotionUI() {
    HealthPotionUI* potion = _healthPotionUI.Get();
    if (!potion) return;
    potion->Setup();
    // The offer shows the potion's own picture, as the bar shows each spendable's. A game without
    // the potion among its spendables shows none, and that is no fault worth a warning.
    const std::string id = PotionHealthSpendableAbility::PotionHealthSpendableId;
    std::shared_ptr<engine::Sprite> picture;
    if (session::IGameDataManager* data = _appDataManager ? _appDataManager->GetGameDataManager() : nullptr) {
        const session::IGameDataManager::SpendableList& spendables = data->Spendables();
        const auto definition = std::find_if(spendables.begin(), spendables.end(),
                                             [&id](const auto& s) { return s && s->Id == id; });
        // The list may hold null entries, which the search skips. The sprite is requested only
        // when the definition has a texture.
        if (definition != spendables.end() && (*definition)->Texture) picture = data->GetSpendableSprite(id);
    }
    potion->SetPotionSprite(std::move(picture));
}

void NiraLocationGameplayUI::CleanupHealthPotionUI() {
    if (HealthPotionUI* potion = _healthPotionUI.Get()) potion->Cleanup();
}

void NiraLocationGameplayUI::SetScore(float score, float totalScore) {
    engine::Text* label = _textVictoryObjective.Get();
    if (!label) return;
    // A total of 0 has no fraction: an empty bar.
    const float fraction = totalScore != 0 ? std::clamp(score / totalScore, 0.0f, 1.0f) : 0.0f;
    // The label shows the raw numbers while the bar is clamped: 12 of 10 prints both values but
    // fills to 1.0. With a full width of 200, a score of 3 of 12 gives 0.25 and a bar 50 wide.
    label->SetText(engine::compat::Format(ScoreFormat, score, totalScore, _objectiveText));
    if (engine::RectTransform* fill = _fillVictoryObjective.Get())
        fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, fraction * _fillVictoryObjectiveFullWidth);
}

void NiraLocationGameplayUI::SetVictoryIconSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = _imageVictoryIcon.Get()) image->SetSprite(std::move(sprite));
}

void NiraLocationGameplayUI::SetupSpendables() {
    // Emptied before the checks, so the early returns below leave no icons from a previous setup.
    spendableIcons = {};
    const auto* chapter = dynamic_cast<const TumbraDataCollectible*>(CollectibleDataAsset().get());
    // Tables absent from the definition read empty; only a definition with neither is invalid.
    if (!chapter || (chapter->SpendablesRequired.Empty() && chapter->MultiSpendablesRequired.Empty())) {
        engine::Debug::LogError("NiraLocationGameplayUI: the chapter collectible definition was invalid");
        return;
    }
    const bool signedIn = IsSignedIn();
    session::IUserGameDataManager* user = UserGameData();
    // Without user data nothing counts as unlocked, so the bar can then be filled only through the
    // guest branch of the groups.
    auto unlocked = [user](const std::string& id) { return user && user->IsSpendableUnlocked(id); };
    auto owns = [user](const std::string& id) { return user && user->Spendables().Find(id) != nullptr; };

    std::vector<std::pair<std::string, int>> bar;
    auto listed = [&bar](const std::string& id) {
        return std::any_of(bar.begin(), bar.end(), [&id](const auto& entry) { return entry.first == id; });
    };
    // Only the ids are used; the count shown is the player's stock, not the required amount.
    // Ownership is not tested here, unlike in the groups below.
    for (const auto& [id, required] : chapter->SpendablesRequired)
        if (unlocked(id)) bar.emplace_back(id, signedIn ? Stock(id) : GuestCount);
    for (const auto& [groupId, required] : chapter->MultiSpendablesRequired) {
        std::shared_ptr<session::IGameDataManager::SpendableList> group = GetMultiSpendableTypeDefinitionById(groupId);
        if (!group) continue;
        for (const auto& spendable : *group) {
            // An id already taken from the required table or an earlier group keeps its first
            // entry, so no group adds a second icon for it.
            if (!spendable || listed(spendable->Id)) continue;
            // A guest's groups skip the unlock test.
            if (!signedIn)
                bar.emplace_back(spendable->Id, GuestCount);
            else if (unlocked(spendable->Id) && owns(spendable->Id))
                bar.emplace_back(spendable->Id, Stock(spendable->Id));
        }
    }
    if (bar.empty()) {
        engine::Debug::LogWarning("There are no spendables to load!");
        return;
    }
    // Stable, so equal counts keep the order in which they were gathered: A 2, B 5, C 2 becomes B,
    // A, C. A guest's entries all have the same count and stay in definition order, required ones
    // first.
    std::stable_sort(bar.begin(), bar.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [id, count] : bar) SetupSpendable(id, count);
}

void NiraLocationGameplayUI::SetupSpendable(const std::string& spendableId, int count) {
    // The visitor passes the icon class as a template argument only, which selects the base's
    // SetupSpendable template. The using-declaration in the header keeps that template visible
    // beside this override.
    VisitSpendableAbilityIcon(spendableId, [&]<class Icon>() { SetupSpendable<Icon>(spendableId, count); });
}

void NiraLocationGameplayUI::UpdateSpendableUI(const std::string& spendableId) {
    // Only this refresh is held back during the tutorial; a direct SetSpendableCount still changes
    // the bar and the inventory panel.
    if (_isMonsterTutorial) return;
    location::LocationGameplayUI::UpdateSpendableUI(spendableId);
}

void NiraLocationGameplayUI::SetSpendableCount(const std::string& spendableId, int count) {
    location::LocationGameplayUI::SetSpendableCount(spendableId, count);
    MirrorToInventoryPanel(spendableId, count);
}

void NiraLocationGameplayUI::MirrorToInventoryPanel(const std::string& spendableId, int count) {
    // Any link of this chain may be absent, or the scene controller may be of another type; the
    // count then stays in the HUD alone.
    core::ISceneStatesController* states = _appController ? _appController->GetSceneStateController() : nullptr;
    auto* scene = states ? dynamic_cast<session::GameSceneController*>(states->GetSceneController()) : nullptr;
    session::GameSceneUI* ui = scene ? scene->GetGameSceneUI() : nullptr;
    if (meta::InventoryPanelUI* inventory = ui ? ui->GetInventoryPanelUI() : nullptr)
        inventory->SetSpendableAmount(spendableId, count);
}

void NiraLocationGameplayUI::ShowLevelUpTutorial(const backend::TumbraLevelUpTutorialDef& tutorial) {
    NiraLevelTutorialPanel* panel = tutorial_LevelUp.Get();
    if (!panel) return;
    // Raised only once the panel is known to exist, so a HUD without one keeps refreshing its
    // counts.
    _isMonsterTutorial = true;
    panel->Init(tutorial.TutorialTitle(), tutorial.TutorialText());
    panel->Show();
    if (!tutorial.HighlightedSpendables.empty()) SpendableSelectorJumpTo(tutorial.HighlightedSpendables.front());
}

void NiraLocationGameplayUI::HideLevelUpTutorial() {
    NiraLevelTutorialPanel* panel = tutorial_LevelUp.Get();
    if (!panel) return;
    _isMonsterTutorial = false;
    panel->Hide();
}

void NiraLocationGameplayUI::ShowHealthPotionUI(engine::Delegate<void(bool used)> onDismiss) {
    HealthPotionUI* potion = _healthPotionUI.Get();
    // Without the panel the offer cannot be taken.
    if (!potion) {
        // Answers at once, so the caller is not left waiting for a dismissal that cannot come.
        if (onDismiss) onDismiss(false);
        return;
    }
    // Stored before the panel is shown, so the handler is in place by the time the player can
    // answer. It replaces the handler of an earlier offer.
    potion->OnDismiss = std::move(onDismiss);
    potion->ShowTween();
}

}  // namespace chapters
