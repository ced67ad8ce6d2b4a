#pragma once
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace core {

// What a redeemed code needs of the avatar creator, which owns the avatar collection. Until the
// creator registers itself (CodeRedemptionController::SetAvatarSteps), nothing is unlocked, the
// reward shows no picture and the backend's part name.
class ICodeRedemptionAvatarSteps {
public:
    virtual ~ICodeRedemptionAvatarSteps() = default;
    // Unlocks the part in the player's avatar collection.
    virtual void UnlockPart(const std::string& partId) = 0;
    // A picture of the part for the reward panel; null when none could be taken.
    virtual std::shared_ptr<engine::Texture> TakePartSnapshot(const std::string& partId) = 0;
    // The part's display name; `fallback` (the backend's name) when the collection has none.
    virtual std::string GetPartName(const std::string& partId, const std::string& fallback) const = 0;
};

}  // namespace core
