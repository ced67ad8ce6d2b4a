#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocKeyLookup.h"

namespace engine {
class Transform;
}
namespace session {
class DataSpendable;
}

namespace meta {

// A new player's gift: a wrapped box bounces and wobbles until it is tapped, then levels, one
// icon per spendable flies out of it to its target, and the box opens and vanishes. The panel
// awards nothing itself: it reports each icon's arrival and the end of the sequence.
class GiftBoxUI : public core::TweenFadeUI {
public:
    engine::Ref<engine::Button> button_Open;
    // Its reference resolution turns target points into canvas units.
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Text> text_MessageBox;
    engine::Ref<engine::Image> image_Gift;
    // Copied per icon; its anchored position is where the icons start.
    engine::Ref<engine::Image> image_SpendableTemplate;
    float wobbleDuration = 0.5f;      // one swing from one side to the other
    float wobbleAngle = 15;           // degrees to each side
    float wobbleBounceHeight = 100;   // the hop at mid-swing, canvas units
    engine::AnimationCurve anim_OpenScale;
    engine::AnimationCurve anim_OpenAlpha;
    float duration_Open = 0.5f;
    engine::AnimationCurve anim_SpendableFlyOutX;
    engine::AnimationCurve anim_SpendableFlyOutY;
    float alphaPoint_SpendableFly = 0.1f;  // part of a flight over which an icon fades in
    float interval_SpendableFly = 0.1f;
    float duration_SpendableFly = 0.5f;
    host::LocKeyLookup message;
    std::shared_ptr<engine::AudioClip> awardAudioClip;

    // Once per icon as it reaches its target, with its spendable's id.
    engine::Delegate<void(const std::string&)> OnSpendableAwarded;
    // Once the box has opened, after the last icon was launched.
    engine::Delegate<void()> OnGiftboxAnimationCompleted;

    static GiftBoxUI* Create(engine::Transform* parent);

    void Setup() override;
    void Cleanup() override;
    // Replaces the icons of an earlier `Init` with one per spendable, flying to the target
    // point of the same index (fractions of the reference resolution). Lists of different
    // lengths log the warning "The number of spendables textures must match the number of
    // target positions" and make no icons.
    void Init(std::vector<std::shared_ptr<session::DataSpendable>> spendables, std::vector<engine::Vector2> targets);
    // The fade-in (the callback at its end) and, beside it, the whole sequence.
    void ShowTween(Callback callback = {}) override;

    virtual void DoOpenButtonClicked();

    bool IsOpened() const { return _isOpened; }
    float WobbleAngle() const { return _wobbleAngle; }
    const std::vector<engine::Ref<engine::RectTransform>>& SpendableIcons() const { return _spendableIcons; }

private:
    void DestroyIcons();
    void PlayAward();
    engine::Routine AnimationSequence();
    engine::Routine Wobble();
    engine::Routine Level();
    engine::Routine FlySpendable(int index, engine::Vector2 target);
    engine::Routine OpenBox();

    engine::Ref<engine::RectTransform> _rectGift;
    bool _isOpened = false;
    std::vector<engine::Ref<engine::RectTransform>> _spendableIcons;
    std::vector<std::shared_ptr<session::DataSpendable>> _spendables;
    std::vector<engine::Vector2> _targets;
    engine::Ref<engine::AudioSource> _audioSource;
    float _wobbleAngle = 0;
};

}  // namespace meta
