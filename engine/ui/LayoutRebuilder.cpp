/*
 * Sizes the children of layout groups in four passes over a subtree: horizontal inputs gathered
 * from the leaves up, horizontal sizes applied from the root down, then both again for the
 * vertical axis. Marking a rect climbs to the outermost group above it and queues that root in the
 * UI system's `dirtyLayouts`, which `RebuildLayouts` empties, shallowest root first. The
 * `performingLayout` flag ties the two together: while a pass runs, marks are dropped, so the
 * resizing done by the pass does not queue it again. The `LayoutUtility` readers need no queue and
 * pick one value from the enabled elements of an object.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Returns a separate list in component order, so the callers run layout callbacks over it and not
// over the object's own component list.
template <class I>
std::vector<I*> EnabledOf(const SceneObject* o) {
    std::vector<I*> out;
    if (!o) return out;
    for (Component* c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* i = dynamic_cast<I*>(c)) out.push_back(i);
    }
    return out;
}

bool HasEnabled(const SceneObject* o, bool groupsOnly) {
    if (!o) return false;
    for (Component* c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (groupsOnly ? dynamic_cast<ILayoutGroup*>(c) != nullptr
                       : dynamic_cast<ILayoutController*>(c) != nullptr)
            return true;
    }
    return false;
}

std::vector<RectTransform*> RectChildren(RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* t : rect->Children())
        if (auto* rt = dynamic_cast<RectTransform*>(t)) out.push_back(rt);
    return out;
}

// Bottom-up: children's sizes are known before their parents ask for them. A subtree with no
// layout elements or groups at its top is skipped (deeper groups are layout roots of their own).
void Calculate(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
    if (!rect || !rect->GetSceneObject()->ActiveInHierarchy()) return;
    auto elements = EnabledOf<ILayoutElement>(rect->GetSceneObject());
    if (elements.empty() && !HasEnabled(rect->GetSceneObject(), true)) return;
    for (RectTransform* child : RectChildren(rect)) Calculate(child, action);
    for (ILayoutElement* e : elements) action(*e);
}

// Top-down: parents size their children before the children lay out theirs. Self-controllers
// (fitters) run before groups on the same object, since the group lays out inside that size.
void Control(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
    if (!rect || !rect->GetSceneObject()->ActiveInHierarchy()) return;
    auto controllers = EnabledOf<ILayoutController>(rect->GetSceneObject());
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (RectTransform* child : RectChildren(rect)) Control(child, action);
}

// Counts the node itself: null gives 0, a scene root 1, its child 2.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->Parent()) ++d;
    return d;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!Exists(layoutRoot)) return;
    auto& ui = detail::Ui();
    // A rebuild can be called from inside another one. Only the call that set the flag clears it;
    // otherwise the inner call's end would let marks through for the rest of the outer pass.
    bool outer = !ui.performingLayout;
    ui.performingLayout = true;
    Calculate(layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(layoutRoot, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    // Runs after the widths are applied, so an element whose height depends on its width, such as
    // wrapped text, can measure with the final one.
    Calculate(layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(layoutRoot, [](ILayoutController& c) { c.SetLayoutVertical(); });
    if (outer) ui.performingLayout = false;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!Exists(rect)) return;
    auto& ui = detail::Ui();
    if (ui.performingLayout) return;
    RectTransform* root = rect;
    // Stops at the first parent without an enabled group. With group A over group B over an item,
    // marking the item queues A; with a plain rect between B and the item, the climb ends at the
    // item.
    while (auto* parent = dynamic_cast<RectTransform*>(root->Parent())) {
        if (!HasEnabled(parent->GetSceneObject(), true)) break;
        root = parent;
    }
    // With no group above, the rect is worth queuing only if it controls a layout itself, and a
    // self-controller is enough for that.
    if (root == rect && !HasEnabled(rect->GetSceneObject(), false)) return;
    detail::UiSystem::Add(ui.dirtyLayouts, root);
}

void detail::UiSystem::RebuildLayouts() {
    if (dirtyLayouts.empty()) return;
    // A moved-from vector has unspecified contents, hence the explicit clear before anything can
    // be queued again.
    std::vector<Ref<RectTransform>> roots = std::move(dirtyLayouts);
    dirtyLayouts.clear();
    std::erase_if(roots, [](const Ref<RectTransform>& r) { return !r; });
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
                         // Outer roots go first, so a nested root lays out inside the size it was
                         // just given. Equal depths keep the order in which they were marked.
                         return Depth(a.Get()) < Depth(b.Get());
                     });
    for (auto& r : roots)
        if (r) LayoutRebuilder::ForceRebuildLayoutImmediate(r.Get());
}

namespace {
// Picks by priority first and by size only on a tie: 50 at priority 0, 30 and 40 at priority 1
// give 40. The fallback stands when no element has an opinion.
float LayoutProperty(const RectTransform* rect, float (ILayoutElement::*get)() const, float fallback) {
    if (!rect) return 0;
    float value = fallback;
    int priority = std::numeric_limits<int>::min();
    for (ILayoutElement* e : EnabledOf<ILayoutElement>(rect->GetSceneObject())) {
        float v = (e->*get)();
        if (v < 0) continue;
        int p = e->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return LayoutProperty(rect, axis == 0 ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight, 0);
}

// Never less than the minimum: a minimum of 80 with a preferred 50 gives 80.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float min = GetMinSize(rect, axis);
    float preferred = LayoutProperty(
        rect, axis == 0 ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight, 0);
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return LayoutProperty(rect, axis == 0 ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight,
                          0);
}

}  // namespace engine
