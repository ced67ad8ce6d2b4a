/*
 * Combines the settings of nested groups and announces their changes. Queries work out the
 * combined value on demand by walking up through the enabled groups, so no result is stored here.
 * Changing a flag, or enabling or disabling the group, notifies the active behaviours on the
 * object and beneath it; changing alpha sends no notice.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    NotifySubtree();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    if (_blocksRaycasts == blocks) return;
    _blocksRaycasts = blocks;
    NotifySubtree();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (_ignoreParentGroups == ignore) return;
    _ignoreParentGroups = ignore;
    NotifySubtree();
}

void CanvasGroup::WhenEnabled() {
    NotifySubtree();
}
void CanvasGroup::WhenDisabled() {
    NotifySubtree();
}

void CanvasGroup::NotifySubtree() {
    SceneObject* o = GetSceneObject();
    // Under an inactive object no behaviour is active, so there is nobody to notify.
    if (!o || !o->ActiveInHierarchy()) return;
    for (UIBehaviour* b : o->GetComponentsInChildren<UIBehaviour>()) {
        Ref<UIBehaviour> ref = b;
        if (ref && b->IsActiveAndEnabled()) b->WhenCanvasGroupChanged();
    }
}

namespace {
// Walks the enabled groups from `object` up, stopping after one that ignores its parents.
template <class F>
void WalkGroups(const SceneObject* object, F&& f) {
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GetSceneObject()->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!f(*g)) return;
            // Stopping waits until the whole object is done, so other groups beside the ignoring
            // one still count.
            if (g->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

bool CanvasGroup::GroupsAllowInteraction(const SceneObject* object) {
    bool allow = true;
    // The assigned value also tells the walk whether to go on: the first group that says no ends
    // it with allow false.
    WalkGroups(object, [&](CanvasGroup& g) { return allow = g.Interactable(); });
    return allow;
}

bool CanvasGroup::GroupsAllowRaycasts(const SceneObject* object) {
    bool allow = true;
    WalkGroups(object, [&](CanvasGroup& g) { return allow = g.BlocksRaycasts(); });
    return allow;
}

float CanvasGroup::InheritedAlpha(const SceneObject* object) {
    float alpha = 1;
    WalkGroups(object, [&](CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

}  // namespace engine
