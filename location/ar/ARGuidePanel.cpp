/*
 * Builds and switches a set of guide messages that share one place on the screen. Create makes a
 * hidden group for each guide and registers it through SetGroup; Render later hides them all,
 * activates the requested one, fills in its localized text and rewires its button. The groups live
 * in a fixed array indexed by the guide's value, with range checks on both storing and reading.
 */
#include "location/ar/ARGuidePanel.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace location {

namespace {
// Guides count from 1 and the array from 0, so Lights, 5, lands in slot 4. Check with Valid first:
// a value of 0 would wrap to a huge index.
size_t IndexOf(ARGuidePanel::Guide guide) { return static_cast<size_t>(guide) - 1; }
// The upper bound must match both the last guide and the size of the group array.
bool Valid(ARGuidePanel::Guide guide) {
    int v = static_cast<int>(guide);
    return v >= 1 && v <= 5;
}
}  // namespace

ARGuidePanel* ARGuidePanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "ARGuidePanel", engine::Color::Clear());
    // Only its controls take touches; the rest of the screen stays the scene's.
    root->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* panel = root->AddComponent<ARGuidePanel>();
    struct Spec {
        Guide guide;
        const char* name;
        const char* key;
        const char* english;
        bool button;
    };
    const Spec specs[] = {
        {Guide::Scan, "Scan", "AR_GUIDE_SCAN", "Move your phone slowly to find the floor", false},
        {Guide::ScanComplete, "ScanComplete", "AR_GUIDE_SCAN_COMPLETE", "Floor found", false},
        {Guide::Place, "Place", "AR_GUIDE_PLACE", "Tap the floor to place the game", false},
        {Guide::Start, "Start", "AR_GUIDE_START", "Drag or pinch to adjust it, then start", true},
        {Guide::Lights, "Lights", "AR_GUIDE_LIGHTS", "It is too dark here: find more light", false},
    };
    for (const Spec& s : specs) {
        engine::SceneObject* group = core::PanelLayout::Box(root->GetTransform(), s.name, {0, -420}, {700, 300});
        Group g;
        g.panel = group;
        g.text = core::PanelLayout::Label(group->GetTransform(), "Text", "", "", 34, {0, 70}, {680, 140});
        // The key and its English fallback are only stored here; Render looks the text up each
        // time the guide is shown.
        g.textKey = s.key;
        g.placeholder = s.english;
        if (s.button)
            g.button = core::PanelLayout::AddButton(group->GetTransform(), "ButtonStart", "AR_GUIDE_START_BUTTON",
                                                    "Start", {0, -70}, {360, 100});
        group->SetActive(false);
        panel->SetGroup(s.guide, std::move(g));
    }
    return panel;
}

void ARGuidePanel::SetGroup(Guide guide, Group group) {
    if (Valid(guide)) _groups[IndexOf(guide)] = std::move(group);
}

// The empty group is static so that the returned reference stays valid for an invalid guide.
const ARGuidePanel::Group& ARGuidePanel::GroupForGuide(Guide guide) const {
    static const Group empty;
    return Valid(guide) ? _groups[IndexOf(guide)] : empty;
}

void ARGuidePanel::Render(Guide guide, engine::Delegate<void()> onConfirm) {
    engine::Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (engine::Transform* child = t->GetChild(i)) child->GetSceneObject()->SetActive(false);
    const Group& group = GroupForGuide(guide);
    engine::SceneObject* panel = group.panel.Get();
    // A guide without a live panel leaves every child hidden.
    if (!panel) return;
    panel->SetActive(true);
    engine::Text* text = group.text.Get();
    if (text) text->SetText(host::LocString(group.textKey, group.placeholder).ToString());
    if (engine::Button* button = group.button.Get()) {
        // Handlers from an earlier Render must go, or one press would also call the previous
        // callback.
        button->onClick.Clear();
        // The delegate is captured by value because the press comes after Render has returned.
        button->onClick += [onConfirm] {
            if (onConfirm) onConfirm();
        };
    }
    // The new text may need a different size, so the group's layout is rebuilt at once.
    if (text && text->GetTransform()->Parent())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(text->GetTransform()->Parent()))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ARGuidePanel::Hide() {
    // Makes a call on a panel that is no longer alive do nothing.
    if (!IsAlive()) return;
    core::TweenFadeUI::Hide();
}

}  // namespace location
