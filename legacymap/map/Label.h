#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/compat/FormatArg.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class CanvasGroup;
class Text;
}  // namespace engine

namespace legacymap {

// A floating name tag in world space: it turns with the camera, fades in and out (optionally with
// the viewing angle) and is registered in one list so that all labels can be faded, scaled or
// hidden together.
class Label : public engine::Component {
public:
    engine::Ref<engine::Text> Text;
    bool TurnOnly = false;
    bool FadeWithView = false;
    float FadeTime = 1;
    bool StartFadedOut = false;
    bool AutoFadeIn = false;
    bool IsTrackingCamera = false;
    bool IsFading = false;
    bool FadingIn = false;
    std::optional<bool> HasText;
    float FadeTimer = 0;
    float AlphaMultiplier = 1;
    bool IsSetup = false;

    // Every registered label (weak handles), in registration order.
    static std::vector<engine::Ref<Label>>& AllLabels();

    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    virtual void TrySetup();
    virtual void SetText(const std::string& text);
    virtual void SetAlpha(float alpha);
    virtual void HideOrShowText(bool hide);
    virtual bool CanFindText();
    void StartFadingIn() { StartFading(true); }
    void StartFadingOut() { StartFading(false); }
    void HideOrShow(bool hide);
    void Scale(float multiplier);
    void StartTrackCameraCoroutine();
    void StopTrackCameraCoroutine();
    virtual void FadeWithViewAngle();

    static void StartFadingAllIn() { StartFadingAll(true); }
    static void StartFadingAllOut() { StartFadingAll(false); }
    static void ScaleAll(float multiplier);
    static void HideAll(bool hide);
    static void ShowAll(bool show) { HideAll(!show); }
    static void HideAllText(bool hide);
    static void ShowAllText(bool show) { HideAllText(!show); }

    // sin(v x pi / 2): the ease of fades and of the view factor.
    static float Smooth(float v);
    // The view factor for an angle in degrees between the camera's forward axis and the text.
    static float ViewFactor(float angle);

    // Taken from the label's own object on first use.
    engine::CanvasGroup* CanvasGroup();

protected:
    virtual engine::Routine TrackCamera();
    // The element that shows the text (null when unset), what it shows, and the camera the label
    // turns with.
    virtual engine::Component* TextElement() const;
    virtual void ShowText(const std::string& text);
    virtual engine::Camera* ViewCamera() const;
    void Register();
    // Takes the camera's rotation, or only its turn about the vertical axis with `TurnOnly`.
    void TurnWith(const engine::Camera& camera);
    void ApplyAlpha(float alpha);
    void MissingText(std::string_view rest, const engine::compat::FormatArg& argument) const;

private:
    void StartFading(bool fadeIn);
    static void StartFadingAll(bool fadeIn);
    engine::Routine Fade();

    engine::RoutineHandle _crTrackCamera;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;
};

}  // namespace legacymap
