#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/ui/SpendableIconUI.h"

namespace engine {
class Sprite;
}

namespace meta {

// What an impulse purchase brought, one queued reward at a time; it hides by itself after its
// disappear time on the game clock.
class ImpulsePurchaseRewardUI : public core::TweenFadeUI {
public:
    struct ImpulsePurchaseRewardUIPanelParamaters {
        std::string Message;
        // (sprite, count) in the order given.
        std::vector<std::pair<std::shared_ptr<engine::Sprite>, int>> SpendablesEarned;
    };

    static ImpulsePurchaseRewardUI* Create(engine::Transform* parent);

    engine::Ref<engine::Button> _buttonAdvance;
    engine::Ref<engine::Transform> _spendablesContainer;
    engine::Ref<engine::Text> _textMessage;
    engine::Ref<SpendableIconUI> _spendableIconTemplate;
    float _disappearTime = 3;

    void Setup() override;
    // Also cancels the automatic hide.
    void Cleanup() override;
    // Shown at once with the next reward (hidden at once when there is none); the automatic hide
    // is scheduled anew.
    void Show() override;
    // Hidden at once; the automatic hide is cancelled.
    void Hide() override;
    void DoClickHardwareBackButton() override;

    // Queues a reward; before `Setup` there is no queue and the reward is dropped with an error.
    void AddData(ImpulsePurchaseRewardUIPanelParamaters data);
    void DoButtonAdvanceSelected();

    size_t QueuedCount() const { return _queue ? _queue->size() : 0; }
    // The reward on screen.
    const ImpulsePurchaseRewardUIPanelParamaters& Shown() const { return _shown; }

private:
    void DequeueNextData();
    void CancelScheduledHide();

    std::optional<std::deque<ImpulsePurchaseRewardUIPanelParamaters>> _queue;
    ImpulsePurchaseRewardUIPanelParamaters _shown;
    engine::TweenPtr _scheduledHide;
};

}  // namespace meta
