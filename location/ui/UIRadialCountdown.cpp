/*
 * Drives a fill image and a number from game time: StartCountdown stores the start and end times
 * and enables the component, and the frame step derives both displays from those times until the
 * fill is 0.
 */
#include "location/ui/UIRadialCountdown.h"

#include <string>

#include "core/ui/controls/CanvasFader.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace location {

namespace {
float Now() {
    return static_cast<float>(engine::Engine::Current().GameTime());
}
}  // namespace

void UIRadialCountdown::WhenStarted() {
    imgRadial = GetComponentInChildren<engine::Image>(true);
    txtCounter = GetComponentInChildren<engine::Text>(true);
    if (core::CanvasFader* fader = _fader.Get()) fader->SetAlpha(0);
    SetEnabled(false);
}

void UIRadialCountdown::StartCountdown(float seconds) {
    if (core::CanvasFader* fader = _fader.Get()) fader->FadeIn(FadeInSeconds, 1, true);
    fTotalDur = seconds;
    fCountdownStartTime = Now();
    fCountdownEndTime = fCountdownStartTime + seconds;
    SetEnabled(true);
}

float UIRadialCountdown::TotalSecondsElapsed() const {
    return Now() - fCountdownStartTime;
}

void UIRadialCountdown::EachFrame() {
    // The end time is passed first, so the fill falls from 1 to 0: 2.5 s into a 10 s countdown it
    // is 0.75, and the 7.5 s left are shown as 8.
    float fill = engine::Mathf::InverseLerp(fCountdownEndTime, fCountdownStartTime, Now());
    if (engine::Image* image = imgRadial.Get()) image->SetFillAmount(fill);
    if (engine::Text* text = txtCounter.Get())
        text->SetText(std::to_string(engine::Mathf::CeilToInt(fill * fTotalDur)));
    if (fill == 0) {
        if (OnCountdownElapsed) OnCountdownElapsed();
        SetEnabled(false);
    }
}

}  // namespace location
