#pragma once
#include <string>

#include "backend/payloads/PayloadAccomplishment.h"
#include "chapters/data/ILocationGameData.h"
#include "chapters/data/ISetup.h"

namespace session {
class IGameDataManager;
}

namespace location {

// Score, total score, health and total health of one location game, and the accomplishment record
// its collectible transaction carries. Made by the gameplay for each game; no bounds are applied.
class LocationGameData : public ILocationGameData, public ISetup {
public:
    explicit LocationGameData(session::IGameDataManager* gameDataManager);

    // A fresh record for the selected game, score 0, announced.
    void Setup() override;
    void Cleanup() override {}
    void Update() override;
    int GetScore() const override { return score; }
    int GetTotalScore() const override { return totalScore; }
    void SetScore(int value) override;
    void SetTotalScore(int value) override;
    void AddScore(int value) override;
    int GetHealth() const override { return health; }
    int GetTotalHealth() const override { return totalHealth; }
    void SetHealth(int value) override;
    void SetTotalHealth(int value) override;
    void AddHealth(int value) override;

    void SetAccomplishmentDuration(float seconds) override;
    void SetAccomplishmentValue(const std::string& id, const std::string& context, float value) override;
    // Adds to the number kept as text (made from nothing when missing); a text that does not read
    // as a number counts 0, with a warning.
    void IncrementAccomplishmentValue(const std::string& id, const std::string& context, float difference) override;
    backend::PayloadAccomplishment& GetAccomplishmentPayload() override { return accomplishmentPayload; }

protected:
    int score = 0;
    int totalScore = 0;
    int health = 0;
    int totalHealth = 0;
    backend::PayloadAccomplishment accomplishmentPayload;
    session::IGameDataManager* _gameDataManager = nullptr;
};

}  // namespace location
