#pragma once
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// The "you got it" note after an impulse purchase. Data is queued; each `Show` takes the next
// entry, and the panel fades out by itself after its display time.
class ImpulsePurchaseRewardUI : public core::TweenFadeUI {
public:
    struct ImpulsePurchaseRewardUIPanelParamaters {
        std::string Message;
        // (sprite, count) in the order given.
        std::vector<std::pair<std::shared_ptr<engine::Sprite>, int>> SpendablesEarned;
    };

    static ImpulsePurchaseRewardUI* Create(engine::Transform* parent);

    // Seconds of game time the note stays up.
    float displaySeconds = 3;

    void Setup() override;
    void Cleanup() override;
    void AddData(ImpulsePurchaseRewardUIPanelParamaters data);
    // Shows the next queued entry and starts the display time; with an empty queue it logs a
    // warning and stays as it is.
    void Show() override;
    void Hide() override;

    size_t QueuedCount() const { return _queue.size(); }
    const ImpulsePurchaseRewardUIPanelParamaters& Shown() const { return _shown; }

private:
    engine::Routine HideAfter(float seconds);

    std::deque<ImpulsePurchaseRewardUIPanelParamaters> _queue;
    ImpulsePurchaseRewardUIPanelParamaters _shown;
    engine::Ref<engine::Text> _message;
    engine::Ref<engine::Transform> _spendablesRoot;
};

}  // namespace meta
