#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/panels/BaseUI.h"
#include "engine/compat/DateTime.h"
#include "engine/compat/TimeSpan.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class Sprite;
class Text;
class Texture2D;
class Transform;
}  // namespace engine

namespace meta {

class CountdownTimerUI;

// One challenge's card on the my-stats screen's challenges tab, collapsed or expanded: name,
// description, rank, badge with its edge colour, reward icons and the time left in words.
class ChallengesTabSubpanelUI : public core::BaseUI {
public:
    struct ChallengeParameters {
        std::string DisplayName;
        std::string DisplayDescription;
        // Counted from 0; negative: no rank (shown as "-").
        int Rank = -1;
        std::shared_ptr<engine::Texture2D> ChallengeBadge;
        // The rewards as (count, icon), in order; equal counts are kept apart.
        std::vector<std::pair<int, std::shared_ptr<engine::Sprite>>> Spendables;
        engine::Color BadgeEdgeColor = engine::Color::White();
        engine::compat::DateTime EndsAt;
        engine::compat::DateTime StartsAt;
    };

    static constexpr const char* format_Rank = "<color=white>rank</color> {0}";
    static constexpr float _expansionSpeed = 4;

    // A card under `parent` with both looks; its countdown counts down to its end time.
    static ChallengesTabSubpanelUI* Create(engine::Transform* parent, const std::string& name);

    engine::Ref<engine::Button> _toggleSubpanelExpandButton;
    engine::Ref<engine::CanvasGroup> _minimizedGroup;
    engine::Ref<engine::CanvasGroup> _expandedGroup;
    engine::Ref<CountdownTimerUI> _timer;
    std::vector<engine::Ref<engine::RawImage>> _rawImageBadge;
    std::vector<engine::Ref<engine::RawImage>> _rawImageBadgeEdge;
    std::vector<engine::Ref<engine::Text>> _textCountdown;
    std::vector<engine::Ref<engine::Text>> _textName;
    std::vector<engine::Ref<engine::Text>> _textRank;
    // The first is never used for rewards.
    std::vector<engine::Ref<engine::Image>> _imageRewardTokens;
    engine::Ref<engine::Text> _textDescription;
    bool _isExpanded = false;

    engine::Delegate<void(ChallengesTabSubpanelUI*)> OnToggleSubpanelExpand;
    std::function<bool()> ParentIsVisible;

    void Setup() override;
    void Cleanup() override;
    void Show() override;
    void Hide() override;

    void SetChallenge(const ChallengeParameters& parameters);
    // Instant: at once; otherwise over 0.25 s, left alone when already moving that way.
    void Expand(bool instant);
    void Collapse(bool instant);
    bool IsExpanded() const { return _isExpanded; }

    bool IsValid() const { return _isValid; }
    float ExpansionPhase() const { return _expansionPhase; }
    const ChallengeParameters& CurrentParameters() const { return _currentParameters; }

private:
    void DoToggleClicked();
    void DoTimerUpdate(engine::compat::TimeSpan timeLeft);
    void Move(float velocity, bool instant, float instantPhase);
    void ApplyPhase();
    engine::Routine UpdateExpansion();

    float _expansionPhase = 0;
    float _expansionVelocity = 0;
    engine::RoutineHandle _updateExpansionCR;
    bool _isValid = false;
    ChallengeParameters _currentParameters;
    std::string _sb;
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::RectTransform> _minimizedRect;
    engine::Ref<engine::RectTransform> _expandedRect;
};

}  // namespace meta
