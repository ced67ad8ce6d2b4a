#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
class CanvasGroup;
class Text;
}  // namespace engine
namespace host {
class LocString;
}

namespace runner {

// The countdown before running: "Ready?", the numbers and "Go!", one step every `_stepDuration`
// seconds of game time, each step fading and shrinking its panel.
class CountdownUI : public engine::Component {
public:
    static constexpr float _minAlpha = 0;
    static constexpr float _minScale = 0.7f;

    CountdownUI() = default;
    // A copy runs no countdown and shares no tween with the original.
    CountdownUI(const CountdownUI& other);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _text;
    std::shared_ptr<engine::AudioClip> _countdownAudioClip;
    float _stepDuration = 0.7f;
    std::shared_ptr<host::LocString> _countdownBeginMessage;
    std::shared_ptr<host::LocString> _countdownFinishedMessage;

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    // Stops a running countdown and counts `steps` steps; `callback` runs after the last one.
    void StartCountdown(int steps, engine::Delegate<void()> callback);
    void StopCountdown();
    bool IsCountingDown() const { return _running; }

private:
    engine::Routine Countdown(int steps, engine::Delegate<void()> callback);
    void ShowPanel(bool visible);
    void BuildTweens();

    engine::RoutineHandle _countdownCr;
    bool _running = false;
    unsigned _generation = 0;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::TweenPtr _alphaTween, _scaleTween;
};

}  // namespace runner
