#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace core {
class CanvasFader;
}
namespace engine {
class Image;
class Text;
}  // namespace engine

namespace location {

// A radial timer: a fill image running from full to empty over the given seconds of game time
// and a counter of the whole seconds left; `OnCountdownElapsed` once at the end. Its per-frame
// work runs only between start and end.
class UIRadialCountdown : public engine::Component {
public:
    static constexpr float FadeInSeconds = 0.25f;

    engine::Ref<core::CanvasFader> _fader;
    engine::Ref<engine::Image> imgRadial;
    engine::Ref<engine::Text> txtCounter;
    engine::Delegate<void()> OnCountdownElapsed;

    void StartCountdown(float seconds);
    float TotalSecondsElapsed() const;

    void WhenStarted() override;
    void EachFrame() override;

private:
    float fCountdownStartTime = 0;
    float fCountdownEndTime = 0;
    float fTotalDur = 0;
};

}  // namespace location
