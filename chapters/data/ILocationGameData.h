#pragma once
#include <string>

#include "engine/core/Delegate.h"

namespace backend {
struct PayloadAccomplishment;
}

namespace location {

// The running numbers of one location game and its accomplishment record, as the gameplay and
// the HUD see them.
class ILocationGameData {
public:
    virtual ~ILocationGameData() = default;

    // Raised with the data on every change. Assign to replace the handler, += to add one.
    engine::Delegate<void(ILocationGameData*)> OnUpdate;

    // Announces the current numbers (a plain operation, not a per-frame step).
    virtual void Update() = 0;
    virtual void AddScore(int value) = 0;
    virtual int GetScore() const = 0;
    virtual int GetTotalScore() const = 0;
    virtual void SetScore(int value) = 0;
    virtual void SetTotalScore(int value) = 0;
    virtual int GetHealth() const = 0;
    virtual int GetTotalHealth() const = 0;
    virtual void SetHealth(int value) = 0;
    virtual void SetTotalHealth(int value) = 0;
    virtual void AddHealth(int value) = 0;
    virtual void SetAccomplishmentDuration(float seconds) = 0;
    virtual void SetAccomplishmentValue(const std::string& id, const std::string& context,
                                        float value) = 0;
    virtual void IncrementAccomplishmentValue(const std::string& id, const std::string& context,
                                              float difference) = 0;
    virtual backend::PayloadAccomplishment& GetAccomplishmentPayload() = 0;
};

}  // namespace location
