#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text drawn in the 3D world at its transform (a floating score, a name tag), with an outline.
// It lies in its transform's x-y plane and reads from the side its forward axis points away from,
// one line being FontSize x CharacterSize / 10 world units high before the transform's scale.
// Every camera whose culling mask holds its layer draws it over the world's meshes, whole or not at
// all: a mesh standing in front of its anchor hides it.
class TextLabel3D : public Component {
public:
    TextLabel3D() = default;
    TextLabel3D(const TextLabel3D& other);

    // The labels enabled on active objects, in the order they were enabled.
    static std::vector<TextLabel3D*> EnabledLabels();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { _characterSize = size; }
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor) { _anchor = anchor; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { _outlineWidth = width; }
    const Color& OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Color& color) { _outlineColor = color; }
    bool RichText() const { return _richText; }
    void SetRichText(bool v) { _richText = v; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    uint64_t _enabledOrder = 0;  // 0: not in the enabled list
    std::string _text;
    Color _color = Color::White();
    float _fontSize = 36;
    float _characterSize = 1;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    float _outlineWidth = 0;
    Color _outlineColor = Color::Black();
    bool _richText = true;
};

}  // namespace engine
