#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "host/localization/LocKeyLookup.h"

namespace engine {
class Texture2D;
}

namespace backend {

// Placeholder: the badge definition a challenge points at. Its name and reward texts arrive with
// the localization work; until then it only carries its authored data.
class AchievementBadge {
public:
    std::string Id;  // the backend's achievement id
    host::LocKeyLookup LocName;
    host::LocKeyLookup RewardText;
    std::shared_ptr<engine::Texture2D> Texture;
    engine::Color EdgeColor;
    engine::Color AltColor;
    // Still to come: Name(), RewardRichText() and the private reward text behind it.
};

}  // namespace backend
