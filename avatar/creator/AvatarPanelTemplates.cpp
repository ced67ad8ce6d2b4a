/*
 * Builds the avatar scene's small panels in code. Register stores one builder function under each
 * template name, and a builder receives a root object, adds the canvas, widgets and components to
 * it, and wires the results into the component's public fields. The pieces shared with other
 * screens are public Add functions, which the builders call as well. Wiring happens only here, so
 * a widget that is created but not assigned to its field stays unknown to its component.
 */
#include "avatar/creator/AvatarPanelTemplates.h"

#include "avatar/creator/AvatarComingSoonUI.h"
#include "avatar/creator/AvatarMessageBoxUI.h"
#include "avatar/creator/AvatarOutro.h"
#include "avatar/creator/AvatarPreviewUI.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace avatar {

using core::PanelLayout;

namespace {

// Black at 0.6 opacity lets 40 percent of the screen behind show through.
const engine::Color Dim{0, 0, 0, 0.6f};
const engine::Color BoxBackground{0.22f, 0.24f, 0.32f, 1};
const engine::Color ComingSoonBackground{0.05f, 0.06f, 0.1f, 0.9f};

// A camera that renders only when asked, into whatever target the recording gives it.
engine::Camera* OffCamera(engine::Transform* parent, const char* name) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent, false);
    auto* camera = o->AddComponent<engine::Camera>();
    // Clears depth but not colour, so what the target already holds remains visible behind what
    // this camera draws.
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    camera->SetEnabled(false);
    return camera;
}

void BuildPreview(engine::SceneObject& root) {
    PanelLayout::MakeCanvas(root, 20);
    engine::Transform* t = root.GetTransform();
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // The preview starts fully transparent and stays so until something raises this alpha.
    group->SetAlpha(0);
    auto* preview = root.AddComponent<AvatarPreviewUI>();
    preview->_buttonBack = PanelLayout::AddButton(t, "ButtonBack", "", "<", {-290, 600}, {140, 80});
    preview->_buttonDone = PanelLayout::AddButton(t, "ButtonDone", "BUTTON_NEXT", "next", {0, -560}, {360, 100});
    // Added after both buttons, so as the later sibling it lies over them when open.
    preview->_avatarMessageBoxUI = AvatarPanelTemplates::AddMessageBox(t);
}

// The AvatarComingSoonUI component ends up on a child of the root, not on the root itself as in
// BuildPreview, so a lookup has to search the children.
void BuildComingSoon(engine::SceneObject& root) {
    PanelLayout::MakeCanvas(root, 30);
    AvatarPanelTemplates::AddComingSoon(root.GetTransform());
}

void BuildOutro(engine::SceneObject& root) {
    auto* outro = root.AddComponent<AvatarOutro>();
    // Made first because the canvas below is bound to this camera.
    outro->_camera = OffCamera(root.GetTransform(), "OutroCamera");
    engine::SceneObject* canvasObject = engine::SceneObject::CreateWith<engine::RectTransform>("OutroCanvas");
    canvasObject->GetTransform()->SetParent(root.GetTransform(), false);
    AvatarPanelTemplates::AddCameraCanvas(*canvasObject, outro->_camera.Get());
    auto* scaler = canvasObject->AddComponent<video::RecordableCanvasScaler>();
    AvatarPanelTemplates::ScaleForRecordedFrame(*scaler);
    outro->_canvasScaler = scaler;
    engine::Transform* c = canvasObject->GetTransform();
    // The same colour as ComingSoonBackground but fully opaque, so nothing behind the card shows.
    PanelLayout::AddImage(PanelLayout::FullScreen(c, "Background"), {0.05f, 0.06f, 0.1f, 1}, false);
    engine::SceneObject* profile = PanelLayout::Box(c, "ProfileImage", {0, 160}, {350, 300});
    outro->_profileImage = profile->AddComponent<engine::RawImage>();
    auto* fitter = profile->AddComponent<engine::AspectRatioFitter>();
    // The height of 300 is kept and the width follows the picture: a square one becomes 300 wide,
    // a 1080 x 1920 one 168.75. The 350 given above holds only until the fitter applies a ratio.
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
    outro->_profileAspectFitter = fitter;
    outro->_handleText = PanelLayout::Label(c, "TextHandle", "", "", 56, {0, -80}, {900, 120});
}

