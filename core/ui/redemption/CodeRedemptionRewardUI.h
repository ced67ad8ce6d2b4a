#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RawImage;
class Text;
class Texture;
}  // namespace engine

namespace core {

class CodeRedemptionAnimatedGiftbox;

// The reward panel of a redeemed code: the part's picture and name behind the gift box, which
// rests closed while the panel fades in and opens once it is shown. The close button fades it out.
class CodeRedemptionRewardUI : public TweenFadeUI {
public:
    static constexpr const char* TemplateName = "CodeRedemptionRewardUI";
    // Registers the builder of the laid-out panel (with its gift box) under `TemplateName`.
    static void RegisterTemplate();

    CodeRedemptionRewardUI() = default;
    // Defined where the referenced types are complete (clones copy the references).
    CodeRedemptionRewardUI(const CodeRedemptionRewardUI& other);

    // Laid out with the panel.
    engine::Ref<engine::Button> _buttonClose;
    engine::Ref<engine::RawImage> _imageItem;
    engine::Ref<engine::Text> _textItemName;
    engine::Ref<CodeRedemptionAnimatedGiftbox> _animatedGiftbox;

    // Fade set-up, the gift box's set-up, the close button to the hide tween.
    void Setup() override;
    // Fade clean-up, the gift box's clean-up, every close-button listener removed.
    void Cleanup() override;

    using TweenFadeUI::Show;
    // The picture (none: no picture) and the name, the gift box rewound, then the show tween.
    void Show(std::shared_ptr<engine::Texture> itemImage, const std::string& itemName);

protected:
    // Shown; then the gift box starts opening from its rest.
    void ShowTweenDone(Callback callback) override;

private:
    void DoClickClose();
};

}  // namespace core
