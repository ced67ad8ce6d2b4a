#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Image;
class Sprite;
}  // namespace engine

namespace core {

// A frame-by-frame sprite animation on the image of its own object (the loading spinner's). While
// it runs and `Animate` is set, `Phase` advances by `FrameRate` frames a second over the frames;
// passing 1 loops (with `Loop`) or completes (then the component switches off on the last frame).
// The image's pivot follows each frame's pivot, so frames of different sizes stay aligned.
// Without frames it does nothing.
class MultiFrameImage : public engine::Component {
public:
    engine::Delegate<void()> OnAnimationProgressed;
    engine::Delegate<void()> OnAnimationCompleted;
    engine::Delegate<void()> OnAnimationLooped;

    float Phase = 0;
    std::vector<std::shared_ptr<engine::Sprite>> Frames;
    float CurrentFrame = 0;
    bool Animate = false;
    float FrameRate = 30;
    bool Loop = false;

    MultiFrameImage() = default;
    // A copy (a clone) takes the settings and handlers, not a pending show of the original.
    MultiFrameImage(const MultiFrameImage& other);

    // Frame 0; finds the image and the sound (looping with `Loop`); runs only while `Animate`.
    void Setup();
    // Ignored while a delayed show is pending. After `delay` seconds of game time (at once
    // without one): `Animate` = animate, the image on, phase 0, the sound played.
    void Show(bool animate = true, float delay = 0);
    // Cancels a pending delayed show, stops animating and switches the image off.
    void Hide();

    bool IsShowPending() const { return _delayedShowPending; }

    void WhenStarted() override { Setup(); }
    void EachFrame() override;

private:
    void DoShow(bool animate);
    engine::Routine DelayedShow(float delay, bool animate);
    void ShowFrame();

    engine::Ref<engine::Image> img;
    engine::Ref<engine::AudioSource> audioSrc;
    engine::RoutineHandle DelayedShowCR;
    bool _delayedShowPending = false;
};

}  // namespace core
