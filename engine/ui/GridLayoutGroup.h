/*
 * Holds the settings of a grid layout and declares its two calculate and two set passes. The
 * setters go through SetProperty, and both set passes end in SetCellsAlongAxis, which does
 * different work for each axis.
 */
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays children out in cells of one size, filling rows (or columns) from a start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    // The numbers matter: the layout code takes the value modulo 2 as the horizontal side and
    // divided by 2 as the vertical one, so reordering would move the start corner.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner v) { SetProperty(_startCorner, v); }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis v) { SetProperty(_startAxis, v); }
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 v) { SetProperty(_cellSize, v); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 v) { SetProperty(_spacing, v); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint v) { SetProperty(_constraint, v); }
    int ConstraintCount() const { return _constraintCount; }
    // The count is a divisor in the layout passes, so it is held at 1 or more.
    void SetConstraintCount(int v) { SetProperty(_constraintCount, v < 1 ? 1 : v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
