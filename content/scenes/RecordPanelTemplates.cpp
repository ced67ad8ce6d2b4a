/*
 * Builds the object trees of the three record panels in code and registers the builders as engine
 * templates. Each builder receives a root object, puts the panel component on it, then creates the
 * child objects and stores pointers to them in the panel's fields. Child, Label and LabelledButton
 * make the repeated UI pieces. The panels depend on this wiring, so a field added to a panel needs
 * its object made and assigned in the matching builder.
 */
#include "content/scenes/RecordPanelTemplates.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "video/capture/RecordableCanvasScaler.h"
#include "video/manager/RecordersManager.h"
#include "video/panels/AutomaticRecordPanel.h"
#include "video/panels/ManualRecordButton.h"
#include "video/panels/ManualRecordPanel.h"
#include "video/panels/ReactionRecordPanel.h"
#include "video/widgets/ReactionRecordButton.h"
#include "video/widgets/SelfieCamera.h"

namespace content {

namespace {

// Creates the object with a RectTransform from the start, as UI elements are laid out by one. The
// parent owns it in the scene tree, and the returned pointer is only for further wiring.
engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* child = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

// Returns the text component and not the object, so it can be assigned straight to a panel's
// field. The text is left unset.
engine::Text* Label(engine::SceneObject& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<engine::Text>();
}

// The image and the button share one object, while the caption sits on a child named "Label".
// Callers get the button alone; the caption is reached through the tree.
engine::Button* LabelledButton(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* object = Child(parent, name);
    object->AddComponent<engine::Image>();
    engine::Button* button = object->AddComponent<engine::Button>();
    Label(*object, "Label");
    return button;
}

// The panel is added before its children exist, so its references are still unset while
// AddComponent runs and are complete only when the builder returns. Code in the panel's
// constructor must not rely on them.
void BuildManual(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* panel = root.AddComponent<video::ManualRecordPanel>();
    engine::SceneObject* recordObject = Child(root, "RecordButton");
    auto* recordImage = recordObject->AddComponent<engine::Image>();
    auto* record = recordObject->AddComponent<video::ManualRecordButton>();
    // The button gets its own image and hint because the two live on different objects: the image
    // beside it, the hint on a child that moves with it.
    record->image = recordImage;
    record->_rotateWhenPressed = true;
    engine::SceneObject* hint = Child(*recordObject, "HoldMessage");
    hint->AddComponent<engine::Text>();
    record->buttonMessage = hint;
    panel->recordButton = record;
    panel->undoButton = LabelledButton(root, "UndoButton");
    panel->nextButton = LabelledButton(root, "NextButton");
    engine::SceneObject* barObject = Child(root, "FillBar");
    auto* bar = barObject->AddComponent<engine::Image>();
    // Filled with a radial method, the image can show progress as a growing ring or sector, where
    // a plain image would be drawn whole.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Radial360);
    panel->fillBar = bar;
    engine::SceneObject* separator = Child(root, "FillBarSeparator");
    separator->AddComponent<engine::Image>();
    // Switched off so that the separator itself does not show in the panel; the panel receives it
    // through its template field.
    separator->SetActive(false);
    panel->fillBarSeparatorTemplate = separator;
    panel->totalRecordingTimeText = Label(root, "TotalRecordingTime");
}

// A small panel: one status button that doubles as the recording indicator, and an audio source
// for the microphone. The status button has no caption, so it is put together by hand and not
// through LabelledButton.
void BuildAutomatic(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* panel = root.AddComponent<video::AutomaticRecordPanel>();
    engine::SceneObject* status = Child(root, "ScreenRecordStatusButton");
    status->AddComponent<engine::Image>();
    panel->screenRecordStatusButton = status->AddComponent<engine::Button>();
    // A plain object without a RectTransform, since an audio source has nothing to lay out. It
    // still hangs under the root, so it goes away together with the panel.
    engine::SceneObject* microphone = engine::SceneObject::Create("Microphone");
    microphone->GetTransform()->SetParent(root.GetTransform(), false);
    panel->microphoneSource = microphone->AddComponent<engine::AudioSource>();
}

// Splits the panel in two. What belongs in the recorded picture goes under the composition canvas,
// which the reaction camera films; the buttons and the preparing text go directly under the root
// and so stay outside that canvas.
void BuildReaction(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* panel = root.AddComponent<video::ReactionRecordPanel>();

    // The composition: a camera filming its own canvas of the recording's size.
    engine::SceneObject* cameraObject = engine::SceneObject::Create("ReactionCamera");
    cameraObject->GetTransform()->SetParent(root.GetTransform(), false);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetDepth(-10);
    // The aspect must agree with the canvas size set below: 720 / 1280 = 0.5625 = 9 / 16. Changing
    // one without the other would make the filmed picture and the layout disagree.
    camera->SetAspect(9.0f / 16.0f);
    panel->reactionCamera = camera;
    engine::SceneObject* canvasObject = Child(root, "CompositionCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // The canvas is tied to the reaction camera, so this camera has to exist first. The mode and
    // the camera belong together: without the camera the canvas would have nothing to be fitted
    // to.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* scaler = canvasObject->AddComponent<video::RecordableCanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(engine::Vector2(720, 1280));
    panel->canvasScaler = scaler;

    // The children of the canvas are created with the background first and the border last, an
    // order that matters wherever siblings are drawn in turn. Each video object carries both its
    // player and the image that shows it.
    engine::SceneObject* background = Child(*canvasObject, "BackgroundVideo");
    panel->backgroundVideoPanel = background->AddComponent<engine::RawImage>();
    panel->backgroundVideoPlayer = background->AddComponent<engine::VideoPlayer>();
    engine::SceneObject* reaction = Child(*canvasObject, "ReactionVideo");
    panel->reactionVideoPlayerTexture = reaction->AddComponent<engine::RawImage>();
    panel->reactionVideoPlayer = reaction->AddComponent<engine::VideoPlayer>();
    // Starts hidden, as a new panel has no recorded reaction to show. It is switched off only
    // after its components are in place.
    reaction->SetActive(false);

    engine::SceneObject* selfieObject = Child(*canvasObject, "SelfieCamera");
    auto* selfie = selfieObject->AddComponent<video::SelfieCamera>();
    // The camera feed is shown on a child, so the aspect fitter reshapes that view alone and
    // leaves the SelfieCamera object as it is.
    engine::SceneObject* view = Child(*selfieObject, "SelfieView");
    auto* viewImage = view->AddComponent<engine::RawImage>();
    // Every panel gets a material instance of its own, so a change made to one feed's material
    // does not reach another image.
    viewImage->SetMaterial(std::make_shared<engine::Material>("UI/CameraFeed"));
    panel->aspectRatioFitter = view->AddComponent<engine::AspectRatioFitter>();
    selfie->targeTexture = viewImage;
    selfie->useFrontCamera = true;
    panel->selfieCamera = selfie;
    engine::SceneObject* border = Child(*canvasObject, "VideoBorder");
    border->AddComponent<engine::Image>();
    panel->videoBorder = border;

    engine::SceneObject* recordObject = Child(root, "RecordButton");
    recordObject->AddComponent<engine::Image>();
    auto* record = recordObject->AddComponent<video::ReactionRecordButton>();
    // The ring sits on a child above the button's own image, so its fill can change while the
    // button's picture stays whole.
    engine::SceneObject* fill = Child(*recordObject, "Fill");
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Radial360);
    record->fillImage = fillImage;
    panel->recordButton = record;
    panel->skipButton = LabelledButton(root, "SkipButton");
    panel->redoButton = LabelledButton(root, "RedoButton");
    panel->nextButton = LabelledButton(root, "NextButton");
    panel->preparingText = Label(root, "PreparingText");
}

}  // namespace

// Needs a current engine and must run before the recorders manager starts a recorder. Registering
// only hands over the functions. The keys come from RecordersManager itself, so the names used to
// register and to look up cannot drift apart. A further engine needs its own call, since templates
// belong to one engine.
void RegisterRecordPanelTemplates() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    templates.Register(video::RecordersManager::ManualRecordPanelTemplate, BuildManual);
    templates.Register(video::RecordersManager::AutomaticRecordPanelTemplate, BuildAutomatic);
    templates.Register(video::RecordersManager::ReactionRecordPanelTemplate, BuildReaction);
}

}  // namespace content
