/*
 * Holds the tint, canvas lookup, fade and hit-test behaviour of a canvas graphic. The tint is kept
 * apart from the graphic's own colour and the two meet only in DrawnColor. CrossFadeColor records
 * a fade and registers the graphic in the UI system's fading list; AdvanceFade then moves the tint
 * until it returns false. SetRendererColor and a new cross-fade both cancel the fade in progress,
 * so one fade at most runs on a graphic.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A copy starts at rest: a fade belongs to the running original.
Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other),
      _color(other._color),
      _raycastTarget(other._raycastTarget),
      _material(other._material),
      _rendererColor(other._rendererColor) {}
Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& color) {
    _color = color;
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
}

Canvas* Graphic::GetCanvas() const {
    const SceneObject* o = GetSceneObject();
    if (!o) return nullptr;
    // The walk starts at the object itself, so a canvas beside the graphic wins over one further
    // up, and disabled canvases are passed over.
    return _canvas.Get(*o, [o]() -> Canvas* {
        for (Transform* t = o->GetTransform(); t; t = t->Parent())
            for (Canvas* c : t->GetSceneObject()->GetComponents<Canvas>())
                if (c->Enabled()) return c;
        return nullptr;
    });
}

void Graphic::SetRendererColor(const Color& tint) {
    // Without this, the next AdvanceFade would overwrite the tint set here.
    _fade.active = false;
    _rendererColor = tint;
}

Color Graphic::DrawnColor() const {
    Color c = _color * _rendererColor;
    c.a *= CanvasGroup::InheritedAlpha(GetSceneObject());
    return c;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    if (!useRGB && !useAlpha) return;
    // Cancelled before the equality test, so a call whose target equals the present tint freezes
    // it there instead of letting the old fade run on.
    _fade.active = false;
    if (_rendererColor.Equals(target)) return;
    _fade.from = _rendererColor;
    _fade.to = target;
    _fade.duration = duration;
    _fade.elapsed = 0;
    _fade.ignoreTimeScale = ignoreTimeScale;
    _fade.useRGB = useRGB;
    _fade.useAlpha = useAlpha;
    // Catching zero and negative durations here keeps the divisor in AdvanceFade positive.
    if (duration <= 0 || !GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) {
        ApplyFade(1);
        return;
    }
    _fade.active = true;
    detail::UiSystem::Add(detail::Ui().fading, this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = _rendererColor;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true, false);
}

// Channels left out of the fade keep the present tint, not the one in `from`. Fading alpha from 1
// to 0, t = 0.25 gives 0.75.
void Graphic::ApplyFade(float t) {
    Color c = Color::Lerp(_fade.from, _fade.to, t);
    if (!_fade.useRGB) c.r = _rendererColor.r, c.g = _rendererColor.g, c.b = _rendererColor.b;
    if (!_fade.useAlpha) c.a = _rendererColor.a;
    _rendererColor = c;
}

bool Graphic::AdvanceFade(float deltaTime, float unscaledDeltaTime) {
    if (!_fade.active) return false;
    // A fade dies with its object's activity, as a routine would.
    if (!GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) {
        _fade.active = false;
        return false;
    }
    _fade.elapsed += _fade.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // With a duration of 0.5 and steps of 0.2, t runs 0.4, 0.8, then 1.2 clamped to 1, which lands
    // exactly on the target and ends the fade.
    float t = Mathf::Clamp01(_fade.elapsed / _fade.duration);
    ApplyFade(t);
    if (t >= 1) _fade.active = false;
    return _fade.active;
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return false;
    RectTransform* rt = GetRectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera))
        return false;
    bool ignoreParentGroups = false;
    for (Transform* t = GetTransform(); t; t = t->Parent()) {
        bool stopGroups = false;
        for (Component* c : t->GetSceneObject()->Components()) {
            if (!c->Enabled()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
                if (ignoreParentGroups) continue;
                if (!g->BlocksRaycasts()) return false;
                if (g->IgnoreParentGroups()) stopGroups = true;
            } else if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c)) {
                if (!f->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
            }
        }
        // Applied only after all components of this object are seen, so their order doesn't
        // matter. Filters further up are still asked.
        if (stopGroups) ignoreParentGroups = true;
    }
    return true;
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::WhenEnabled() {
    SetAllDirty();
}

void Graphic::WhenDisabled() {
    // Calls the rebuilder directly because SetLayoutDirty does nothing once IsActive is false.
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
