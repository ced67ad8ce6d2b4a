/*
 * Builds the record screen, the collaboration screen, the avatar background and two tutorials as
 * trees of scene objects, in code. Register ties each builder to a template name; a builder
 * receives the root, adds children and components, and stores references to them in the fields of
 * the root's screen component. Parts that wait for a later step are left inactive or transparent.
 * What lives outside a tree, such as the wardrobe, the cameras and the avatar root, is not known
 * to a builder, so AssignScene and AssignCamera must supply it after the tree is made.
 */
#include "avatar/creator/AvatarRecordTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarAnimationSelectorUI.h"
#include "avatar/creator/AvatarBackground.h"
#include "avatar/creator/AvatarCaptureBackgroundUI.h"
#include "avatar/creator/AvatarCreatorTemplates.h"
#include "avatar/creator/AvatarPanelTemplates.h"
#include "avatar/creator/AvatarRecordUI.h"
#include "avatar/creator/AvatarRotator.h"
#include "avatar/creator/AvatarTandemoUI.h"
#include "avatar/creator/AvatarTutorialMessageUI.h"
#include "avatar/creator/AvatarTutorialUI.h"
#include "avatar/parts/AvatarAnimationPreset.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/StandInSprite.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "location/ar/ARDragger.h"
#include "tutorials/AvatarTutorialElement.h"
#include "tutorials/TutorialRenderer.h"
#include "video/widgets/ReactionRecordButton.h"

