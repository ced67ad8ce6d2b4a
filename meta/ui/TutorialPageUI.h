#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace meta {

// One page of the help pages, made from a template: a picture with a text above and below it,
// and on the last page a help-centre or a lets-go button. Every reference may be missing. Its
// rectangle's width is the page width.
class TutorialPageUI : public core::TweenFadeUI {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Text> textTop;
    engine::Ref<engine::Text> textBottom;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> _buttonHelpCenter;
    engine::Ref<engine::Button> _buttonLetsGo;

    // Raised by the page's buttons, when assigned.
    engine::Delegate<void()> OnHelpCenterButtonClicked;
    engine::Delegate<void()> OnLetsGoButtonClicked;

    // A page template one reference screen wide under `parent`, off until a page is made from
    // it: the picture, both texts, and both buttons (off until a page shows one).
    static TutorialPageUI* Create(engine::Transform* parent);

    // No picture without an image; a missing sprite switches the image off.
    virtual void ImageSet(std::shared_ptr<engine::Sprite> sprite);
    virtual void TextTopSet(const std::string& text);
    virtual void TextBottomSet(const std::string& text);
    virtual float WidthGet() const;
    // Activates that button (when the page has it) and binds its click.
    virtual void ShowHelpCenterButton();
    virtual void ShowLetsGoButton();

protected:
    virtual void DoClickHelpCenter();
    virtual void DoClickLetsGo();
};

}  // namespace meta
