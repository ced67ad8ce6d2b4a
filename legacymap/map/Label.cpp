/*
 * Shows a text that turns with the main camera and can fade, alone or together with the other
 * labels. TrySetup puts a label once on a list kept in the engine's registry, which the methods
 * for all labels walk. SetText, SetAlpha and StartFading start the camera tracking if needed. With
 * FadeWithView a fade sets only AlphaMultiplier, and TrackCamera multiplies it by the view factor
 * each frame; otherwise the fade writes the canvas group directly.
 */
#include "legacymap/map/Label.h"

#include <cmath>

#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace legacymap {

namespace {
struct LabelList {
    std::vector<engine::Ref<Label>> labels;
};
}  // namespace

std::vector<engine::Ref<Label>>& Label::AllLabels() {
    return engine::Engine::Current().GetRegistry().Get<LabelList>().labels;
}

// A quarter sine wave: 0 and 1 stay, 0.5 becomes about 0.71, so the value changes quickly at first
// and then levels off.
float Label::Smooth(float v) {
    return std::sin(v * engine::Mathf::PI / 2);
}

// Full at 0 degrees, about 0.76 at 22.5 and 0.16 at 45; beyond that a constant 0.1, so a label off
// to the side stays faint instead of vanishing.
float Label::ViewFactor(float angle) {
    return angle > 45 ? 0.1f : Smooth(0.1f + (1 - angle / 45) * 0.9f);
}

engine::CanvasGroup* Label::CanvasGroup() {
    if (!_CanvasGroup) _CanvasGroup = GetComponent<engine::CanvasGroup>();
    return _CanvasGroup.Get();
}

engine::Component* Label::TextElement() const {
    return Text.Get();
}

void Label::ShowText(const std::string& text) {
    if (engine::Text* element = Text.Get()) element->SetText(text);
}

engine::Camera* Label::ViewCamera() const {
    return engine::Camera::Main();
}

void Label::Register() {
    AllLabels().push_back(this);
}

// Called at the start and by the methods that change a label, which may be used before it starts.
// IsSetup keeps a later call from listing it twice or setting a faded-in label back to 0.
void Label::TrySetup() {
    if (IsSetup) return;
    Register();
    if (StartFadedOut) {
        AlphaMultiplier = 0;
        if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(0);
    }
    IsSetup = true;
}

void Label::WhenStarted() {
    TrySetup();
}

void Label::WhenEnabled() {
    // The flag stays set when WhenDisabled stops the routine, so here it tells that tracking has
    // to resume.
    if (IsTrackingCamera) StartTrackCameraCoroutine();
}

void Label::WhenDisabled() {
    StopTrackCameraCoroutine();
}

void Label::MissingText(std::string_view rest, const engine::compat::FormatArg& argument) const {
    engine::Debug::LogError(engine::compat::Format(
        std::string("No Text element set for {0}.{1}, which requires a UI.Text element to ").append(rest),
        {GetSceneObject()->Name(), TypeName(), argument}));
}

void Label::SetText(const std::string& text) {
    TrySetup();
    if (!TextElement()) {
        MissingText("show given text \"{2}\".", text);
        return;
    }
    GetSceneObject()->SetName("Label: " + text);
    ShowText(text);
    if (!IsTrackingCamera) StartTrackCameraCoroutine();
    if (AutoFadeIn) StartFadingIn();
}

void Label::ApplyAlpha(float alpha) {
    if (FadeWithView) {
        AlphaMultiplier = alpha;
    } else if (engine::CanvasGroup* group = CanvasGroup()) {
        group->SetAlpha(alpha);
    }
}

void Label::SetAlpha(float alpha) {
    TrySetup();
    if (!TextElement()) {
        MissingText("apply new alpha value of {2:N2} to.", alpha);
        return;
    }
    ApplyAlpha(alpha);
    if (!IsTrackingCamera) StartTrackCameraCoroutine();
}

void Label::StartFading(bool fadeIn) {
    TrySetup();
    if (!TextElement()) {
        MissingText("start fading {2}.", fadeIn ? "in" : "out");
        return;
    }
    // A fade already running reads FadeTimer and FadingIn each frame, so setting them restarts it
    // in the new direction without a second routine.
    FadeTimer = 0;
    AlphaMultiplier = 0;
    FadingIn = fadeIn;
    if (!IsFading && GetSceneObject()->ActiveInHierarchy()) StartRoutine(Fade());
    if (!IsTrackingCamera) StartTrackCameraCoroutine();
}

