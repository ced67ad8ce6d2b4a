#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/TweenMoveUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace chapters {

// The ten-second offer to drink a health potion when the heroine is about to lose. It slides in,
// counts down on game time once in, and is dismissed once per showing: by use, cancel or the end
// of the time, each with one `OnDismiss` and one analytics event.
class HealthPotionUI : public core::TweenMoveUI {
public:
    static constexpr float _CountdownExpiration = 9.999f;

    // The panel, hidden, its countdown off.
    static HealthPotionUI* Create(engine::Transform* parent);

    engine::Ref<engine::Button> _buttonUse;
    engine::Ref<engine::Button> _buttonCancel;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<engine::Image> _timerRadial;
    // The potion's picture inside the ring; hidden while there is none.
    engine::Ref<engine::Image> _imagePotion;

    // True when the potion is used.
    engine::Delegate<void(bool)> OnDismiss;

    // Shows the potion's picture in the ring; none hides the picture.
    void SetPotionSprite(std::shared_ptr<engine::Sprite> sprite);

    void Setup() override;
    void Cleanup() override;
    void ShowTween(Callback callback = {}) override;
    // Places the panel over the whole canvas in canvas units, whatever rect it lies under (the
    // chapter HUD's bar frame is smaller than the screen and scaled).
    void CoverCanvas();
    void Dismiss(bool usePotion, bool isTimeout);

    bool IsCountingDown() const { return Enabled(); }

protected:
    engine::Ease _showEase() const override { return engine::Ease::InOutQuad; }
    engine::Ease _hideEase() const override { return engine::Ease::InOutQuad; }
    engine::Vector2 _showPosition() const override { return _showPositionCached; }
    engine::Vector2 _hidePosition() const override { return _hidePositionCached; }

    void ShowTweenDone(Callback callback) override;
    void EachFrame() override;
    virtual void SendAnalytics(const std::string& interaction);

private:
    void DoUseButton() { Dismiss(true, false); }
    void DoCancelButton() { Dismiss(false, false); }

    double _timeCountdownExpiration = 0;
    engine::Vector2 _showPositionCached{0, 1500};
    engine::Vector2 _hidePositionCached{0, 0};
    // Set by the first dismissal of a showing; a later press or the time-out finds it set.
    bool _dismissed = true;
};

}  // namespace chapters
