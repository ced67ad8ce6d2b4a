#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace legacymap {

// The legacy game's greeting gift: the box hops and wobbles until the screen is tapped, levels,
// opens and fades while a fixed set of token pictures flies into the right bar's inventory
// button, each arrival punching it; the panel hides itself when the last token has arrived. It
// awards nothing. The map tutorials wait for its end through `OnGiftboxAnimationDone`.
class GiftboxPanel : public engine::Component {
public:
    enum class Animations { None = 0, GiftboxIdle = 1, GiftboxOpen = 2, GiftboxTokens = 3 };

    engine::Ref<engine::SceneObject> messageBox;
    // Active while shown; a child, so that the sequence (on this component) outlives its hiding.
    engine::Ref<engine::SceneObject> Root;
    engine::Ref<engine::Image> giftImage;
    std::vector<engine::Ref<engine::RectTransform>> tokensTrans;
    float Duration_Wobble = 0.5f;  // one swing from one side to the other
    float WobbleAngle = 15;        // degrees to each side
    float WobbleUp = 60;           // the hop at mid-swing, canvas units
    engine::AnimationCurve Anim_OpenScale, Anim_OpenAlpha;
    float Duration_Open = 0.5f;
    engine::AnimationCurve Anim_TokenFlyOutX, Anim_TokenFlyOutY;
    float AlphaPoint_TokenFly = 0.1f;  // part of a flight over which a token fades in
    float Interval_TokenFly = 0.1f;
    float Duration_TokenFly = 0.5f;

    // Per engine, shared by every gift box.
    static engine::Delegate<void()>& OnGiftboxAnimationStart();
    static engine::Delegate<void()>& OnGiftboxAnimationDone();

    // The panel as the scene has it, hidden, under `parent`, with `tokens` token pictures.
    template <class T = GiftboxPanel>
    static T* Create(engine::Transform* parent, int tokens = 3) {
        engine::SceneObject* own = BuildLayout(parent, tokens);
        T* panel = own->AddComponent<T>();
        panel->AssignLayout(tokens);
        return panel;
    }

    void WhenStarted() override;

    // Ignored while the sequence runs.
    void Show();
    void Hide();

    bool IsActive() const { return _isActive; }
    Animations ActiveAnim() const { return _activeAnim; }

protected:
    // The right bar's inventory button of the active legacy game, in world space; none without
    // an active game (the token is then not shown) or without a right bar (with a warning).
    virtual std::optional<engine::Vector3> GetInventoryButtonPosition();
    virtual void PunchScaleInventoryButton(float duration, int repeatCount);

private:
    // The objects of `Create`: "GiftboxPanel" holding "Root" with "MessageBox", "Gift", "Token<i>".
    static engine::SceneObject* BuildLayout(engine::Transform* parent, int tokens);
    void AssignLayout(int tokens);
    void ResetAnimation();
    engine::Routine Sequence();
    engine::Routine Wobble();
    engine::Routine Level();
    engine::Routine Open();
    engine::Routine FlyToken(size_t index);

    engine::Ref<engine::RectTransform> giftTrans;
    engine::Vector2 size_OpenFrom{};
    engine::Vector2 pos_TokenFlyFrom{};
    bool _isActive = false;
    Animations _activeAnim = Animations::None;
    float _angle = 0;
};

}  // namespace legacymap
