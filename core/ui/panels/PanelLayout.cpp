/*
 * Builds prompt and warning layouts in code, from bare rectangles up to whole panels. `FullScreen`
 * and `Box` create the objects; `Panel`, `Label` and `AddButton` add components to them, and
 * `PromptPanel` combines a panel with a label. `MakeCanvas` prepares the root that such a tree
 * hangs under.
 */
#include "core/ui/panels/PanelLayout.h"

#include "core/AppConstants.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTextLabel.h"

namespace core {

// Null for a null object and also for one whose transform is not a rect transform.
engine::RectTransform* PanelLayout::RectOf(engine::SceneObject* object) {
    return object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr;
}

void PanelLayout::MakeCanvas(engine::SceneObject& root, int sortingOrder) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({static_cast<float>(AppConstants::Settings::Width),
                                    static_cast<float>(AppConstants::Settings::Height)});
    // Halfway between following the width and following the height, so neither alone decides the
    // scale on screens of another shape.
    scaler->SetMatchWidthOrHeight(0.5f);
    root.AddComponent<engine::GraphicRaycaster>();
}

engine::SceneObject* PanelLayout::FullScreen(engine::Transform* parent, const std::string& name) {
    // Created with a rect transform from the start, which is why the result of `RectOf` is used
    // without a null check.
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    engine::RectTransform* rt = RectOf(o);
    rt->SetParent(parent, false);
    // Anchors at opposite corners with a zero size make the rectangle follow the parent's size;
    // any other size would be added to the parent's.
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return o;
}

engine::SceneObject* PanelLayout::Box(engine::Transform* parent, const std::string& name,
                                      engine::Vector2 position, engine::Vector2 size) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    engine::RectTransform* rt = RectOf(o);
    rt->SetParent(parent, false);
    // Both anchors and the pivot sit at the centre, so the box extends half its size each way from
    // `position`: position (0, 140) with size (640, 520) covers x -320 to 320 and y -120 to 400.
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return o;
}

engine::SceneObject* PanelLayout::Panel(engine::Transform* parent, const std::string& name,
                                        engine::Color backdrop) {
    engine::SceneObject* o = FullScreen(parent, name);
    auto* group = o->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    // The backdrop keeps the default raycast target, so once the group blocks raycasts it catches
    // the touches that miss the panel's buttons.
    AddImage(o, backdrop);
    return o;
}

engine::Image* PanelLayout::AddImage(engine::SceneObject* object, engine::Color color, bool raycastTarget) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

engine::Text* PanelLayout::Label(engine::Transform* parent, const std::string& name, const std::string& key,
                                 const std::string& english, int fontSize, engine::Vector2 position,
                                 engine::Vector2 size) {
    engine::SceneObject* o = Box(parent, name, position, size);
    auto* text = o->AddComponent<engine::Text>();
    text->SetText(english);
    text->SetFontSize(fontSize);
    // Matters only when best fit is turned on, as `AddButton` does: the text may then shrink but
    // not grow past its design size.
    text->SetResizeTextMaxSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color::White());
    // Labels never catch taps: the button or panel under them does.
    text->SetRaycastTarget(false);
    if (!key.empty()) {
        // Added while inactive, so its first refresh already reads the key, not the object's name.
        o->SetActive(false);
        o->AddComponent<host::LocTextLabel>()->OverrideKey = key;
        o->SetActive(true);
    }
    return text;
}

engine::Button* PanelLayout::AddButton(engine::Transform* parent, const std::string& name,
                                       const std::string& key, const std::string& english,
                                       engine::Vector2 position, engine::Vector2 size) {
    engine::SceneObject* o = Box(parent, name, position, size);
    // This image is the button's touch surface: the caption above it is no raycast target, so a
    // tap on the words lands here.
    AddImage(o, {0.16f, 0.55f, 0.95f, 1});
    auto* button = o->AddComponent<engine::Button>();
    // A caption longer than the button shrinks to fit it rather than break its words.
    engine::Text* caption = Label(o->GetTransform(), "Text", key, english, 36, {0, 0}, size);
    // Best fit picks a size from 20 up to the 36 given to `Label`, within a caption box as large
    // as the button.
    caption->SetResizeTextForBestFit(true);
    caption->SetResizeTextMinSize(20);
    return button;
}

engine::SceneObject* PanelLayout::PromptPanel(engine::Transform* parent, const std::string& name,
                                              const std::string& messageKey, const std::string& english) {
    engine::SceneObject* panel = Panel(parent, name, {0.05f, 0.07f, 0.12f, 0.92f});
    Label(panel->GetTransform(), "Message", messageKey, english, 44, {0, 140}, {640, 520});
    return panel;
}

}  // namespace core
