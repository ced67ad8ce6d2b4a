#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "location/core/ITapPrompt.h"
#include "location/core/IUISpendableIcon.h"

namespace engine {
class AudioSource;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace location {

class DetectTouch;
class RadialControl;

// One icon of the spendable bar. Its focus amount (how near the middle of the list it stands)
// sets its scale, transparency and tint; once focused it shows its labels and ring and its touch
// detector takes touches. Drags go on to the scroll view above it, so dragging an icon scrolls the
// list. The icon kinds (tap, hold, swipe up) derive from it and call `ExecuteTried`.
class UISpendableIcon : public core::BaseUI,
                        public virtual IUISpendableIcon,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    static constexpr float TweenDuration = 0.5f;

    UISpendableIcon() = default;
    UISpendableIcon(const UISpendableIcon& other);

    // Set in the scene (the builder below). Any of them may be absent.
    engine::Ref<ITapPrompt> _promptTap;
    engine::Ref<engine::Image> _imageSpendable;
    engine::Ref<engine::Text> _textName;
    engine::Ref<engine::Text> _textCount;
    // The dark plates the name and the count stand on, so they read over any picture, ring or
    // world behind them; shown and faded with their labels (either may be absent).
    engine::Ref<engine::Image> _imageNameBack;
    engine::Ref<engine::Image> _imageCountBack;
    float _alphaMax = 1;
    float _alphaMin = 0;
    float _scaleMax = 1;
    float _scaleMin = 0;
    engine::Color _colorFocus = engine::Color::White();
    engine::Color _colorUnfocus{0.45f, 0.45f, 0.45f, 1};
    engine::Ref<RadialControl> _radialControl;
    float FOCUS_THRESHOLD = 0.9f;

    // Raised with the ability type and whether the use succeeded.
    engine::Delegate<void(const std::string&, bool)> OnExecute;

    ITapPrompt* PromptTap() const { return _promptTap.Get(); }

    // Panel and ring set-up, then the icon is forced unfocused (shrunk, labels hidden,
    // untouchable, `OnUnfocus` raised).
    void Setup() override;
    // Forgets its rectangle and picture.
    void Cleanup() override;

    std::string SpendableAbilityType() const override { return {}; }
    void Init(const std::string& id, int startCount, const std::string& spendableName,
              bool enableText) override;
    void SetCount(int count) override;
    void SetFocusAmount(float amount) override;
    void SetSpendableImage(std::shared_ptr<engine::Sprite> sprite) override;
    int GetCount() const override { return _currentCount; }
    engine::RectTransform* GetRectTransform() const override { return _rectTransform.Get(); }
    std::string GetId() const override { return _id; }

    bool GetIsFocus() const { return _isFocus; }
    void SetName(const std::string& name);
    // Enables or disables both labels and their plates.
    void ToggleText(bool on);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // A use is tried: the sound, `OnTryExecute`, and no touches until the result.
    virtual void ExecuteTried();
    // The result of a use: `OnExecute`, then tint and touches as the focus state says.
    virtual void ExecuteResult(bool success);

    // Fills `root` with an icon of kind T as an editor would have authored it: a picture, name and
    // count labels, a touch detector, an audio source and a tap prompt; returns the icon.
    template <class T>
    static T* Build(engine::SceneObject& root, engine::Vector2 size = {160, 160});

protected:
    virtual void UpdateRadialFill();
    void Focus();
    void Unfocus();
    // The picture's red, green and blue; its alpha stays.
    void Tint(const engine::Color& color);
    void SetTouchable(bool touchable);
    void ScalePicture(float scale);
    void FadeLabels(float alpha);
    static void AddDetector(engine::SceneObject& root);
    static void BuildParts(UISpendableIcon& icon, engine::SceneObject& root, engine::Vector2 size);

    bool _isFocus = false;
    int _startCount = 0;
    int _currentCount = 0;
    engine::Ref<DetectTouch> _detectTouch;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::ScrollRect> _scrollRectParent;
    std::string _id;
    float _originalScale = 1;
    float _shrinkScale = 0.7f;
    float _focusAmount = -1;

private:
    // The running tweens belong to this instance: a copy (a clone) starts without them.
    struct HeldTweens {
        engine::TweenPtr picture, name, count, nameBack, countBack;
        HeldTweens() = default;
        HeldTweens(const HeldTweens&) {}
        HeldTweens& operator=(const HeldTweens&) { return *this; }
    };
    HeldTweens _tweens;
};

template <class T>
T* UISpendableIcon::Build(engine::SceneObject& root, engine::Vector2 size) {
    // The detector first, so that an icon kind finds it when it is enabled.
    AddDetector(root);
    T* icon = root.AddComponent<T>();
    BuildParts(*icon, root, size);
    return icon;
}

}  // namespace location
