#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace location {

// A floating text in the world (a score "+5"): it rises, scales and fades along its curves,
// faces the main camera, and destroys itself once its time passes 1.
class PopupMessage : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> text;
    engine::AnimationCurve translateYCurve;
    engine::AnimationCurve fadeCurve;
    engine::AnimationCurve xScaleCurve;
    engine::AnimationCurve yScaleCurve;
    float speed = 0.85f;

    // Moves the text there and keeps it as the start of the rise.
    void SetTextPosition(const engine::Vector3& position);
    void SetTextValue(const std::string& value);
    // The colour; its alpha becomes the start of the fade.
    void SetTextColor(const engine::Color& color);

    const engine::Vector3& StartPosition() const { return startPosition; }
    float FadeStartAlpha() const { return fStartAlpha; }

    void WhenStarted() override;
    void EachFrame() override;

private:
    engine::Text* FindText();

    float fStartTime = 0;
    engine::Vector3 startPosition;
    float fStartAlpha = 1;
};

}  // namespace location
