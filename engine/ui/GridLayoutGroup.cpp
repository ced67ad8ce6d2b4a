/*
 * Arranges children in a grid of equal cells, in two stages. The calculate methods turn the child
 * count and the constraint into size requests, and the set methods then lay the children out. The
 * horizontal set pass only writes sizes; the vertical one writes positions on both axes, so it has
 * to come last. With a flexible constraint the row count is read off the current width, so that
 * width must be settled before the vertical calculation.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Rounding up makes room for a partly filled column: 7 children in 3 rows give 2.33, so 3
        // columns. Taking off 0.001 keeps a quotient that float error pushed just above a whole
        // number from adding a column.
        minColumns = preferredColumns = CeilToInt(count / static_cast<float>(_constraintCount) - 0.001f);
    } else {
        minColumns = 1;
        // A flexible grid prefers a roughly square shape: 10 children have a root of 3.16, so it
        // asks for 4 columns.
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    float pad = static_cast<float>(Padding().Horizontal());
    // Each column counts one spacing and the last one is taken back: 4 columns of 100 with spacing
    // 10 make 440 - 10 = 430, plus padding.
    SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          pad + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(count / static_cast<float>(_constraintCount) - 0.001f);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        RectTransform* self = GetRectTransform();
        float width = self ? self->Rect().width : 0.0f;
        int cellCountX = std::max(1, FloorToInt((width - Padding().Horizontal() + _spacing.x + 0.001f) /
                                                (_cellSize.x + _spacing.x)));
        minRows = CeilToInt(count / static_cast<float>(cellCountX));
    }
    float minSpace =
        static_cast<float>(Padding().Vertical()) + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions are set once both axes' sizes are known.
        for (RectTransform* child : children) {
            // Both anchors share one point, so the size passed is the child's full size and does
            // not stretch with the parent.
            child->Set(Vector2::Up(), Vector2::Up(), child->Pivot(), child->AnchoredPosition(), _cellSize);
        }
        return;
    }
    RectTransform* self = GetRectTransform();
    if (!self || count == 0) return;
    float width = self->Rect().width, height = self->Rect().height;
    int cellCountX = 1, cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // Adding one spacing to the width evens out n cells having n - 1 gaps: 320 with cells of
        // 100 and spacing 10 gives 330 / 110 = 3. A step of zero or less would fit endlessly,
        // hence INT_MAX, which the clamps below cut to the child count.
        cellCountX = _cellSize.x + _spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, FloorToInt((width - Padding().Horizontal() + _spacing.x + 0.001f) /
                                                  (_cellSize.x + _spacing.x)));
        cellCountY = _cellSize.y + _spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, FloorToInt((height - Padding().Vertical() + _spacing.y + 0.001f) /
                                                  (_cellSize.y + _spacing.y)));
    }
    // The corner's value packs two flags, right in the low bit and lower in the next: LowerRight
    // is 3, which gives 1 and 1.
    int cornerX = static_cast<int>(_startCorner) % 2;
    int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The early return on no children keeps the upper bounds at 1 or more, which std::clamp
        // needs.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilToInt(count / static_cast<float>(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilToInt(count / static_cast<float>(cellsPerMainAxis)));
    }
    Vector2 required(actualX * _cellSize.x + (actualX - 1) * _spacing.x,
                     actualY * _cellSize.y + (actualY - 1) * _spacing.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (_startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Starting from the far side mirrors the index within the used cells: with 3 columns, 0
        // becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[i], 0, start.x + (_cellSize.x + _spacing.x) * px, _cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (_cellSize.y + _spacing.y) * py, _cellSize.y);
    }
}

}  // namespace engine
