/*
 * Draws a tutorial hint as an arrow on the target element with a dialog attached to the arrow. The
 * template builder creates the layout and hands its parts to the component, which must happen
 * before anything can be shown, since missing parts are skipped. RenderElement then works in a
 * fixed order: texts, visibility, layout, arrow, dialog, skip button, and the button handlers
 * last. The static helpers turn the element's anchor and arrow orientation into points and angles.
 */
#include "tutorials/PointedRenderer.h"

#include <array>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorials/TutorialOverlayLayout.h"

namespace tutorials {

namespace {

// Accepts null, so callers can pass a part that the layout lacks.
void SetObjectActive(const engine::Component* c, bool active) {
    if (c && c->GetSceneObject()) c->GetSceneObject()->SetActive(active);
}

// Putting both anchors and the pivot on one point makes that point of the rectangle the one that a
// later SetPosition places.
void SetAnchorsAndPivot(engine::RectTransform* rect, engine::Vector2 p) {
    if (!rect) return;
    rect->SetAnchorMin(p);
    rect->SetAnchorMax(p);
    rect->SetPivot(p);
}

// The layout is built first because AssignParts copies its references from the result.
void BuildPointedRenderer(engine::SceneObject& root) {
    TutorialOverlayLayout::Parts parts = TutorialOverlayLayout::Build(root, true);
    root.AddComponent<PointedRenderer>()->AssignParts(parts);
}

}  // namespace

void PointedRenderer::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildPointedRenderer);
}

PointedRenderer::PointedRenderer(const PointedRenderer& other) = default;

void PointedRenderer::AssignParts(const TutorialOverlayLayout::Parts& parts) {
    _rectDialog = parts.dialog;
    _textTitle = parts.title;
    _textMessage = parts.message;
    _rectArrow = parts.arrow;
    _rectAnchor = parts.anchor;
    _buttonNext = parts.next;
    _buttonSkip = parts.skip;
    _skipPosition = parts.skipPosition;
    _skipBackupPosition = parts.skipBackupPosition;
}

// The dialog and arrow stay hidden until they are placed for the copy.
void PointedRenderer::PrepareRender() {
    SetObjectActive(_rectDialog.Get(), false);
    SetObjectActive(_rectArrow.Get(), false);
}