// Makes only the camera; whatever the overlay is to show needs a canvas bound to it, for example
// through AddCameraCanvas.
void BuildWatermark(engine::SceneObject& root) {
    auto* panel = root.AddComponent<WatermarkPanel>();
    panel->_camera = OffCamera(root.GetTransform(), "WatermarkCamera");
}

}  // namespace

engine::Canvas* AvatarPanelTemplates::AddCameraCanvas(engine::SceneObject& object, engine::Camera* camera) {
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    return canvas;
}

void AvatarPanelTemplates::ScaleForRecordedFrame(engine::CanvasScaler& scaler) {
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    // Weighs width and height equally when a target's shape differs from the reference. A 540 x
    // 960 target is half the reference on both axes, so the layout is scaled by 0.5 and keeps its
    // proportions.
    scaler.SetMatchWidthOrHeight(0.5f);
}

// Returns null for a null button, for a button without a child named "Text" and for a child
// without a text component, so callers may pass an unwired button.
engine::Text* AvatarPanelTemplates::Caption(engine::Button* button) {
    engine::Transform* label = button ? button->GetTransform()->Find("Text") : nullptr;
    return label ? label->GetSceneObject()->GetComponent<engine::Text>() : nullptr;
}

AvatarMessageBoxUI* AvatarPanelTemplates::AddMessageBox(engine::Transform* parent) {
    // The dimmed backdrop takes the taps outside the box's buttons.
    engine::SceneObject* panel = PanelLayout::Panel(parent, "AvatarMessageBoxUI", Dim);
    engine::SceneObject* box = PanelLayout::Box(panel->GetTransform(), "Box", {0, 0}, {600, 420});
    PanelLayout::AddImage(box, BoxBackground);
    // Sits on the full-screen panel and not on the box, so its OnPointerClick covers the whole
    // backdrop.
    auto* ui = panel->AddComponent<AvatarMessageBoxUI>();
    ui->_textMessage = PanelLayout::Label(box->GetTransform(), "TextMessage", "", "", 34, {0, 80}, {540, 200});
    // The buttons are 240 wide and centred at -140 and 140, so they span -260 to -20 and 20 to
    // 260: a gap of 40 between them and 40 to each edge of the 600 wide box. Change widths and
    // offsets together.
    ui->_buttonConfirm = PanelLayout::AddButton(box->GetTransform(), "ButtonConfirm", "", "", {-140, -130}, {240, 90});
    ui->_buttonCancel = PanelLayout::AddButton(box->GetTransform(), "ButtonCancel", "", "", {140, -130}, {240, 90});
    // The captions are created empty; SetMessage writes the button texts through these two
    // references, so they must be taken after the buttons exist.
    ui->_textConfirm = Caption(ui->_buttonConfirm.Get());
    ui->_textCancel = Caption(ui->_buttonCancel.Get());
    return ui;
}

AvatarComingSoonUI* AvatarPanelTemplates::AddComingSoon(engine::Transform* parent) {
    engine::SceneObject* panel = PanelLayout::Panel(parent, "AvatarComingSoonUI", ComingSoonBackground);
    engine::Transform* t = panel->GetTransform();
    auto* ui = panel->AddComponent<AvatarComingSoonUI>();
    ui->_rectPages = PanelLayout::RectOf(PanelLayout::FullScreen(t, "Pages"));
    // The page template: one screen wide, off until a page is made from it.
    engine::SceneObject* page = PanelLayout::FullScreen(t, "TemplatePage");
    auto* templatePage = page->AddComponent<meta::TutorialPageUI>();
    templatePage->image = PanelLayout::AddImage(page, engine::Color::White(), false);
    templatePage->rectTransform = PanelLayout::RectOf(page);
    ui->_templatePage = templatePage;
    page->SetActive(false);
    // The dots and the close button are added after the page container, which keeps them above the
    // pages.
    ui->_dotsUI = meta::TutorialDotsUI::Create(t, {0, -600});
    ui->_buttonClose = PanelLayout::AddButton(t, "ButtonClose", "", "X", {290, 600}, {140, 80});
    ui->_audioSource = panel->AddComponent<engine::AudioSource>();
    return ui;
}

// Needs a current engine. Nothing is built here: only the function pointers are stored, under the
// names that later requests must use.
void AvatarPanelTemplates::Register() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    templates.Register(Preview, BuildPreview);
    templates.Register(ComingSoon, BuildComingSoon);
    templates.Register(Outro, BuildOutro);
    templates.Register(Watermark, BuildWatermark);
}

}  // namespace avatar
