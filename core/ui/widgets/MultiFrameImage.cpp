/*
 * Plays a list of sprites on an image by moving a normalized position, Phase, from 0 to 1. Setup
 * finds the image and the sound, and Show, at once or through the DelayedShow routine, ends in
 * DoShow, which rewinds Phase. EachFrame then advances Phase, calls the handlers and lets
 * ShowFrame turn Phase into a sprite and a pivot. The flag _delayedShowPending ties Show,
 * DelayedShow and Hide together, so that one delayed show at most is waiting.
 */
#include "core/ui/widgets/MultiFrameImage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace core {

// DelayedShowCR and _delayedShowPending are left at their defaults, otherwise the copy would
// ignore Show while waiting for a routine it doesn't own. Setup replaces the copied img and
// audioSrc with those found on the copy's own object.
MultiFrameImage::MultiFrameImage(const MultiFrameImage& other)
    : engine::Component(other),
      OnAnimationProgressed(other.OnAnimationProgressed),
      OnAnimationCompleted(other.OnAnimationCompleted),
      OnAnimationLooped(other.OnAnimationLooped),
      Phase(other.Phase),
      Frames(other.Frames),
      CurrentFrame(other.CurrentFrame),
      Animate(other.Animate),
      FrameRate(other.FrameRate),
      Loop(other.Loop),
      img(other.img),
      audioSrc(other.audioSrc) {}

void MultiFrameImage::Setup() {
    CurrentFrame = 0;
    img = GetComponent<engine::Image>();
    audioSrc = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* sound = audioSrc.Get()) sound->SetLoop(Loop);
    SetEnabled(Animate);
}

void MultiFrameImage::Show(bool animate, float delay) {
    // A second call is dropped whole, even with other arguments, until the delay has run out or
    // Hide has cancelled it.
    if (_delayedShowPending) return;
    SetEnabled(true);
    if (delay > 0) {
        _delayedShowPending = true;
        DelayedShowCR = StartRoutine(DelayedShow(delay, animate));
        return;
    }
    DoShow(animate);
}

engine::Routine MultiFrameImage::DelayedShow(float delay, bool animate) {
    co_await engine::WaitForSeconds{delay};
    // Cleared before DoShow, so that Show is accepted again from here on.
    _delayedShowPending = false;
    DoShow(animate);
}

void MultiFrameImage::DoShow(bool animate) {
    Animate = animate;
    if (engine::Image* image = img.Get()) image->SetEnabled(true);
    // Rewinds even when animate is false; Phase then stays 0 and the first frame is shown still.
    Phase = 0;
    if (engine::AudioSource* sound = audioSrc.Get()) sound->Play();
}

void MultiFrameImage::Hide() {
    // Without the stop, the routine would switch the image back on after it was hidden.
    if (_delayedShowPending) StopRoutine(DelayedShowCR);
    _delayedShowPending = false;
    Animate = false;
    if (engine::Image* image = img.Get()) image->SetEnabled(false);
}

void MultiFrameImage::EachFrame() {
    if (Frames.empty()) return;
    float before = Phase;
    bool looped = false, completed = false;
    if (Animate) {
        // Phase covers the whole list, hence the division by the frame count: at 30 frames a
        // second with 60 frames, a step of 0.02 s adds 0.02 * 30 / 60 = 0.01.
        Phase += engine::Time::DeltaTime() * FrameRate / static_cast<float>(Frames.size());
        if (Phase >= 1) {
            if (Loop) {
                // Subtracting 1 instead of setting 0 keeps the overshoot, so 1.02 goes on from
                // 0.02 and the loop keeps its pace.
                Phase -= 1;
                looped = true;
            } else {
                Phase = 1;
                completed = true;
            }
        }
    }
    // A handler may destroy this component. The reference then tests false, and the checks on it
    // return before members are touched.
    engine::Ref<MultiFrameImage> self(this);
    if (Phase != before && OnAnimationProgressed) OnAnimationProgressed();
    if (!self) return;
    if (looped && OnAnimationLooped) OnAnimationLooped();
    if (completed) {
        if (OnAnimationCompleted) OnAnimationCompleted();
        if (!self) return;
        SetEnabled(false);
    }
    ShowFrame();
}

void MultiFrameImage::ShowFrame() {
    // The scale is the last index, not the count: with 11 frames, Phase 0.55 gives 5.5 and so
    // index 5, and Phase 1 gives exactly 10, the last frame.
    CurrentFrame = Phase * static_cast<float>(Frames.size() - 1);
    int index =
        engine::Mathf::Clamp(engine::Mathf::FloorToInt(CurrentFrame), 0, static_cast<int>(Frames.size()) - 1);
    engine::Image* image = img.Get();
    const std::shared_ptr<engine::Sprite>& frame = Frames[static_cast<size_t>(index)];
    if (!image) return;
    image->SetSprite(frame);
    // An empty entry is still handed to the image, but it has no pivot to give, so the previous
    // pivot stays.
    if (frame)
        if (engine::RectTransform* rect = image->GetRectTransform()) rect->SetPivot(frame->Pivot());
}

}  // namespace core