void PointedRenderer::RenderElement(TutorialElement* element, CompletedHandler handler, bool skippable) {
    // A null element leaves the overlay as it was and drops the handler without binding it.
    if (!element) return;
    SetTexts(*element);

    SetObjectActive(_rectDialog.Get(), true);
    SetObjectActive(_rectArrow.Get(), true);
    // The new texts can change the dialog's size, so its layout is brought up to date now, before
    // the dialog is positioned.
    if (auto* dialog = _rectDialog.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(dialog);

    // The arrow is moved and turned before the dialog, because the dialog's anchor is read in
    // world space afterwards and has to reflect the arrow's new pose.
    if (auto* arrow = _rectArrow.Get()) {
        engine::Vector2 point = AnchorPoint(element);
        arrow->SetPosition({point.x, point.y, 0});
        arrow->SetEulerAngles(ArrowAngle(element->GetArrowOrientation()));
    }
    SetAlignment(element->Alignment());
    if (auto* dialog = _rectDialog.Get()) {
        // The pivot is set before the position, so the dialog's attaching edge, not its old pivot,
        // lands on the anchor.
        SetAnchorsAndPivot(dialog, DialogAnchor(element->GetArrowOrientation()));
        if (auto* anchor = _rectAnchor.Get()) dialog->SetPosition(anchor->Position());
    }

    if (auto* skip = _buttonSkip.Get()) {
        auto* skipRect = dynamic_cast<engine::RectTransform*>(skip->GetTransform());
        auto* elementRect = dynamic_cast<engine::RectTransform*>(element->GetTransform());
        if (skipRect && elementRect) {
            bool covers = GetWorldSpaceRect(skipRect).Overlaps(GetWorldSpaceRect(elementRect));
            const engine::Ref<engine::RectTransform>& place = covers ? _skipBackupPosition : _skipPosition;
            if (auto* p = place.Get()) skipRect->SetPosition(p->Position());
        }
        // Applied even when the button could not be moved for lack of a rectangle.
        SetObjectActive(skip, skippable);
    }

    BindButtons(std::move(handler));
}

// Aligns the title, the message and the next button together. Left puts the button at the dialog's
// bottom-left corner (0, 0), Right at (1, 0), and other values keep the centred defaults with the
// button at (0.5, 0).
void PointedRenderer::SetAlignment(DialogAlignment alignment) {
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    bool byGeometry = false;
    engine::Vector2 corner{0.5f, 0};
    switch (alignment) {
        case DialogAlignment::Left:
            anchor = engine::TextAnchor::MiddleLeft;
            byGeometry = true;
            corner = {0, 0};
            break;
        case DialogAlignment::Right:
            anchor = engine::TextAnchor::MiddleRight;
            byGeometry = true;
            corner = {1, 0};
            break;
        default:
            break;
    }
    for (auto* label : {_textTitle.Get(), _textMessage.Get()}) {
        if (!label) continue;
        label->SetAlignment(anchor);
        label->SetAlignByGeometry(byGeometry);
    }
    if (auto* next = _buttonNext.Get())
        SetAnchorsAndPivot(dynamic_cast<engine::RectTransform*>(next->GetTransform()), corner);
}

// Corners run bottom-left, top-left, top-right, bottom-right. With corners (0,0), (0,10), (20,10)
// and (20,0), TopMidpoint averages the second and third to (10,10), and an unlisted anchor gives
// the centre (10,5). An element without a rectangle gives a default point.
engine::Vector2 PointedRenderer::AnchorPoint(const TutorialElement* element) {
    auto* rect = element ? dynamic_cast<engine::RectTransform*>(element->GetTransform()) : nullptr;
    if (!rect) return {};
    std::array<engine::Vector3, 4> c;
    rect->GetWorldCorners(c);
    engine::Vector3 p;
    switch (element->Anchor()) {
        case AnchorPosition::BottomLeft: p = c[0]; break;
        case AnchorPosition::TopLeft: p = c[1]; break;
        case AnchorPosition::TopRight: p = c[2]; break;
        case AnchorPosition::BottomRight: p = c[3]; break;
        case AnchorPosition::LeftMidpoint: p = (c[0] + c[1]) * 0.5f; break;
        case AnchorPosition::TopMidpoint: p = (c[1] + c[2]) * 0.5f; break;
        case AnchorPosition::RightMidpoint: p = (c[2] + c[3]) * 0.5f; break;
        case AnchorPosition::BottomMidpoint: p = (c[3] + c[0]) * 0.5f; break;
        default: p = (c[0] + c[1] + c[2] + c[3]) * 0.25f; break;
    }
    return {p.x, p.y};
}

// Orientations that mirror each other left to right can share a Z angle and differ by a half turn
// about Y, as DownLeft (0,0,-45) and DownRight (0,180,-45) do.
engine::Vector3 PointedRenderer::ArrowAngle(ArrowOrientation orientation) {
    switch (orientation) {
        case ArrowOrientation::LeftUp: return {0, 0, 225};
        case ArrowOrientation::UpLeft: return {180, 0, -45};
        case ArrowOrientation::RightUp: return {0, 180, 225};
        case ArrowOrientation::UpRight: return {0, 0, 135};
        case ArrowOrientation::RightDown: return {0, 0, 45};
        case ArrowOrientation::DownRight: return {0, 180, -45};
        case ArrowOrientation::LeftDown: return {0, 180, 45};
        case ArrowOrientation::DownLeft: return {0, 0, -45};
        default: return {0, 0, 0};
    }
}

// The first word of the orientation picks the dialog's edge: LeftUp and LeftDown both give the
// middle of the left edge, (0, 0.5). Other values give the centre.
engine::Vector2 PointedRenderer::DialogAnchor(ArrowOrientation orientation) {
    switch (orientation) {
        case ArrowOrientation::LeftUp:
        case ArrowOrientation::LeftDown: return {0, 0.5f};
        case ArrowOrientation::UpLeft:
        case ArrowOrientation::UpRight: return {0.5f, 1};
        case ArrowOrientation::RightUp:
        case ArrowOrientation::RightDown: return {1, 0.5f};
        case ArrowOrientation::DownRight:
        case ArrowOrientation::DownLeft: return {0.5f, 0};
        default: return {0.5f, 0.5f};
    }
}

// Uses two opposite corners, so it describes the rectangle fully only while it is not rotated.
// Null gives a default rectangle.
engine::Rect PointedRenderer::GetWorldSpaceRect(const engine::RectTransform* rect) {
    if (!rect) return {};
    std::array<engine::Vector3, 4> c;
    rect->GetWorldCorners(c);
    return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

}  // namespace tutorials