engine::Routine Label::Fade() {
    IsFading = true;
    while (true) {
        FadeTimer += engine::Time::SmoothDeltaTime();
        // Tested before the division, so a FadeTime of 0 ends at once with the final alpha.
        if (FadeTimer >= FadeTime) {
            ApplyAlpha(FadingIn ? 1.0f : 0.0f);
            IsFading = false;
            co_return;
        }
        const float phase = FadeTimer / FadeTime;
        ApplyAlpha(FadingIn ? Smooth(phase) : Smooth(1 - phase));
        co_await engine::NextFrame{};
    }
}

void Label::StartTrackCameraCoroutine() {
    // Stopping first keeps a single tracking routine per label.
    StopTrackCameraCoroutine();
    if (GetSceneObject()->ActiveInHierarchy()) _crTrackCamera = StartRoutine(TrackCamera());
}

void Label::StopTrackCameraCoroutine() {
    if (_crTrackCamera.IsRunning()) StopRoutine(_crTrackCamera);
    _crTrackCamera = {};
}

engine::Routine Label::TrackCamera() {
    IsTrackingCamera = true;
    while (true) {
        if (engine::Camera* camera = ViewCamera()) {
            TurnWith(*camera);
            if (FadeWithView) FadeWithViewAngle();
        }
        co_await engine::NextFrame{};
    }
}

void Label::TurnWith(const engine::Camera& camera) {
    const engine::Quaternion rotation = camera.GetTransform()->Rotation();
    // TurnOnly takes just the camera's turn about the vertical axis, so the label stays upright
    // when the camera tilts.
    GetTransform()->SetRotation(TurnOnly ? engine::Quaternion::Euler(0, rotation.EulerAngles().y, 0) : rotation);
}

void Label::FadeWithViewAngle() {
    engine::Camera* camera = ViewCamera();
    engine::Component* element = TextElement();
    engine::CanvasGroup* group = CanvasGroup();
    if (!camera || !element || !group) return;
    engine::Transform* eye = camera->GetTransform();
    const float angle = engine::Vector3::Angle(eye->Forward(), element->GetTransform()->Position() - eye->Position());
    group->SetAlpha(ViewFactor(angle) * AlphaMultiplier);
}

void Label::HideOrShow(bool hide) {
    TrySetup();
    GetSceneObject()->SetActive(!hide);
}

void Label::HideOrShowText(bool hide) {
    TrySetup();
    if (engine::Component* element = TextElement()) element->GetSceneObject()->SetActive(!hide);
}

void Label::Scale(float multiplier) {
    TrySetup();
    engine::Transform* t = GetTransform();
    // Multiplies the present scale, so two calls with 2 give four times the size.
    t->SetLocalScale(t->LocalScale() * multiplier);
}

bool Label::CanFindText() {
    // The first answer is kept, found or not, and later calls do not look again.
    if (!HasText) HasText = TextElement() != nullptr;
    return *HasText;
}

void Label::StartFadingAll(bool fadeIn) {
    std::vector<engine::Ref<Label>>& all = AllLabels();
    if (all.empty()) {
        engine::Debug::LogError(engine::compat::Format(
            "No {0} found in the current scene, so cannot start fading them all {1}.",
            {std::string("Label"), std::string(fadeIn ? "in" : "out")}));
        return;
    }
    // Runs backwards, so that erasing a dead entry does not shift the ones still to be visited.
    for (size_t i = all.size(); i-- > 0;) {
        Label* label = all[i].Get();
        if (!label) {
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        label->StartFading(fadeIn);
    }
}

void Label::ScaleAll(float multiplier) {
    // Walks a copy, so a change to the list during the calls cannot upset the loop.
    for (const engine::Ref<Label>& label : std::vector<engine::Ref<Label>>(AllLabels()))
        if (Label* l = label.Get()) l->Scale(multiplier);
}

void Label::HideAll(bool hide) {
    for (const engine::Ref<Label>& label : std::vector<engine::Ref<Label>>(AllLabels()))
        if (Label* l = label.Get()) l->HideOrShow(hide);
}

void Label::HideAllText(bool hide) {
    for (const engine::Ref<Label>& label : std::vector<engine::Ref<Label>>(AllLabels()))
        if (Label* l = label.Get()) l->HideOrShowText(hide);
}

}  // namespace legacymap
