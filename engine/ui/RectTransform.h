#pragma once
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A transform that places its object in a rectangle of its parent's rect: anchors (normalised
// points of the parent rect), a pivot (normalised point of its own rect), the anchored position
// (pivot offset from the anchor reference point) and the size delta (size beyond the anchors'
// span). The local position follows from these and the parent rect and is rewritten whenever
// either changes; a local position set through the plain transform is read back as an anchored
// position. A rect transform whose parent is not one has a parent rect of zero size.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // The corners relative to the anchors: lower-left and upper-right.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets anchors, pivot, position and size at once (one layout pass).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    // The rectangle in local space (its position is minus pivot times size).
    engine::Rect Rect() const;
    // The parent's rect (zero when the parent is no rect transform).
    engine::Rect ParentRect() const;

    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one edge of the parent, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in the order lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The world-space rectangle's corners are always current; kept for callers that ask.
    void ForceUpdateRectTransforms() {}

    // The rect this transform would have under a parent rect of `parentSize`.
    engine::Rect RectFor(Vector2 parentSize) const;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenParentChanged() override;
    void WhenChildrenChanged() override;

private:
    // Reads back a local position written past this class.
    void Sync() const;
    // Rewrites the local position and tells children and components what changed.
    void Apply();
    void ParentRectChanged();
    Vector2 AnchorReference(const engine::Rect& parentRect) const;
    void NotifyParentOfChildren();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    // The local xy last written, the anchor reference it was written for, and the rect then.
    mutable Vector2 _writtenLocal;
    mutable Vector2 _writtenReference;
    engine::Rect _appliedRect{-50, -50, 100, 100};
};

}  // namespace engine
