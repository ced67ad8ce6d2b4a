#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

class SceneObject;

// Fades, disables and hides from the pointer a whole subtree. Each setting combines with the
// groups above unless `IgnoreParentGroups` is set: interactable and blocks-raycasts are
// and-ed, alpha multiplied.
class CanvasGroup : public UIBehaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // What the enabled groups on `object` and above allow.
    static bool GroupsAllowInteraction(const SceneObject* object);
    static bool GroupsAllowRaycasts(const SceneObject* object);
    static float InheritedAlpha(const SceneObject* object);
    unsigned UiTraits() const override { return IsCanvasGroup; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void NotifySubtree();

    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
