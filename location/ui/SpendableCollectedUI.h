#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace location {

// The note that a spendable was collected: shown for a while, then it fades out by itself; a tap
// (not in its first second) fades it out sooner. `OnCompleted` follows every finished fade-out.
class SpendableCollectedUI : public core::TweenFadeUI {
public:
    struct Parameters {
        std::shared_ptr<engine::Sprite> SpendableImage;
        std::string Message1;
        std::string Message2;
        float ShowDuration = 3;  // seconds of game time
    };

    // Seconds after showing before a tap counts.
    static constexpr double TapGuardSeconds = 1.0;

    static SpendableCollectedUI* Create(engine::Transform* parent);

    engine::Delegate<void()> OnCompleted;

    void Setup() override;
    void Cleanup() override;
    // The image, and each non-empty text.
    void Init(const Parameters& parameters);
    // Stamps the time and starts the wait of `ShowDuration`, then `HideTween`.
    void Show() override;
    // Immediate hide; the wait is cancelled.
    void Hide() override;
    // The tap on the panel.
    void DoTap();

protected:
    void HideTweenDone(Callback callback) override;

private:
    engine::Routine WaitAndHide(float seconds);

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _message1;
    engine::Ref<engine::Text> _message2;
    engine::Ref<engine::Button> _tapTarget;
    float _showDuration = 3;
    double _shownAt = 0;
};

}  // namespace location
