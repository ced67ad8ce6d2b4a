#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/PayloadExperienceInfo.h"
#include "engine/json/OrderedMap.h"
#include "session/data/UserGameDataManager.h"

namespace chapters {

// The signed-in player's chapter-game data: besides the framework's counts, the experience per
// chapter and the unlock rules of chapters and spendables.
class TumbraUserGameDataManager : public session::UserGameDataManager {
public:
    using ExperienceTable = engine::OrderedMap<std::string, backend::PayloadExperienceInfo>;

    // Chapter id -> experience; none until user data with chapter experience was processed.
    std::optional<ExperienceTable>& Experience() { return _experience; }
    const std::optional<ExperienceTable>& Experience() const { return _experience; }
    void SetExperience(std::optional<ExperienceTable> value) { _experience = std::move(value); }
    // Chapter ids by ChapterIndex; none until the scene sets them (signed-in players only).
    const std::optional<std::vector<std::string>>& ChapterIdsInUnlockOrder() const { return _chapterIdsInUnlockOrder; }
    void SetChapterIdsInUnlockOrder(std::optional<std::vector<std::string>> value) {
        _chapterIdsInUnlockOrder = std::move(value);
    }
    // Spendable id -> the chapter level it unlocks at; none until the scene sets it.
    const std::optional<engine::OrderedMap<std::string, int>>& SpendablesUnlockLevels() const {
        return _spendablesUnlockLevels;
    }
    void SetSpendablesUnlockLevels(std::optional<engine::OrderedMap<std::string, int>> value) {
        _spendablesUnlockLevels = std::move(value);
    }

    void ProcessPayloadTransactionCollectible(std::shared_ptr<backend::PayloadTransactionCollectible> payload) override;
    bool IsCollectibleUnlocked(const std::string& collectibleId) const override;
    bool IsSpendableUnlocked(const std::string& spendableId) const override;
    bool IsChapterGameManager() const override { return true; }
    void ProcessPayloadUserGameData(std::shared_ptr<backend::PayloadUserGameData> payload) override;
    std::shared_ptr<backend::PayloadUserGameData> CreatePayloadUserGameData() const override;

    // Copies the values of each chapter record of `experience` whose chapter is known into the
    // player's record, then raises the update.
    virtual void ProcessXPOverride(const backend::PayloadExperienceInfo& experience);
    std::vector<std::string> GetUnlockedSpendables() const;
    std::vector<std::string> GetUnlockedCollectibles() const;

private:
    std::optional<ExperienceTable> _experience;
    std::optional<std::vector<std::string>> _chapterIdsInUnlockOrder;
    std::optional<engine::OrderedMap<std::string, int>> _spendablesUnlockLevels;
    bool _hasCollectibleTable = false;  // set by the first player state processed
};

}  // namespace chapters
