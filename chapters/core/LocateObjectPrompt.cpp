/*
 * Watches whether a target stays near the middle of the camera's view. Showing the prompt sets the
 * text and target, restarts the timer and enables the component; EachFrame then compares
 * directions until the target has been in view long enough, and ObjectLocated reports it and
 * switches the watching off. A lost camera or target also ends the wait with a report.
 */
#include "chapters/core/LocateObjectPrompt.h"

#include "core/ui/controls/CanvasFader.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"

namespace chapters {

namespace {
float PromptTime() { return static_cast<float>(engine::Engine::Current().GameTime()); }
}  // namespace

std::string LocateObjectPrompt::FormatLookAroundToFind() const {
    return host::LocTranslations::GetTranslation("NIRA_TUTORIAL_LOOK_AROUND_TO_FIND", "");
}

// The offset stays stored, so a later call of the overload without one still aims with it.
void LocateObjectPrompt::ShowLocateTargetPrompt(engine::Transform* target, const std::string& displayName,
                                                const engine::Vector3& offset) {
    SetOffset(offset);
    ShowLocateTargetPrompt(target, displayName);
}

void LocateObjectPrompt::ShowLocateTargetPrompt(engine::Transform* target, const std::string& displayName) {
    if (_textInstruction) _textInstruction->SetText(engine::compat::Format(FormatLookAroundToFind(), displayName));
    _target = target;
    if (_fader) _fader->FadeIn(0.25f, 1, true);
    // The wait counts from now, so a target already in view must still stay there for the full
    // `_minDurationInView`.
    _lastTimeOutOfView = PromptTime();
    _objectWasLocated = false;
    SetEnabled(true);
}

void LocateObjectPrompt::Hide() {
    if (_fader) _fader->FadeOut(0.25f, 0);
}

void LocateObjectPrompt::ObjectLocated() {
    _objectWasLocated = true;
    if (OnObjectLocated) OnObjectLocated();
    SetEnabled(false);
}

void LocateObjectPrompt::EachFrame() {
    if (!_cameraTrans || !_target) {
        if (_fader && _fader->Alpha() == 1) _fader->FadeOut(0.25f, 0);
        SetEnabled(false);
        // Whoever waits for the target must not wait for ever.
        if (!_objectWasLocated) {
            // The flag keeps a target that was already reported from being reported a second time
            // here.
            _objectWasLocated = true;
            if (OnObjectLocated) OnObjectLocated();
        }
        return;
    }
    const engine::Vector3 direction = (_target->Position() + _offset - _cameraTrans->Position()).Normalized();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them: a
    // target 10 degrees off gives about 0.98 and counts as in view, one 30 degrees off gives about
    // 0.87 and restarts the timer.
    const float dot = engine::Vector3::Dot(direction, _cameraTrans->Forward());
    if (dot < _minDotThreshold)
        _lastTimeOutOfView = PromptTime();
    else if (PromptTime() - _lastTimeOutOfView >= _minDurationInView)
        ObjectLocated();
}

}  // namespace chapters
