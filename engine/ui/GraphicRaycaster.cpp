/*
 * Finds the graphics of one canvas that lie under a pointer and appends a result for each. Raycast
 * builds a Walk shared by the whole traversal and a State inherited downwards, then Visit descends
 * depth-first from the sorting root, gathering canvases, groups and filters before TestGraphic
 * intersects the pointer's ray with each graphic's plane. World matrices and rects are worked out
 * on the way down from the parent's values. Results are appended in walk order, not sorted here.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <climits>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* c = GetComponent<Canvas>();
    return c ? c->EventCamera() : nullptr;
}

int GraphicRaycaster::SortOrderPriority() const {
    Canvas* c = GetComponent<Canvas>();
    // The root canvas's render mode decides, even for a nested canvas. INT_MIN is the lowest int,
    // so it ranks below any other sorting order.
    if (!c || c->RootCanvas()->GetRenderMode() != RenderMode::ScreenSpaceOverlay) return INT_MIN;
    return c->SortingRoot()->SortingOrder();
}

int GraphicRaycaster::RenderOrderPriority() const {
    Canvas* c = GetComponent<Canvas>();
    if (!c || c->RootCanvas()->GetRenderMode() != RenderMode::ScreenSpaceOverlay) return INT_MIN;
    return c->RootCanvas()->RenderOrder();
}

// Falls back to this raycaster when there is no canvas or the sorting root carries no raycaster of
// its own.
const BaseRaycaster* GraphicRaycaster::RootRaycaster() const {
    Canvas* c = GetComponent<Canvas>();
    if (!c) return this;
    const Canvas* root = c->SortingRoot();
    if (auto* r = root->GetComponent<GraphicRaycaster>()) return r;
    return this;
}

namespace {

struct Walk {
    const Canvas* canvas;  // the canvas whose graphics are reported
    const Canvas* sortingRoot;
    Vector2 point;
    Camera* cam;
    Ray ray;
    bool ignoreReversed;
    const GraphicRaycaster* module;
    std::vector<RaycastResult>* out;
    int depth = 0;
    std::vector<const Graphic*> graphics;  // scratch, reused down the walk
};

// Visit takes this by value, so what one child's groups and masks change never reaches its
// siblings.
struct State {
    bool blocked = false;  // a canvas group above says no
    bool clipped = false;  // a mask above does not contain the point
    const Canvas* owner = nullptr;
};

void ApplyGroup(const CanvasGroup& g, State& st) {
    // A group that ignores its parents replaces the verdict from above, so it can unblock a
    // subtree; any other group can only add a block.
    st.blocked = g.IgnoreParentGroups() ? !g.BlocksRaycasts() : (st.blocked || !g.BlocksRaycasts());
}

void ApplyFilter(const ICanvasRaycastFilter& f, const Walk& w, State& st) {
    // Clipping is never undone further down, so later filters need not be asked.
    if (!st.clipped && !f.IsRaycastLocationValid(w.point, w.cam)) st.clipped = true;
}

void TestGraphic(const Graphic& g, SceneObject* o, const Matrix4x4& world, const engine::Rect& rect,
                 const State& st, Walk& w) {
    // Counted before any test, so graphics that are skipped or belong to another canvas still take
    // a number. Raycasters walking the same sorting root thus number its graphics alike.
    int depth = w.depth++;
    if (st.owner != w.canvas || !g.RaycastTarget() || st.blocked || st.clipped) return;
    Vector3 normal = world.MultiplyVector(Vector3::Back());
    Vector3 origin = world.GetPosition();
    float along = Vector3::Dot(w.ray.direction, normal);
    // The ray runs almost parallel to the plane, and dividing by `along` would blow up.
    if (std::fabs(along) < 1e-8f) return;
    if (w.ignoreReversed) {
        Vector3 view = w.cam ? w.cam->GetTransform()->Forward() : Vector3::Forward();
        // An unrotated graphic has -normal pointing forward, giving 1 against a forward view;
        // turned half round its vertical axis it gives -1 and is dropped.
        if (Vector3::Dot(view, -normal) <= 0) return;
    }
    // For a plane at z = 0, a ray from z = -10 along +z and a normal of -z, this is -10 / -1 = 10.
    float distance = Vector3::Dot(origin - w.ray.origin, normal) / along;
    // Behind the camera. Without a camera the sign is not tested, and the result reports distance
    // 0.
    if (w.cam && distance < 0) return;
    Vector3 hit = w.ray.GetPoint(distance);
    // Back in the graphic's own space the rect is axis-aligned, so rotation and scale need no
    // special handling; points on an edge count as hits.
    Vector3 local = world.Inverse().MultiplyPoint3x4(hit);
    if (local.x < rect.XMin() || local.x > rect.XMax() || local.y < rect.YMin() || local.y > rect.YMax())
        return;
    RaycastResult r;
    r.sceneObject = o;
    r.module = const_cast<GraphicRaycaster*>(w.module);
    r.distance = w.cam ? distance : 0.0f;
    // Counts results already in the list before this call too.
    r.index = static_cast<float>(w.out->size());
    r.depth = depth;
    r.sortingLayer = w.sortingRoot->SortingLayerID();
    r.sortingOrder = w.sortingRoot->SortingOrder();
    r.worldPosition = hit;
    r.worldNormal = normal.Normalized();
    r.screenPosition = w.point;
    w.out->push_back(std::move(r));
}

void Visit(Transform* t, const Matrix4x4& parentWorld, Vector2 parentSize, State st, Walk& w) {
    SceneObject* o = t->GetSceneObject();
    if (!o->ActiveInHierarchy()) return;
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt) return;  // the canvas's tree is made of rect transforms; anything else is not UI
    std::vector<Component*> components = o->Components();
    // `graphics` serves as a stack: entries from `mark` on belong to this object, and every exit
    // after this point must cut back to it.
    size_t mark = w.graphics.size();
    // One look at each component: canvases first decide whether this subtree is ours at all.
    for (Component* c : components) {
        if (c == t || !c->Enabled()) continue;
        auto* ub = dynamic_cast<UIBehaviour*>(c);
        if (!ub) {
            if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c)) ApplyFilter(*f, w, st);
            continue;
        }
        unsigned traits = ub->UiTraits();
        if (traits & UIBehaviour::IsCanvas) {
            auto* canvas = static_cast<Canvas*>(ub);
            // Already the owner through the initial state; going on to the OverrideSorting test
            // could end the walk at its very first object.
            if (canvas == w.sortingRoot) continue;
            if (canvas->OverrideSorting()) {  // sorted on its own, by its own raycaster
                w.graphics.resize(mark);
                return;
            }
            st.owner = canvas;
        } else if (traits & UIBehaviour::IsCanvasGroup) {
            ApplyGroup(*static_cast<CanvasGroup*>(ub), st);
        } else if (traits & UIBehaviour::IsGraphic) {
            // Only collected for now, since a group or mask later in the component list can still
            // change `st`.
            if (ub->IsActiveAndEnabled()) w.graphics.push_back(static_cast<Graphic*>(ub));
        } else if (const ICanvasRaycastFilter* f = ub->AsRaycastFilter()) {
            ApplyFilter(*f, w, st);
        }
    }
    Matrix4x4 world = parentWorld * Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    engine::Rect rect = rt->RectFor(parentSize);
    for (size_t i = mark; i < w.graphics.size(); ++i) TestGraphic(*w.graphics[i], o, world, rect, st, w);
    w.graphics.resize(mark);
    // Runs after the object's own graphics, so children get higher depths than their parent, and
    // later siblings higher than earlier ones.
    for (Transform* child : t->Children()) Visit(child, world, rect.Size(), st, w);
}

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& resultAppendList) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
    Camera* cam = EventCamera();
    Vector2 p = eventData.position;
    // Points off the screen (or off the camera's viewport) hit nothing.
    engine::Rect view =
        cam ? cam->PixelRect()
            : engine::Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (p.x < view.XMin() || p.x > view.XMax() || p.y < view.YMin() || p.y > view.YMax()) return;

    // The walk starts here even when this raycaster's canvas is nested deeper; TestGraphic then
    // reports only graphics whose owner is `canvas`.
    const Canvas* root = canvas->SortingRoot();
    Walk w{canvas,
           root,
           p,
           cam,
           RectTransformUtility::ScreenPointToRay(cam, p),
           _ignoreReversedGraphics,
           this,
           &resultAppendList,
           0,
           {}};

    // What the objects above the sorting root impose (usually nothing: it is a root).
    Transform* rootTransform = root->GetTransform();
    State st;
    st.owner = root;
    std::vector<Transform*> above;
    for (Transform* a = rootTransform->Parent(); a; a = a->Parent()) above.push_back(a);
    // Gathered from the bottom up but applied from the top down, because ApplyGroup needs the
    // verdict from above first.
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        const SceneObject* o = (*it)->GetSceneObject();
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled()) ApplyGroup(*g, st);
    }
    Matrix4x4 parentWorld =
        rootTransform->Parent() ? rootTransform->Parent()->LocalToWorldMatrix() : Matrix4x4::Identity();
    auto* rootRect = dynamic_cast<RectTransform*>(rootTransform);
    Vector2 parentSize = rootRect ? rootRect->ParentRect().Size() : Vector2::Zero();
    Visit(rootTransform, parentWorld, parentSize, st, w);
}

}  // namespace engine
