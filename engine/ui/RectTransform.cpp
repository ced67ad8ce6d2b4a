/*
 * Keeps a transform's local position in step with its anchored layout. The setters share one
 * order: Sync takes in a local position written from outside, the fields change, then Apply writes
 * the new local position and passes a changed rect on to the child rects, which do the same in
 * turn. _writtenLocal and _writtenReference tie the two sides together by recording the last
 * write, which is how Sync notices a foreign one. UI behaviours hear of changed sizes, parents and
 * children through callbacks.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {
Vector2 Xy(const Vector3& v) {
    return {v.x, v.y};
}

template <class F>
void ForEachUiBehaviour(SceneObject* o, F&& f) {
    if (!o) return;
    for (UIBehaviour* b : o->GetComponents<UIBehaviour>()) {
        Ref<UIBehaviour> ref = b;
        if (ref && b->IsActiveAndEnabled()) f(*b);
    }
}
}  // namespace

Vector2 RectTransform::AnchorReference(const engine::Rect& parentRect) const {
    // With split anchors the reference is the point between them at the pivot's fraction. Anchors
    // 0 and 0.5 with pivot 0.5 give 0.25, which in a parent rect from -200 to 200 is -100.
    Vector2 a = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return parentRect.Position() + Vector2::Scale(parentRect.Size(), a);
}

engine::Rect RectTransform::RectFor(Vector2 parentSize) const {
    Vector2 size = Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    return {-Vector2::Scale(_pivot, size), size};
}

engine::Rect RectTransform::ParentRect() const {
    auto* parent = dynamic_cast<const RectTransform*>(Parent());
    return parent ? parent->Rect() : engine::Rect{};
}

// Nothing is cached: each call climbs the chain of rect parents. Without a rect parent the parent
// size is zero, so the size delta alone is the size.
engine::Rect RectTransform::Rect() const {
    return RectFor(ParentRect().Size());
}

void RectTransform::Sync() const {
    Vector2 local = Xy(LocalPosition());
    if (local.Equals(_writtenLocal)) return;
    // Uses the reference of the last write, not a fresh one, because the outside position was set
    // against that layout. This is why Sync has to run before anchors or pivot change.
    _anchoredPosition = local - _writtenReference;
    _writtenLocal = local;
}

void RectTransform::Apply() {
    engine::Rect parentRect = ParentRect();
    Vector2 reference = AnchorReference(parentRect);
    Vector2 local = reference + _anchoredPosition;
    SetLocalPosition(Vector3(local.x, local.y, LocalPosition().z));
    // Recorded after the write, so the next Sync sees a difference only if something else has
    // moved the transform.
    _writtenLocal = Xy(LocalPosition());
    _writtenReference = reference;

    engine::Rect rect = RectFor(parentRect.Size());
    // The local rect holds size and pivot offset but not position, so merely moving this transform
    // stops below without visiting the children.
    bool moved = rect != _appliedRect;
    bool resized = !rect.Size().Equals(_appliedRect.Size());
    // Stored before the children and behaviours are called, so a callback that leads back into
    // Apply compares against the new rect.
    _appliedRect = rect;
    if (!moved) return;
    // Children are placed relative to this rect, so they follow its size and pivot.
    for (Transform* child : Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->ParentRectChanged();
    // A changed pivot alone shifts the children but keeps the size, so behaviours are not told.
    if (resized)
        ForEachUiBehaviour(GetSceneObject(), [](UIBehaviour& b) { b.WhenRectTransformDimensionsChanged(); });
}

void RectTransform::ParentRectChanged() {
    Sync();
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    _anchorMin = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    _anchorMax = v;
    Apply();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    _pivot = v;
    Apply();
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    _anchoredPosition = v;
    Apply();
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Vector2 a = AnchoredPosition();
    return {a.x, a.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Sync();
    _anchoredPosition = Vector2(v.x, v.y);
    Vector3 p = LocalPosition();
    // Only z is new here; Apply keeps the z it finds and recomputes x and y from the anchored
    // position.
    SetLocalPosition(Vector3(p.x, p.y, v.z));
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    _sizeDelta = v;
    Apply();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Sync();
    Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    // Moves the pivot point just enough to keep the upper-right corner still. With pivot 0.5, size
    // 100 and position 0, moving the minimum from -50 to -30 gives size 80 and position 10, so the
    // maximum stays at 50.
    _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Sync();
    Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Apply();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    Sync();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    int i = static_cast<int>(axis);
    Vector2 parentSize = ParentRect().Size();
    // RectFor adds the anchors' span back, so it is taken off here: size 300 in a parent of 400
    // with anchors 0 and 1 stores -100.
    _sizeDelta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // The position is that of the pivot, so its distance from the chosen edge is added to the
    // inset. For the right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the right
    // side at -10.
    _anchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    Apply();
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    engine::Rect r = Rect();
    corners[0] = Vector3(r.XMin(), r.YMin(), 0);
    corners[1] = Vector3(r.XMin(), r.YMax(), 0);
    corners[2] = Vector3(r.XMax(), r.YMax(), 0);
    corners[3] = Vector3(r.XMax(), r.YMin(), 0);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    Matrix4x4 m = LocalToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
}

void RectTransform::WhenCreated() {
    // A transform replaced by this one hands over its local position: read it as an anchored
    // position under the current parent.
    Vector2 local = Xy(LocalPosition());
    if (!local.Equals(_writtenLocal)) {
        _anchoredPosition = local - AnchorReference(ParentRect());
        Apply();
    }
}

void RectTransform::NotifyParentOfChildren() {
    // Enabling or disabling a child reaches the parent's behaviours through the same callback as a
    // change in its list of children.
    if (Transform* p = Parent())
        ForEachUiBehaviour(p->GetSceneObject(), [](UIBehaviour& b) { b.WhenTransformChildrenChanged(); });
}

void RectTransform::WhenEnabled() {
    NotifyParentOfChildren();
}
void RectTransform::WhenDisabled() {
    NotifyParentOfChildren();
}

void RectTransform::WhenParentChanged() {
    // Sync would be wrong here, as it subtracts the reference recorded under the old parent.
    Vector2 local = Xy(LocalPosition());
    if (!local.Equals(_writtenLocal)) {
        // Re-parented keeping the world position: the new local position stands.
        _anchoredPosition = local - AnchorReference(ParentRect());
    }
    // Otherwise the anchored values stand and the local position follows the new parent.
    Apply();
    // The whole subtree is told, since every descendant has a new ancestor, and only after Apply,
    // so behaviours see the position under the new parent.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        ForEachUiBehaviour(t->GetSceneObject(), [](UIBehaviour& b) { b.WhenTransformParentChanged(); });
        for (Transform* c : t->Children()) stack.push_back(c);
    }
}

void RectTransform::WhenChildrenChanged() {
    ForEachUiBehaviour(GetSceneObject(), [](UIBehaviour& b) { b.WhenTransformChildrenChanged(); });
}

}  // namespace engine