namespace avatar {

using core::PanelLayout;

namespace {

using TutorialType = tutorials::AvatarTutorialElement::TutorialType;

const engine::Color Transparent{0, 0, 0, 0};
// Black at alpha 0.6 leaves 40 percent of the brightness behind it with ordinary blending, so the
// screen stays readable under the tutorial.
const engine::Color TutorialDim{0, 0, 0, 0.6f};
const engine::Color Bubble{0.22f, 0.24f, 0.32f, 1};
const engine::Color RecordAccent{0.95f, 0.3f, 0.45f, 1};
// The low alpha keeps the marked control visible through its highlight.
const engine::Color Highlight{1, 0.85f, 0.3f, 0.35f};
const engine::Color PhotoBackdrop{0.05f, 0.06f, 0.1f, 1};

// A control the record tutorial explains, with the side of it where the tutorial's arrow points
// and its dialog stands, so the dialog stays on the screen beside the control.
void Explain(engine::Component* control, TutorialType type, tutorials::AnchorPosition anchor,
             tutorials::ArrowOrientation arrow) {
    // The element goes on the control's own object, which is where ElementOf looks for it.
    auto* element = control->GetSceneObject()->AddComponent<tutorials::AvatarTutorialElement>();
    element->SetTutorial(type);
    element->SetAnchor(anchor);
    element->SetArrowOrientation(arrow);
}

// Finds, by its base type, the element that Explain added to the control; Explain must therefore
// have run on that control first.
engine::Ref<tutorials::TutorialElement> ElementOf(engine::Component* control) {
    return engine::Ref<tutorials::TutorialElement>(control->GetSceneObject()->GetComponent<tutorials::TutorialElement>());
}

// A raw image over its parent with an aspect fitter that keeps it inside.
engine::RawImage* FittedImage(engine::Transform* parent, const std::string& name, engine::AspectRatioFitter** fitter) {
    engine::SceneObject* o = PanelLayout::FullScreen(parent, name);
    auto* image = o->AddComponent<engine::RawImage>();
    // The image covers its parent, so it would otherwise take the touches meant for controls
    // behind it.
    image->SetRaycastTarget(false);
    *fitter = o->AddComponent<engine::AspectRatioFitter>();
    (*fitter)->SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    // The aspect ratio is not set here, since the picture's size is not known yet; the caller
    // keeps the fitter so that the ratio can be set once there is a picture.
    return image;
}

// The custom photo: the live camera with its capture button and hint, then the photo with
// delete and confirm; back closes it. Off until the camera permission is granted.
AvatarCaptureBackgroundUI* AddCaptureBackground(engine::Transform* parent) {
    engine::SceneObject* root = PanelLayout::Panel(parent, "AvatarCaptureBackgroundUI", PhotoBackdrop);
    engine::Transform* t = root->GetTransform();
    auto* ui = root->AddComponent<AvatarCaptureBackgroundUI>();
    // The preset that stands for the player's own photo. It is created without a picture, occupies
    // the background slot, and is shared with the screen, which keeps it alive after this function
    // returns.
    auto custom = std::make_shared<AvatarBackgroundPreset2D>();
    custom->SetId("custom");
    custom->SetName("custom");
    custom->SetSlots({AvatarPartSlot::Background});
    ui->_customBackgroundPart = custom;

    engine::SceneObject* capture = PanelLayout::FullScreen(t, "PanelCapture");
    engine::AspectRatioFitter* fitter = nullptr;
    ui->_captureRawImage = FittedImage(capture->GetTransform(), "CaptureImage", &fitter);
    // Stored at once, because the same local variable receives the second image's fitter below.
    ui->_captureAspectRatioFitter = fitter;
    ui->_textCapture = PanelLayout::Label(capture->GetTransform(), "TextCapture", "", "", 30, {0, -400}, {700, 60});
    ui->_buttonCapture =
        PanelLayout::AddButton(capture->GetTransform(), "ButtonCapture", "", "", {0, -540}, {150, 150});
    ui->_panelCapture = capture;

    engine::SceneObject* confirm = PanelLayout::FullScreen(t, "PanelConfirm");
    ui->_confirmRawImage = FittedImage(confirm->GetTransform(), "ConfirmImage", &fitter);
    ui->_confirmAspectRatioFitter = fitter;
    ui->_buttonDelete = PanelLayout::AddButton(confirm->GetTransform(), "ButtonDelete", "", "delete", {-160, -560},
                                               {260, 100});
    ui->_buttonConfirm = PanelLayout::AddButton(confirm->GetTransform(), "ButtonConfirm", "", "use photo",
                                                {160, -560}, {260, 100});
    // Only the capture step is left active inside the root, so the screen starts with the live
    // camera when the root is switched on.
    confirm->SetActive(false);

    // A child of the root and not of one of the two steps, so it remains available when they are
    // switched.
    ui->_buttonBack = PanelLayout::AddButton(t, "ButtonBack", "", "<", {-290, 600}, {140, 80});
    root->SetActive(false);
    return ui;
}

// The record button: a press fills its ring over the clip's length.
video::ReactionRecordButton* AddRecordButton(engine::Transform* parent) {
    engine::SceneObject* o = PanelLayout::Box(parent, "ButtonRecord", {0, -320}, {150, 150});
    PanelLayout::AddImage(o, RecordAccent)->SetSprite(engine::StandInRingSprite(0));
    auto* button = o->AddComponent<video::ReactionRecordButton>();
    engine::SceneObject* fill = PanelLayout::Box(o->GetTransform(), "Fill", {0, 0}, {120, 120});
    engine::Image* image = PanelLayout::AddImage(fill, engine::Color::White(), false);
    image->SetSprite(engine::StandInRingSprite(0.8f));
    image->SetType(engine::Image::Type::Filled);
    // The fill amount works only with the Filled type set above. Zero shows an empty ring before
    // the first press; 0.5 would show half of it.
    image->SetFillAmount(0);
    button->fillImage = image;
    return button;
}

void BuildRecord(engine::SceneObject& root) {
    // The template may be built on a plain object, so the rectangle is added when it is missing.
    // Anchors from 0,0 to 1,1 with zero offsets then stretch it over its parent.
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::RectOf(&root)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.AddComponent<engine::CanvasGroup>();
    engine::Transform* t = root.GetTransform();

    // Behind the controls: drags that reach no control turn the avatar.
    engine::SceneObject* dragArea = PanelLayout::FullScreen(t, "AvatarRotator");
    // The image shows nothing, but gives the pointer something to hit; without a graphic the area
    // would receive no drags.
    PanelLayout::AddImage(dragArea, Transparent);
    // AssignScene finds this object by the name AvatarRotator directly under the root, so name and
    // place must change together with that lookup. The rotator has neither avatar nor camera until
    // then.
    dragArea->AddComponent<AvatarRotator>();

    auto* screen = root.AddComponent<AvatarRecordUI>();
    // The controls stay off until the screen is entered.
    engine::SceneObject* panel = PanelLayout::FullScreen(t, "RecordPanel");
    engine::Transform* p = panel->GetTransform();
    screen->_buttonBack = PanelLayout::AddButton(p, "ButtonBack", "", "back", {-290, 600}, {140, 80});
    screen->_buttonSkip = PanelLayout::AddButton(p, "ButtonSkip", "", "skip", {290, 600}, {140, 80});
    screen->_textSkip = AvatarPanelTemplates::Caption(screen->_buttonSkip.Get());
    screen->_buttonCaptureBackground =
        PanelLayout::AddButton(p, "ButtonCaptureBackground", "", "photo", {290, 330}, {140, 80});
    screen->_buttonPrevBackground = PanelLayout::AddButton(p, "ButtonPrevBackground", "", "<", {-330, 100}, {70, 140});
    screen->_buttonNextBackground = PanelLayout::AddButton(p, "ButtonNextBackground", "", ">", {330, 100}, {70, 140});
    AvatarAnimationSelectorUI* animations = AvatarCreatorTemplates::AddAnimationStrip(p, -537);
    screen->_avatarAnimationSelectorUI = animations;
    video::ReactionRecordButton* record = AddRecordButton(p);
    screen->_buttonRecord = record;

    // The record tutorial's pages: without AR every control, in AR (no backgrounds) the strip
    // and the record button.
    // The strip and the record button are explained from above, the buttons on the right edge
    // from their left; none of the dialogs reaches the top row with back and skip.
    using Anchor = tutorials::AnchorPosition;
    using Arrow = tutorials::ArrowOrientation;
    // These calls must come before the two lists below, because ElementOf can only find elements
    // that already exist.
    Explain(animations, TutorialType::TUTORIAL_AVATAR_ANIMATIONS, Anchor::TopMidpoint, Arrow::DownRight);
    Explain(screen->_buttonNextBackground.Get(), TutorialType::TUTORIAL_AVATAR_BACKGROUND, Anchor::LeftMidpoint,
            Arrow::RightDown);
    Explain(screen->_buttonCaptureBackground.Get(), TutorialType::TUTORIAL_AVATAR_CUSTOM_BACKGROUND,
            Anchor::LeftMidpoint, Arrow::RightDown);
    Explain(record, TutorialType::TUTORIAL_AVATAR_RECORD, Anchor::TopMidpoint, Arrow::DownRight);
    // The strip and the record button stand in both lists as the same elements, so a change to
    // their anchor or arrow affects both tutorials.
    screen->_nonArTutorial = {ElementOf(animations), ElementOf(screen->_buttonNextBackground.Get()),
                              ElementOf(screen->_buttonCaptureBackground.Get()), ElementOf(record)};
    screen->_arTutorial = {ElementOf(animations), ElementOf(record)};
    screen->_recordPanel = panel;
    panel->SetActive(false);

    // Attached to the root and not to the record panel, so the photo screen can show while the
    // panel is switched off. Being added last, it also lies above the panel and the drag area.
    screen->_avatarCaptureBackgroundUI = AddCaptureBackground(t);
}

// The collaboration screen: its own camera sees only its canvas, on which the other user's video
// plays on the left and the avatar cameras' picture shows in the masked area on the right.
void BuildTandemo(engine::SceneObject& root) {
    auto* ui = root.AddComponent<AvatarTandemoUI>();
    engine::SceneObject* cameraObject = engine::SceneObject::Create("TandemoCamera");
    cameraObject->GetTransform()->SetParent(root.GetTransform(), false);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The whole frame is cleared to opaque black, so the bars that the aspect fitters leave around
    // the video and the avatar picture are black too.
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0, 0, 1});
    // An empty mask keeps the scene's layers, and with them the avatar itself, out of this camera;
    // the avatar appears here only as a picture on the canvas.
    camera->SetCullingMask(0);
    // Off until the collaboration starts, so that merely building this screen does not cover the
    // other cameras' picture.
    cameraObject->SetActive(false);
    ui->_camera = camera;

