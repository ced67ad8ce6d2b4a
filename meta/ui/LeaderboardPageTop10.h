#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "meta/ui/LeaderboardPageUI.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

class LeaderboardPageUserUI;

// The top-10 block of the leaderboard page: the first three places, and the full ten behind
// the expand button. Each tap on a row is forwarded once as `OnProfileClicked`.
class LeaderboardPageTop10 : public core::TweenFadeUI {
public:
    static LeaderboardPageTop10* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _title;
    std::array<engine::Ref<LeaderboardPageUserUI>, 3> _topUsers;
    engine::Ref<engine::Transform> _rowsContainer;
    engine::Ref<engine::CanvasGroup> _top3Group;
    engine::Ref<engine::CanvasGroup> _top10Group;
    engine::Ref<engine::Button> _expandButton;
    engine::Ref<engine::Image> _dropdownCaret;
    float _tweenDuration = 0.5f;

    engine::Delegate<void(const std::string& challengeId)> OnLeaderboardExpanded;
    engine::Delegate<void(const std::string& challengeId)> OnLeaderbordCollapsed;
    engine::Delegate<void(const std::string& userId)> OnProfileClicked;

    void Setup() override;
    void Cleanup() override;
    void Init(const std::string& title, const std::string& challengeID,
              std::shared_ptr<engine::Sprite> collectibleIcon, const engine::Color& color,
              const std::vector<LeaderboardPageUI::LeaderboardUser>& users);
    void DoSelectExpandButton();
    void DoUserClicked(const std::string& id);

    bool IsExpanded() const { return _expanded; }
    // The rows of the full list, in child order (collected at the first `Init`).
    std::vector<LeaderboardPageUserUI*> ListRows() const;

protected:
    // Hidden, the block stays active: the page around it decides whether it shows.
    bool _activeHide() const override { return true; }

private:
    static constexpr size_t kListRows = 10;

    void Expand();
    void Collapse();
    void KillTweens();

    std::vector<engine::Ref<LeaderboardPageUserUI>> _listRows;
    bool _rowsCollected = false;
    engine::TweenPtr _caretUp;
    engine::TweenPtr _caretDown;
    engine::TweenPtr _showTop3;
    engine::TweenPtr _hideTop3;
    engine::TweenPtr _showTop10;
    engine::TweenPtr _hideTop10;
    bool _expanded = false;
    std::string _challengeId;
    std::shared_ptr<engine::Sprite> _collectibleIcon;
    engine::Color _leaderboardColor = engine::Color::White();
};

}  // namespace meta
