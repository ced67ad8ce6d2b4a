#pragma once
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class Camera;
class Material;
class Texture;

// Something drawn on a canvas: a colour, an optional material, and whether it catches the
// pointer. Besides its colour it carries a renderer tint (white at rest) that selectable
// transitions and cross-fades animate; the colour drawn is colour x tint, with the alpha of the
// canvas groups above.
class Graphic : public UIBehaviour {
public:
    Graphic() = default;
    Graphic(const Graphic& other);
    ~Graphic() override;

    const Color& GetColor() const { return _color; }
    virtual void SetColor(const Color& color);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The material set on this graphic (none: the canvas default).
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material);
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

    // The nearest enabled canvas at or above this object.
    Canvas* GetCanvas() const;

    Color RendererColor() const { return _rendererColor; }
    void SetRendererColor(const Color& tint);
    Color DrawnColor() const;

    // Animates the tint to `target` over `duration` seconds (game or unscaled time), in the
    // following frames' tween step; zero or an inactive object applies it at once. `useAlpha`
    // and `useRGB` choose which channels move.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool IsFading() const { return _fade.active; }

    // Whether a pointer at `screenPoint` hits this graphic: active, inside its rect, and let
    // through by the canvas groups and masks above. Raycast targets are not checked here.
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;

    // Marks what depends on this graphic for a rebuild (layout is the only one kept headless).
    void SetAllDirty() { SetLayoutDirty(); }
    void SetLayoutDirty();
    void SetVerticesDirty() {}
    void SetMaterialDirty() {}

    // Advances a running cross-fade; the UI step calls this each frame. False once done.
    bool AdvanceFade(float deltaTime, float unscaledDeltaTime);
    unsigned UiTraits() const override { return IsGraphic; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    struct Fade {
        Color from, to;
        float duration = 0, elapsed = 0;
        bool ignoreTimeScale = false, useRGB = true, useAlpha = true;
        bool active = false;
    };
    void ApplyFade(float t);

    Color _color = Color::White();
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    Color _rendererColor = Color::White();
    Fade _fade;
    LineageCache<Canvas*> _canvas;
};

}  // namespace engine
