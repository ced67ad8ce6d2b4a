#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class PointerEventData;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace legacymap {

// The market tutorial's overlay: a pulsing circle and a swinging text over the right bar's market
// button. Its children are the overlay, hidden until the tutorial starts. A tap through the mask's
// hole (tagged "TutorialRevealMask") ends it and presses what lies below.
class MarketTutorial : public engine::Component {
public:
    static constexpr float _textOffsetX = 50;

    engine::Ref<engine::RectTransform> _rectCircle;
    engine::Ref<engine::Text> _text;
    engine::Vector3 _scaleUp{1.1f, 1.1f, 1.1f};

    // Per engine; raised when the tutorial ends.
    static engine::Delegate<void()>& OnTutorialFinished();

    // The overlay as the scene has it under `parent`: a full-screen mask ("Mask", with its
    // MaskTapHandler) with a hole at `hole` (canvas units from the centre), the circle and the text.
    static MarketTutorial* Create(engine::Transform* parent, engine::Vector3 hole = {420, 560, 0});

    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    void DoStartMarketTutorial() { StartMarketTutorial(); }
    void StartMarketTutorial();
    void EndMarketTutorial();
    void StartTweens();
    void StopTweens();
    // Activates or deactivates every direct child.
    void SetState(bool active);
    void SetLocalizationTexts();
    void SendPointerClickToPanel(engine::PointerEventData& eventData);

private:
    engine::Vector3 _startTextPosition{};
    float _endTextPositionX = 0;
};

// Passes every tap on the overlay's mask to its market tutorial.
class MaskTapHandler : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<MarketTutorial> tutorialIAP;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace legacymap
