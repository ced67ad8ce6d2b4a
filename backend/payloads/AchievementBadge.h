#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "host/localization/LocKeyLookup.h"

namespace engine {
class Texture2D;
}

namespace backend {

// The badge definition a challenge points at, authored with the content.
class AchievementBadge {
public:
    std::string Id;  // the backend's achievement id
    host::LocKeyLookup LocName;
    host::LocKeyLookup RewardText;
    std::shared_ptr<engine::Texture2D> Texture;
    engine::Color EdgeColor;
    engine::Color AltColor;

    std::string Name() const { return LocName.ToString(); }
    // The reward key's translation when it has a key, else the text set here, else the name.
    std::string RewardRichText() const {
        if (RewardText.KeyIsValid()) return RewardText.ToString();
        if (!_rewardText.empty()) return _rewardText;
        return LocName.ToString();
    }
    void SetRewardRichText(std::string text) { _rewardText = std::move(text); }

private:
    std::string _rewardText;
};

}  // namespace backend
