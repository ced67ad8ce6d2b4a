/*
 * Keeps the value, the total and their share in step: each setter updates the stored numbers
 * first, then redraws the fill and the label.
 */
#include "chapters/core/NiraHealthBar.h"

#include <algorithm>

#include "engine/compat/Format.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace chapters {

void NiraHealthBar::Recompute() {
    // A total of 0 has no share: an empty fill.
    _percent = _total != 0 ? _value / _total : 0.0f;
}

void NiraHealthBar::SetPercent(float value) {
    _percent = value;
    // The share is kept as given, even outside 0..1: 1.2 of a total of 50 stores a value of 60,
    // and only the drawn width is clamped.
    _value = _total * value;
    Redraw();
}

// The value stays, so the share moves: 30 of 60 is 0.5, and a new total of 120 makes it 0.25.
void NiraHealthBar::SetTotal(float value) {
    _total = value;
    Recompute();
    Redraw();
}

void NiraHealthBar::SetValue(float value) {
    _value = value;
    Recompute();
    Redraw();
}

void NiraHealthBar::Set(float value, float total) {
    _value = value;
    _total = total;
    Recompute();
    Redraw();
}

void NiraHealthBar::Redraw() {
    if (engine::RectTransform* fill = _fill.Get()) {
        // A parent that is not a RectTransform gives a frame width of 0, and so an empty fill.
        auto* frame = dynamic_cast<engine::RectTransform*>(fill->Parent());
        const float width = frame ? frame->Rect().width : 0.0f;
        fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width * std::clamp(_percent, 0.0f, 1.0f));
    }
    if (engine::Text* text = _text.Get()) text->SetText(engine::compat::Format("{0} / {1}", _value, _total));
}

}  // namespace chapters
