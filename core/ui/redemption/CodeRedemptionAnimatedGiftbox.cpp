/*
 * Turns one number, `Phase`, into the whole pose of the box. `EachFrame` moves the number while
 * playing and then calls `ApplyPhase`, which works out every value afresh from the curves, so no
 * pose depends on the one before it. `Setup` has to come first for the ribbon: without its
 * material the mask is computed but goes nowhere. `InitFlecksCount` fills the list of confetti
 * pieces that `RandomizeFlecks` and `ApplyPhase` walk through.
 */
#include "core/ui/redemption/CodeRedemptionAnimatedGiftbox.h"

#include "core/ui/effects/ConfettiFleckFX.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace core {

CodeRedemptionAnimatedGiftbox::CodeRedemptionAnimatedGiftbox(const CodeRedemptionAnimatedGiftbox& other) =
    default;

void CodeRedemptionAnimatedGiftbox::Setup() {
    ComponentSetup::Setup();
    engine::Image* ribbon = _ribbonImage.Get();
    _ribbonMaterial = ribbon ? ribbon->GetMaterial() : nullptr;
    // The whole vector is kept because `ApplyPhase` changes only its w; x, y and z go back to the
    // material as they were read here.
    if (_ribbonMaterial) _ribbonMask = _ribbonMaterial->GetVector(MaskFieldNameId);
}

void CodeRedemptionAnimatedGiftbox::Cleanup() {
    ComponentSetup::Cleanup();
}

// The phase is reset before `ApplyPhase`, so the closed pose is in place at once and not only at
// the next frame.
void CodeRedemptionAnimatedGiftbox::Rewind() {
    Phase = 0;
    RandomizeFlecks();
    ApplyPhase();
    _isPlaying = false;
}

// Without a rewind the box goes on from its present phase. At phase 1 that means one more frame at
// the end pose, after which `EachFrame` stops it again.
void CodeRedemptionAnimatedGiftbox::Play(bool rewind) {
    if (rewind) Rewind();
    _isPlaying = true;
}

void CodeRedemptionAnimatedGiftbox::Stop() {
    _isPlaying = false;
}

void CodeRedemptionAnimatedGiftbox::RandomizeFlecks() {
    for (size_t i = 1; i < _confettiPieces.size(); ++i)
        if (ConfettiFleckFX* piece = _confettiPieces[i].Get()) piece->RandomizeValues();
}

void CodeRedemptionAnimatedGiftbox::InitFlecksCount(int total) {
    ConfettiFleckFX* templatePiece = _confettiPieces.empty() ? nullptr : _confettiPieces.front().Get();
    if (!templatePiece) {
        engine::Debug::LogError("CodeRedemptionAnimatedGiftbox: no confetti template; the confetti stays as it is");
        return;
    }
    std::vector<engine::Ref<ConfettiFleckFX>> pieces;
    pieces.emplace_back(templatePiece);
    engine::Transform* parent = templatePiece->GetTransform() ? templatePiece->GetTransform()->Parent() : nullptr;
    // Counting from 1 leaves room for the template: a total of 24 makes 23 copies. A copy that
    // could not be made is skipped, so the list may end up shorter than `total`.
    for (int i = 1; i < total; ++i) {
        ConfettiFleckFX* copy = engine::Instantiate(*templatePiece, parent);
        if (!copy) continue;
        copy->RandomizeValues();
        pieces.emplace_back(copy);
    }
    // The list is replaced only here, so the early return above leaves the former pieces in use.
    _confettiPieces = std::move(pieces);
}

void CodeRedemptionAnimatedGiftbox::ApplyPhase() {
    const float p = Phase;
    if (engine::RectTransform* box = _boxTransform.Get()) {
        engine::Vector3 scale = box->LocalScale();
        box->SetLocalScale({_boxScaleX.Evaluate(p), _boxScaleY.Evaluate(p), scale.z});
    }

    // One blend factor serves both colour pairs, so bodies and ribbons change in step.
    const float t = _boxColorCurve.Evaluate(p);
    const engine::Color body = engine::Color::Lerp(_boxBodyColor_Start, _boxBodyColor_End, t);
    const engine::Color ribbon = engine::Color::Lerp(_boxRibbonColor_Start, _boxRibbonColor_End, t);
    for (const engine::Ref<engine::Graphic>& g : _boxBodies)
        if (engine::Graphic* graphic = g.Get()) graphic->SetColor(body);
    for (const engine::Ref<engine::Graphic>& g : _boxRibbons)
        if (engine::Graphic* graphic = g.Get()) graphic->SetColor(ribbon);

    if (engine::CanvasGroup* group = _boxCanvasGroup.Get()) group->SetAlpha(_boxAlphaCurve.Evaluate(p));

    engine::RectTransform* lid = _lidTransform.Get();
    engine::RectTransform* start = _lidTransform_Start.Get();
    engine::RectTransform* end = _lidTransform_End.Get();
    if (lid && start && end) {
        // Not limited to 0..1: the curves may overshoot the two references.
        const engine::Vector2 a = start->AnchoredPosition();
        const engine::Vector2 b = end->AnchoredPosition();
        lid->SetAnchoredPosition({engine::Mathf::LerpUnclamped(a.x, b.x, _lidTranslateX.Evaluate(p)),
                                  engine::Mathf::LerpUnclamped(a.y, b.y, _lidTranslateY.Evaluate(p))});
        engine::Vector3 angles = lid->LocalEulerAngles();
        angles.z = engine::Mathf::LerpUnclamped(start->LocalEulerAngles().z, end->LocalEulerAngles().z,
                                                _lidRotate.Evaluate(p));
        lid->SetLocalEulerAngles(angles);
    }

    if (engine::Image* gift = _giftImage.Get()) {
        // The image's own red, green and blue are kept; only its alpha follows the curve.
        engine::Color color = gift->GetColor();
        color.a = _giftAlphaCurve.Evaluate(p);
        gift->SetColor(color);
    }

    _ribbonMask.w = _ribbonMaskCurve.Evaluate(p);
    if (_ribbonMaterial) _ribbonMaterial->SetVector(MaskFieldNameId, _ribbonMask);

    const float confetti = _confettiCurve.Evaluate(p);
    for (const engine::Ref<ConfettiFleckFX>& piece : _confettiPieces)
        if (ConfettiFleckFX* fx = piece.Get()) fx->Phase = confetti;
}

void CodeRedemptionAnimatedGiftbox::EachFrame() {
    if (_isPlaying) {
        const float duration = Duration > 0 ? Duration : 0;
        // A box without a duration jumps straight to its end.
        Phase = duration > 0
                    ? engine::Mathf::Clamp01(Phase + engine::Engine::Current().DeltaTime() / duration)
                    : 1.0f;
        if (Phase <= 0 || Phase >= 1) _isPlaying = false;
    }
    // Outside the playing branch, so the frame that reaches 1 and ends the playing still shows the
    // final pose.
    ApplyPhase();
}

}  // namespace core
