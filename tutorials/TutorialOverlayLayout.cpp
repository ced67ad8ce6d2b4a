/*
 * Builds the object tree of a tutorial overlay on a given root and returns pointers to the pieces
 * a renderer drives. The order in which children are created matters, because later siblings draw
 * on top and copies are inserted by child index. The pointed flag chooses between an arrow with a
 * point at its tail and a fixed place for the dialog; parts that the chosen form lacks stay null.
 */
#include "tutorials/TutorialOverlayLayout.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tutorials {

using core::PanelLayout;

TutorialOverlayLayout::Parts TutorialOverlayLayout::Build(engine::SceneObject& root, bool pointed, bool avatar) {
    Parts parts;
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::MakeCanvas(root, SortingOrder);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // Invisible and closed to input until the group is changed.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);

    // Copies go in at child index 1, right above this backdrop and below the dialog.
    engine::SceneObject* backdrop = PanelLayout::FullScreen(root.GetTransform(), "Backdrop");
    PanelLayout::AddImage(backdrop, engine::Color(0, 0, 0, 0.6f));

    // The arrowless dialog sits 380 units lower, at the point its anchor object gets further down.
    engine::Vector2 dialogPlace = pointed ? engine::Vector2{0, 0} : engine::Vector2{0, -380};
    engine::SceneObject* dialog = PanelLayout::Box(root.GetTransform(), "Dialog", dialogPlace, {560, 300});
    PanelLayout::AddImage(dialog, engine::Color::White());
    parts.dialog = PanelLayout::RectOf(dialog);
    parts.title = PanelLayout::Label(dialog->GetTransform(), "TextTitle", "", "", 40, {0, 95}, {500, 60});
    parts.message = PanelLayout::Label(dialog->GetTransform(), "TextMessage", "", "", 30, {0, 10}, {500, 110});
    for (auto* label : {parts.title, parts.message}) label->SetColor(engine::Color::Black());
    // Stands on the dialog's bottom edge: the pointed renderer re-anchors it to a bottom corner
    // by the element's alignment, and it stays inside the dialog there.
    parts.next = PanelLayout::AddButton(dialog->GetTransform(), "ButtonNext", "BUTTON_NEXT", "next", {0, 20},
                                        {200, 70});
    // Both anchors and the pivot move to the bottom middle, so the offset of 20 counts from the
    // dialog's bottom edge to the button's: a button 70 high spans 20 to 90.
    if (auto* next = PanelLayout::RectOf(parts.next->GetSceneObject())) {
        next->SetAnchorMin({0.5f, 0});
        next->SetAnchorMax({0.5f, 0});
        next->SetPivot({0.5f, 0});
    }

    if (pointed) {
        engine::SceneObject* arrow = PanelLayout::Box(root.GetTransform(), "Arrow", {0, 0}, {60, 90});
        PanelLayout::AddImage(arrow, engine::Color::White(), false);
        parts.arrow = PanelLayout::RectOf(arrow);
        // With the pivot at the tip, rotating the arrow leaves the tip where it is.
        parts.arrow->SetPivot({0.5f, 0});
        // The arrow is 90 high, so 45 above its centre is the end opposite the tip. As a child,
        // this point turns along with the arrow.
        engine::SceneObject* tail = PanelLayout::Box(arrow->GetTransform(), "Anchor", {0, 45}, {0, 0});
        parts.anchor = PanelLayout::RectOf(tail);
    } else {
        engine::SceneObject* place = PanelLayout::Box(root.GetTransform(), "Anchor", dialogPlace, {0, 0});
        parts.anchor = PanelLayout::RectOf(place);
    }

    if (avatar) {
        // Spans -650 to -470 vertically, while a topic dialog ends at -380 - 150 = -530: the image
        // overlaps the dialog's lower left corner and, as a later sibling, draws over it.
        engine::SceneObject* image = PanelLayout::Box(root.GetTransform(), "ImageAvatar", {-220, -560}, {180, 180});
        parts.avatar = PanelLayout::AddImage(image, engine::Color::White(), false);
    }

    if (pointed) {
        // The usual place at the top right; the backup at the bottom right for elements up there.
        engine::SceneObject* skipPlace = PanelLayout::Box(root.GetTransform(), "SkipPosition", {260, 600}, {0, 0});
        engine::SceneObject* skipBackup =
            PanelLayout::Box(root.GetTransform(), "SkipBackupPosition", {260, -600}, {0, 0});
        parts.skipPosition = PanelLayout::RectOf(skipPlace);
        parts.skipBackupPosition = PanelLayout::RectOf(skipBackup);
    }
    // Starts on the same spot as SkipPosition.
    parts.skip = PanelLayout::AddButton(root.GetTransform(), "ButtonSkip", "BUTTON_SKIP", "skip", {260, 600},
                                        {180, 70});
    return parts;
}

}  // namespace tutorials
