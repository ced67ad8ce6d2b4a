/*
 * Measures and wraps label text by arithmetic alone, without looking up a glyph. Lines does the
 * central work: it takes the visible text, with markup removed when rich text is on, and splits it
 * at newlines and then at spaces. The preferred width, the preferred height and the best-fit
 * search all work from the lines it returns, at different widths and sizes. Lengths are counted in
 * code points, and byte offsets are worked out only where a word is cut. The outline width leaves
 * the layout clean because no measurement here reads it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Byte length of the first `count` code points of `s`.
size_t BytesOfCodePoints(std::string_view s, size_t count) {
    // Stops at the lead byte after the last code point counted, so that one keeps its continuation
    // bytes. A string with fewer than `count` code points gives its whole size.
    size_t i = 0, seen = 0;
    while (i < s.size()) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == count) break;
            ++seen;
        }
        ++i;
    }
    return i;
}

bool IsMarkupTag(std::string_view tag) {
    // tag is the text between '<' and '>'
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    auto nameEnd = tag.find_first_of("= ");
    std::string_view name = tag.substr(0, nameEnd);
    bool valued = nameEnd != std::string_view::npos;
    // b and i are tags only when bare, so <b=1> stays as text; the other names pass with or
    // without a value, as in <color=red> and </color>.
    if (name == "b" || name == "i") return !valued;
    return name == "color" || name == "size" || name == "material" || name == "quad";
}
}  // namespace

size_t Text::CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Text::StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsMarkupTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // A '<' that opens no tag is kept and the scan resumes right after it, so "a<<b>c" still
        // loses its <b> and gives "a<c".
        out += text[i++];
    }
    return out;
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetLayoutDirty();
}

void Text::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size;
    SetLayoutDirty();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    SetLayoutDirty();
}

void Text::SetSupportRichText(bool v) {
    _supportRichText = v;
    SetLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    _horizontalOverflow = mode;
    SetLayoutDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    _verticalOverflow = mode;
    SetLayoutDirty();
}

void Text::SetResizeTextForBestFit(bool v) {
    _bestFit = v;
    SetLayoutDirty();
}

void Text::SetResizeTextMinSize(int size) {
    _bestFitMin = size;
    SetLayoutDirty();
}

void Text::SetOutlineWidth(float width) {
    // Clamping alone would let NaN through; infinity also becomes 0 here, not 1.
    _outlineWidth = std::isfinite(width) ? std::clamp(width, 0.0f, 1.0f) : 0.0f;
}

int Text::OutlineGlyphPixels() const {
    if (_outlineWidth <= 0 || _outlineColor.a <= 0) return 0;
    // A visible outline reaches at least 1: a width of 0.04 rounds to 0 and is raised, while 0.25
    // gives 3.
    return std::max(1, static_cast<int>(std::lround(_outlineWidth * 10.0f)));
}

void Text::SetResizeTextMaxSize(int size) {
    _bestFitMax = size;
    SetLayoutDirty();
}

std::string Text::VisibleText() const {
    return _supportRichText ? StripRichText(_text) : _text;
}

std::vector<std::string> Text::Lines(float width, int fontSize) const {
    std::string visible = VisibleText();
    std::vector<std::string> lines;
    if (visible.empty()) return lines;
    float cw = CharacterWidth(fontSize);
    bool wrap = width > 0 && cw > 0 && _horizontalOverflow == HorizontalWrapMode::Wrap;
    // At width 70 and size 14 a character is 7 wide, so 10 fit; the small addition keeps a
    // quotient just under a whole number from losing one. The minimum of 1 lets the word-splitting
    // loop below end even in a rect narrower than a character.
    size_t perLine = wrap ? std::max<size_t>(1, static_cast<size_t>(width / cw + 1e-4f)) : SIZE_MAX;

    std::string_view all = visible;
    while (true) {
        size_t nl = all.find('\n');
        std::string_view paragraph = all.substr(0, nl);
        std::string line;
        size_t lineLen = 0;
        size_t i = 0;
        bool any = false;
        // The <= gives a trailing space one last empty word, so the space is kept if it fits.
        while (i <= paragraph.size()) {
            size_t sp = paragraph.find(' ', i);
            std::string_view word =
                paragraph.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
            size_t wordLen = CodePoints(word);
            size_t candidate = lineLen == 0 && !any ? wordLen : lineLen + 1 + wordLen;
            if (candidate <= perLine) {
                if (lineLen > 0 || any) line += ' ';
                line += word;
                lineLen = candidate;
            } else {
                if (lineLen > 0 || any) lines.push_back(line);
                line.clear();
                lineLen = 0;
                // A word longer than a line breaks between characters.
                while (wordLen > perLine) {
                    size_t cut = BytesOfCodePoints(word, perLine);
                    lines.emplace_back(word.substr(0, cut));
                    word.remove_prefix(cut);
                    wordLen -= perLine;
                }
                // The remainder stays open for the next word to join: 25 characters at 10 per line
                // push two lines and leave 5.
                line = std::string(word);
                lineLen = wordLen;
            }
            any = true;
            if (sp == std::string_view::npos) break;
            i = sp + 1;
        }
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        all.remove_prefix(nl + 1);
    }
    return lines;
}

float Text::PreferredWidth() const {
    float widest = 0;
    // Width 0 turns wrapping off, so only newlines split the text.
    for (const auto& line : Lines(0, _fontSize))
        widest = std::max(widest, static_cast<float>(CodePoints(line)) * CharacterWidth(_fontSize));
    return widest;
}

float Text::PreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    float width = rt ? rt->Rect().width : 0.0f;
    return static_cast<float>(Lines(width, _fontSize).size()) * LineHeight(_fontSize);
}

int Text::FontSizeUsedForBestFit() const {
    if (!_bestFit) return _fontSize;
    RectTransform* rt = GetRectTransform();
    if (!rt) return _fontSize;
    engine::Rect r = rt->Rect();
    // Tries sizes downwards and takes the first that fits. Two short lines at spacing 1 in a rect
    // 40 high need 40.8 at size 17 but 38.4 at 16.
    for (int size = _bestFitMax; size > _bestFitMin; --size) {
        auto lines = Lines(r.width, size);
        bool fits = static_cast<float>(lines.size()) * LineHeight(size) <= r.height + 1e-3f;
        for (const auto& line : lines)
            if (static_cast<float>(CodePoints(line)) * CharacterWidth(size) > r.width + 1e-3f) fits = false;
        if (fits) return size;
    }
    // The minimum is returned untested. A maximum below it skips the loop and is returned instead.
    return std::min(_bestFitMin, _bestFitMax);
}

}  // namespace engine
