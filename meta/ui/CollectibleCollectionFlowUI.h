#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/CollectionChallengeProgress.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace backend {
class AchievementBadge;
}
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
namespace session {
class DataCollectible;
}

namespace meta {

// The pages the player sees after collecting an item: the item, the challenge progress and the
// badges earned. It reports `OnFlowCompleted` when the player finishes it; the owner hides it.
class CollectibleCollectionFlowUI : public core::TweenFadeUI {
public:
    struct Parameters {
        std::shared_ptr<session::DataCollectible> Collectible;
        std::optional<backend::CollectionChallengeProgress> Challenge;
        std::vector<std::shared_ptr<backend::AchievementBadge>> Badges;
        bool IsPreview = false;
        std::string UserName;
        std::string ProfileUrl;
    };

    static CollectibleCollectionFlowUI* Create(engine::Transform* parent);

    // The player finished the pages (continue pressed).
    engine::Delegate<void()> OnFlowCompleted;

    void Setup() override;
    void Cleanup() override;
    // Fills the pages; the title shows the item's display name ("" without one). A game's flow
    // adds its own pages.
    virtual void Init(const Parameters& parameters);
    // The flow reached its leaderboard step without leaderboard data; this flow has no
    // leaderboard page, so there is nothing to skip.
    virtual void LeaderboardHasInvalidData() {}
    const Parameters& CurrentParameters() const { return _parameters; }

    engine::Button* ContinueButton() const { return _continue.Get(); }

protected:
    // The pages' objects under this panel's object (what Create lays out).
    void BuildPages();

private:
    void DoContinue();

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _badges;
    engine::Ref<engine::Button> _continue;
    Parameters _parameters;
};

}  // namespace meta
