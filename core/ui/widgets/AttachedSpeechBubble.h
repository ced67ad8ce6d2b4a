#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace core {

// A speech bubble that hangs beside a character in the 3D scene, faces the main camera and pops
// in and out: after its delay it grows over 0.5 s (game time), holds until its time is up and
// shrinks over 0.5 s, then switches itself off. Its parts are found among its own object (the
// pop sound), its first child (the bubble's rectangle) and its children (the label). Without a
// main camera it waits unchanged; without `AttachTarget` it keeps its place and its own scale.
class AttachedSpeechBubble : public engine::Component {
public:
    AttachedSpeechBubble() = default;
    // Defined where the referenced types are complete (clones copy the references).
    AttachedSpeechBubble(const AttachedSpeechBubble& other);

    static constexpr float DefaultBubbleDurationSeconds = 5;

    // An offset in the camera's axes, so the bubble keeps its place on screen.
    engine::Vector3 PivotOffset;
    engine::Ref<engine::Transform> AttachTarget;
    // Sizes the bubble's height to the label's preferred height + `YPadding` at every show.
    bool AutoSize = true;
    float YPadding = 0;

    // Sets the label, then shows it.
    void ShowText(const std::string& text, float delay = 0, float duration = DefaultBubbleDurationSeconds,
                  float scale = 1);
    // Shows the bubble after `delay` seconds for `duration` seconds at `scale`, with its pop sound.
    // A new show during any stage restarts the timing.
    void ShowText(float delay = 0, float duration = DefaultBubbleDurationSeconds, float scale = 1);
    std::string Text() const;
    // Shows `text` for the default duration at scale 1 without delay.
    void SetText(const std::string& text) { ShowText(text, 0, DefaultBubbleDurationSeconds, 1); }
    // Starts the shrinking now.
    void Hide();

    // Layout.
    void SetForceOn(bool forceOn) { _forceOn = forceOn; }
    // Keeps a constant on-screen size: the scale is `dollyWidth` x the visible height at the
    // target's depth.
    void SetDollyZoom(bool on, float dollyWidth = 1) {
        _dollyZoomOn = on;
        _dollyWidth = dollyWidth;
    }

    // How far the bubble is shown, 0 to 1.
    float Phase() const { return phase; }

    void WhenStarted() override;
    void EachFrame() override;

private:
    void FindParts();
    float DollyWidth(const engine::Camera& camera) const;

    bool _forceOn = false;
    bool _dollyZoomOn = false;
    float _dollyWidth = 1;
    engine::Ref<engine::AudioSource> aSrc;
    bool audioIsDirty = false;
    engine::Ref<engine::Text> textMesh;
    engine::Ref<engine::RectTransform> bubble;
    engine::Vector3 v3Zero;
    engine::Vector3 v3One{1, 1, 1};
    float phase = 0;
    double timeToHide = -1;
    float delay = 0;
    float scale = 1;
};

}  // namespace core
