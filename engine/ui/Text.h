#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A text label. Rich-text tags stay in the text; they take no room when measured. Measuring is
// a fixed metric, deterministic on every machine: each character is half the font size wide,
// each line 1.2 font sizes (times the line spacing) high, and lines wrap at word boundaries
// at the rect's width (words longer than a line break between characters).
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return _text; }
    virtual void SetText(std::string text);

    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    engine::FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(engine::FontStyle style) { _fontStyle = style; }
    const std::string& FontName() const { return _fontName; }
    void SetFontName(std::string name) { _fontName = std::move(name); }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return _supportRichText; }
    void SetSupportRichText(bool v);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool AlignByGeometry() const { return _alignByGeometry; }
    void SetAlignByGeometry(bool v) { _alignByGeometry = v; }
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool ResizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool v);
    int ResizeTextMinSize() const { return _bestFitMin; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return _bestFitMax; }
    void SetResizeTextMaxSize(int size);

    // An outline drawn around the glyphs in its own colour (its alpha times the text's drawn
    // alpha). The width is a fraction of a glyph from 0 (none) to 1, clamped; each 0.1 reaches a
    // quarter glyph pixel of the built-in font further (0.1 in the text's colour reads as bold).
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width);
    const Color& OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Color& color) { _outlineColor = color; }
    // Quarter glyph pixels the outline reaches beyond the glyph (0 for no outline).
    int OutlineGlyphPixels() const;

    // The font size drawn: with best fit, the largest size in [min, max] whose wrapped text fits
    // the rect without breaking a word between lines (the minimum when none does); else the font
    // size.
    int FontSizeUsedForBestFit() const;
    // The text as drawn: tags removed when rich text is on.
    std::string VisibleText() const;
    // The letters of the longest word when wrapping at `width` breaks it between lines; 0 when
    // every word fits a line (or the text does not wrap).
    size_t BrokenWordLength(float width, int fontSize) const;
    // The lines the text breaks into at `width` (no wrapping when width <= 0 or overflowing).
    std::vector<std::string> Lines(float width, int fontSize) const;

    float MinWidth() const override { return 0; }
    // The widest line without wrapping.
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    // The height of the text wrapped at the rect's width.
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

    // Removes the tags a text renders as markup (b, i, color, size, material, quad).
    static std::string StripRichText(std::string_view text);
    // Characters, not bytes: user text is UTF-8.
    static size_t CodePoints(std::string_view text);
    static float CharacterWidth(int fontSize) { return 0.5f * static_cast<float>(fontSize); }
    float LineHeight(int fontSize) const { return 1.2f * static_cast<float>(fontSize) * _lineSpacing; }

private:
    std::string _text;
    int _fontSize = 14;
    engine::FontStyle _fontStyle = engine::FontStyle::Normal;
    std::string _fontName = "Arial";
    float _lineSpacing = 1;
    bool _supportRichText = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _alignByGeometry = false;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    bool _bestFit = false;
    int _bestFitMin = 10;
    int _bestFitMax = 40;
    float _outlineWidth = 0;
    Color _outlineColor = Color::Black();
};

}  // namespace engine