    engine::SceneObject* canvasObject = engine::SceneObject::CreateWith<engine::RectTransform>("TandemoCanvas");
    canvasObject->GetTransform()->SetParent(root.GetTransform(), false);
    // The canvas is tied to the camera made above, which is why the camera has to be created
    // first.
    ui->_canvas = AvatarPanelTemplates::AddCameraCanvas(*canvasObject, camera);
    AvatarPanelTemplates::ScaleForRecordedFrame(*canvasObject->AddComponent<engine::CanvasScaler>());
    engine::Transform* c = canvasObject->GetTransform();

    engine::SceneObject* videoArea = PanelLayout::FullScreen(c, "VideoArea");
    // Anchors from 0 to 0.5 across and 0 to 1 upwards give the left half at whatever size the
    // canvas has: on a canvas 720 wide the video area is 360 wide. The avatar area below takes 0.5
    // to 1, the other 360.
    PanelLayout::RectOf(videoArea)->Set({0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::AspectRatioFitter* fitter = nullptr;
    ui->_displayUGUI = FittedImage(videoArea->GetTransform(), "Video", &fitter);
    ui->_videoAspectFitter = fitter;
    auto* player = videoArea->AddComponent<engine::VideoPlayer>();
    // No clip is assigned yet, so playback has to be started by a call.
    player->SetPlayOnAwake(false);
    // In this mode the player draws nothing by itself and only offers its frames as a texture,
    // which has to be handed to the raw image above to be seen.
    player->SetRenderMode(engine::VideoRenderMode::APIOnly);
    ui->_mediaPlayer = player;

    engine::SceneObject* avatarArea = PanelLayout::FullScreen(c, "AvatarArea");
    PanelLayout::RectOf(avatarArea)->Set({0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::SceneObject* mask = PanelLayout::FullScreen(avatarArea->GetTransform(), "Mask");
    // Two fitters are nested here: this one sizes the area inside the right half, and the one of
    // the Screen image sizes the picture inside that area. The two ratios can thus be set
    // independently.
    auto* maskFitter = mask->AddComponent<engine::AspectRatioFitter>();
    maskFitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    ui->_aspectMasks = {maskFitter};
    ui->_screenRawImage = FittedImage(mask->GetTransform(), "Screen", &fitter);
    ui->_screenAspectFitter = fitter;

    // Added to the canvas after both halves, so the spinner lies over them.
    engine::SceneObject* spinner = PanelLayout::Box(c, "LoadingSpinnerUI", {0, 0}, {600, 400});
    ui->_loadingSpinner = core::LoadingSpinnerUI::Build(*spinner);
}

// The image behind the avatar on a canvas of its own, drawn by the live camera far behind the
// avatar; the glow sits just in front of it.
void BuildBackground(engine::SceneObject& root) {
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    // The live camera is not known while the template is built, so the canvas gets none here and
    // AssignCamera sets it later. The distance of 20 has to stay larger than the avatar's distance
    // from the camera, or the background would cover the avatar.
    AvatarPanelTemplates::AddCameraCanvas(root, nullptr)->SetPlaneDistance(20);
    AvatarPanelTemplates::ScaleForRecordedFrame(*root.AddComponent<engine::CanvasScaler>());
    root.AddComponent<engine::CanvasGroup>();
    auto* background = root.AddComponent<AvatarBackground>();
    engine::SceneObject* panel = PanelLayout::FullScreen(root.GetTransform(), "BackgroundPanel");
    auto* image = panel->AddComponent<engine::RawImage>();
    // The panel fills the screen, so it must let touches through to the controls and the drag
    // area.
    image->SetRaycastTarget(false);
    background->_backgroundPanel = image;
    // Created after the panel, because later siblings are drawn over earlier ones; in the reverse
    // order the background image would hide the glow.
    engine::SceneObject* glow = PanelLayout::Box(root.GetTransform(), "Backglow", {0, 100}, {640, 640});
    PanelLayout::AddImage(glow, {1, 1, 1, 0.25f}, false);
    glow->SetActive(false);
    background->_backglowQuad = glow;
}

// One page's bubble: title, subtitle and the confirm button, faded out until its page shows.
AvatarTutorialMessageUI* AddPage(engine::Transform* parent, int index) {
    engine::SceneObject* o = PanelLayout::Box(parent, "Page" + std::to_string(index), {-40, 150}, {560, 340});
    PanelLayout::AddImage(o, Bubble);
    auto* group = o->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    // Alpha 0 only makes the group invisible. Without this line the unseen pages, which lie at the
    // same place, would still catch touches.
    group->SetBlocksRaycasts(false);
    auto* page = o->AddComponent<AvatarTutorialMessageUI>();
    engine::Transform* t = o->GetTransform();
    page->_textTitle = PanelLayout::Label(t, "TextTitle", "", "", 40, {0, 110}, {520, 70});
    page->_textSubtitle = PanelLayout::Label(t, "TextSubtitle", "", "", 28, {0, 15}, {520, 110});
    page->_buttonConfirm = PanelLayout::AddButton(t, "ButtonConfirm", "", "", {0, -110}, {260, 90});
    // The caption is the label inside the button just made; the page keeps it to set the text
    // later.
    page->_textConfirm = AvatarPanelTemplates::Caption(page->_buttonConfirm.Get());
    return page;
}

// Where each creator page points: none for the welcome, then the strips, random, undo, reset,
// the code button and next (the creator screen's layout).
struct Mark {
    // When false, the page gets no highlight object, and position and size are not used.
    bool shown;
    engine::Vector2 position, size;
};
// The array's length decides how many pages the tutorial has: seven here, three for sharing. The
// positions are copies of the creator screen's layout, so moving a control there means changing
// its entry here.
const Mark kCreatorMarks[] = {
    {false, {0, 0}, {0, 0}},           {true, {0, -537}, {750, 260}}, {true, {310, -10}, {130, 110}},
    {true, {310, 120}, {130, 110}},    {true, {310, 250}, {130, 110}}, {true, {290, 480}, {150, 90}},
    {true, {290, 600}, {150, 90}},
};
// The share pages: redo, share and post, along the bottom.
const Mark kShareMarks[] = {
    {true, {-250, -560}, {180, 110}},
    {true, {0, -560}, {180, 110}},
    {true, {250, -560}, {180, 110}},
};

// Shared by both tutorials. T is the screen component and must have the backdrop, message list and
// skip button fields filled below; N is deduced from the array, so pages and marks cannot differ
// in number.
template <class T, size_t N>
void BuildTutorial(engine::SceneObject& root, const Mark (&marks)[N]) {
    PanelLayout::MakeCanvas(root, 40);
    engine::Transform* t = root.GetTransform();
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // The whole tutorial starts invisible and lets touches through, so the screen under it stays
    // usable until the tutorial is shown.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    auto* ui = root.AddComponent<T>();
    // The dimming backdrop, switched on page by page.
    engine::SceneObject* dim = PanelLayout::FullScreen(t, "ImageBackground");
    // Made before the highlights and pages, so that it dims the screen behind them and not the
    // tutorial itself.
    engine::Image* background = PanelLayout::AddImage(dim, TutorialDim);
    background->SetEnabled(false);
    ui->_imageBackground = background;
    for (size_t i = 0; i < N; ++i) {
        // The highlight reference stays empty for a page without a mark. In the creator tutorial,
        // index 0 yields only Page0, while index 1 yields Highlight1 at 0,-537 and Page1.
        AvatarTutorialItems item;
        if (marks[i].shown) {
            engine::SceneObject* mark = PanelLayout::Box(t, "Highlight" + std::to_string(i), marks[i].position,
                                                         marks[i].size);
            PanelLayout::AddImage(mark, Highlight, false);
            // Each highlight waits switched off, since all of them exist from the start and only
            // the current page's should be seen.
            mark->SetActive(false);
            item.TutorialHighlight = mark;
        }
        item.TutorialMessageUI = AddPage(t, static_cast<int>(i));
        // Messages are stored in the order of the marks, so inserting or moving a mark also moves
        // its page.
        ui->_tutorialMessages.push_back(item);
    }
    engine::Button* skip = PanelLayout::AddButton(t, "ButtonSkip", "CORE_SKIP", "skip", {-40, 400}, {200, 80});
    // Created last to lie above the pages, and off until the tutorial offers skipping.
    skip->GetSceneObject()->SetActive(false);
    ui->_buttonSkip = skip;
}

}  // namespace

// Needs a current engine, and has to run before one of these templates is requested by name.
void AvatarRecordTemplates::Register() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    templates.Register(Record, BuildRecord);
    templates.Register(Tandemo, BuildTandemo);
    templates.Register(Background, BuildBackground);
    // A builder takes nothing but the root, so the lambda supplies the component type and the
    // marks.
    templates.Register(Tutorial, [](engine::SceneObject& root) { BuildTutorial<AvatarTutorialUI>(root, kCreatorMarks); });
    templates.Register(ShareTutorial,
                       [](engine::SceneObject& root) { BuildTutorial<AvatarShareTutorialUI>(root, kShareMarks); });
}

// Gives a built record screen the objects of the surrounding scene. It can be called again for
// another scene, as earlier references are replaced.
void AvatarRecordTemplates::AssignScene(AvatarRecordUI& screen, const SceneParts& parts) {
    screen._avatarWardrobe = parts.wardrobe;
    screen._avatarBackground = parts.background;
    screen._avatarTandemo = parts.tandemo;
    screen._arDragger = parts.arDragger;
    screen._tutorialRenderer = parts.tutorialRenderer;
    // Emptied first, so that a second call does not leave the previous scene's camera in the list.
    // A null camera leaves the list empty instead of adding an empty entry; the AR list below
    // follows the same rule.
    screen._recordingCameras.clear();
    if (parts.camera) screen._recordingCameras.emplace_back(parts.camera);
    screen._arRecordingCameras.clear();
    if (parts.arCamera) screen._arRecordingCameras.emplace_back(parts.arCamera);
    // The animation strip holds its own wardrobe reference and must be given the same one as the
    // screen.
    if (AvatarAnimationSelectorUI* animations = screen._avatarAnimationSelectorUI.Get())
        animations->_avatarWardrobe = parts.wardrobe;
    // The lookup matches the name given in BuildRecord. Without the object or its rotator this
    // step is skipped, and the other assignments stand.
    engine::Transform* dragArea = screen.GetTransform()->Find("AvatarRotator");
    if (AvatarRotator* rotator = dragArea ? dragArea->GetSceneObject()->GetComponent<AvatarRotator>() : nullptr) {
        rotator->_rootAvatar = parts.avatarRoot;
        rotator->_camera = parts.camera;
        // Called after both fields are set, because the builder added the rotator before its
        // avatar and camera were known.
        rotator->WhenCreated();
    }
}

// Completes BuildBackground, which leaves the canvas without a camera. The plane distance chosen
// there is not changed, and a background without a canvas is left alone.
void AvatarRecordTemplates::AssignCamera(AvatarBackground& background, engine::Camera* camera) {
    if (auto* canvas = background.GetSceneObject()->GetComponent<engine::Canvas>()) canvas->SetWorldCamera(camera);
}

}  // namespace avatar
