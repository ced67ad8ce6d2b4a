/*
 * Builds the avatar editing scene in code and hands its pieces to the scene controller through
 * public fields. Register gives the builder to the scene manager under the scene's name. The
 * builder works in a fixed order: templates are registered before they are instantiated, the live
 * camera and both avatars exist before the wardrobe that refers to them, and the AR placement and
 * tutorial overlay exist before the record panel that is wired to them. Panels share one canvas,
 * so the order in which they are created also decides which lies above which.
 */
#include "avatar/creator/AvatarCreatorScene.h"

#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarAudioManager.h"
#include "avatar/creator/AvatarBackground.h"
#include "avatar/creator/AvatarCreatorTemplates.h"
#include "avatar/creator/AvatarCreatorUI.h"
#include "avatar/creator/AvatarPanelTemplates.h"
#include "avatar/creator/AvatarPreviewUI.h"
#include "avatar/creator/AvatarRecordTemplates.h"
#include "avatar/creator/AvatarRecordUI.h"
#include "avatar/creator/AvatarRotator.h"
#include "avatar/creator/AvatarSceneController.h"
#include "avatar/creator/AvatarTandemoUI.h"
#include "avatar/creator/AvatarTutorialUI.h"
#include "avatar/creator/AvatarStickers.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarRig.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/AvatarWardrobeCam.h"
#include "avatar/parts/CategoryCollection.h"
#include "core/AppConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/redemption/CodeRedemptionRewardUI.h"
#include "core/ui/redemption/CodeRedemptionUI.h"
#include "core/ui/spinners/SplashScreenUI.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARSessionOrigin.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "location/ar/ARDragger.h"
#include "location/ar/ARGuidePanel.h"
#include "location/ui/ARController.h"
#include "tutorials/AvatarPointedRenderer.h"
#include "tutorials/GameplayTutorialElement.h"

namespace avatar {

namespace {

// The points of view and thumbnail cameras the catalogue's categories name; "Body" is the
// default the part strip returns to.
const std::vector<std::string> kCameraIds = {"Body",  "body",    "top",  "bottom", "outfit",     "costume",
                                             "hair",  "eyes",    "face", "shoes",  "accessories", "animations"};

// Where a category's thumbnail camera looks, in front of the avatar: the height of the place the
// category's parts are worn and the distance that frames it; the whole avatar for the others.
engine::Vector3 ThumbnailView(const std::string& id) {
    const struct {
        const char* id;
        float y, distance;
    } views[] = {{"hair", 1.6f, 0.75f},  {"eyes", 1.57f, 0.6f},       {"face", 1.5f, 0.7f}, {"top", 1.1f, 0.95f},
                 {"bottom", 0.55f, 1.0f}, {"shoes", 0.15f, 0.6f}, {"accessories", 1.4f, 0.75f}};
    // "hair" gives {0, 1.6, -0.75}; MakeWardrobe adds OffScreenAt, so that camera stands at {100,
    // 1.6, -0.75}, level with the offscreen avatar's head.
    for (const auto& view : views)
        if (id == view.id) return {0, view.y, -view.distance};
    // Of the ids in kCameraIds, "Body", "body", "outfit", "costume" and "animations" have no row
    // above and get this full-length view.
    return {0, 1, -2.5f};
}

// The scene's controller: the catalogue's categories get their stand-in pictures before the
// creator's strip is built from them.
class AvatarCreatorSceneController final : public AvatarSceneController {
protected:
    void InitializeAvatarCollection() override {
        // A null catalogue skips only the pictures; the base step runs either way.
        if (_avatarCollection) AvatarCreatorScene::GiveCategoryPictures(*_avatarCollection);
        AvatarSceneController::InitializeAvatarCollection();
    }
};

// Keeps the render target its camera draws into: the target is an asset of the scene.
class CameraTarget : public engine::Component {
public:
    // The camera is handed just a raw pointer to the target, so this shared pointer is what keeps
    // it alive. Sitting on the camera's own object, it lasts as long as that object does.
    std::shared_ptr<engine::RenderTexture> target;
};

// Gives null when nothing was instantiated or the object has no T. Callers that go on to wire a
// panel test for this; the others store the result in the controller as it is, so those fields may
// be null.
template <class T>
T* Panel(const char* templateName, engine::Transform* parent) {
    engine::SceneObject* o = engine::InstantiateTemplate(templateName, parent);
    return o ? o->GetComponent<T>() : nullptr;
}

void BuildAvatarCreatorScene(engine::Scene) {
    // Registration comes first because everything below is instantiated by template name.
    RegisterAvatarRigTemplates();
    AvatarCreatorTemplates::Register();
    AvatarPanelTemplates::Register();
    AvatarRecordTemplates::Register();
    tutorials::AvatarPointedRenderer::RegisterTemplate();
    core::SplashScreenUI::RegisterTemplate();
    core::CodeRedemptionUI::RegisterTemplate();
    core::CodeRedemptionRewardUI::RegisterTemplate();

    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Camera* live = AvatarCreatorScene::MakeCamera("LiveCamera", {0, 1, -3});
    // The scene holds many cameras, for views, thumbnails, the profile photo and AR; the tag marks
    // this one as the main camera.
    live->GetSceneObject()->SetTag("MainCamera");
    engine::Transform* onScreen = AvatarCreatorScene::MakeAvatar("OnScreenAvatar", {0, 0, 0});
    // This second avatar is posed for the thumbnail cameras. Standing 100 units to the side keeps
    // it out of the live camera's picture.
    engine::Transform* offScreen = AvatarCreatorScene::MakeAvatar("OffScreenAvatar", AvatarCreatorScene::OffScreenAt);
    AvatarWardrobe* wardrobe = AvatarCreatorScene::MakeWardrobe(live, onScreen, offScreen);

    auto* background = engine::InstantiateTemplate(AvatarRecordTemplates::Background)->GetComponent<AvatarBackground>();
    AvatarRecordTemplates::AssignCamera(*background, live);
    auto* tandemo = engine::InstantiateTemplate(AvatarRecordTemplates::Tandemo)->GetComponent<AvatarTandemoUI>();

    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("AvatarCreatorCanvas");
    core::PanelLayout::MakeCanvas(*canvas, 0);
    engine::Transform* ui = canvas->GetTransform();

    engine::SceneObject* root = engine::SceneObject::Create(core::AppConstants::Scenes::AvatarCreator().BuildScene +
                                                            "SceneController");
    // The fields are filled after AddComponent returns, so the controller cannot rely on any of
    // them while it is being added.
    auto* controller = root->AddComponent<AvatarCreatorSceneController>();
    controller->_avatarCollectionKey = AvatarCreatorScene::CatalogueKey;
    controller->_avatarStickers = root->AddComponent<AvatarStickers>();
    auto* audio = root->AddComponent<AvatarAudioManager>();
    audio->_audioSourceMusic = engine::SceneObject::Create("Music")->AddComponent<engine::AudioSource>();
    audio->_audioSourceSound = engine::SceneObject::Create("Sound")->AddComponent<engine::AudioSource>();
    controller->_avatarAudioManager = audio;

    if (auto* screen = Panel<AvatarCreatorUI>(AvatarCreatorTemplates::Screen, ui)) {
        AvatarCreatorTemplates::AssignScene(*screen, wardrobe, onScreen, live);
        controller->_avatarCreatorUI = screen;
    }
    controller->_avatarPreviewUI = Panel<AvatarPreviewUI>(AvatarPanelTemplates::Preview, ui);
    // Made before the record panel, which needs the AR camera and dragger. The AR guides are
    // created on the same canvas during this call, so its place here also puts them after the
    // preview panel and before the record panel.
    location::ARController* ar = AvatarCreatorScene::MakeARPlacement(ui);
    auto* renderer = Panel<tutorials::TutorialRenderer>(tutorials::AvatarPointedRenderer::TemplateName, ui);
    // MakeAvatar returned the "Rig" child, so its parent is the whole avatar. The controller gets
    // the whole avatar, while the record panel's avatarRoot is the rig that the parts dress.
    engine::Transform* avatar = onScreen->Parent();
    if (auto* record = Panel<AvatarRecordUI>(AvatarRecordTemplates::Record, ui)) {
        AvatarRecordTemplates::SceneParts parts;
        parts.wardrobe = wardrobe;
        parts.background = background;
        parts.tandemo = tandemo;
        parts.camera = live;
        parts.arCamera = ar->OriginCamera();
        parts.arDragger = ar->Dragger();
        parts.tutorialRenderer = renderer;
        parts.avatarRoot = onScreen;
        AvatarRecordTemplates::AssignScene(*record, parts);
        controller->_avatarRecordUI = record;
        // The rotator lives on a child of the record panel, so it can only be found once that
        // panel exists; if the child is absent the controller gets null.
        engine::Transform* dragArea = record->GetTransform()->Find("AvatarRotator");
        controller->_rotator = dragArea ? dragArea->GetSceneObject()->GetComponent<AvatarRotator>() : nullptr;
    }
    controller->_avatarBackground = background;
    controller->_arController = ar;
    controller->_spawnedObject = avatar;
    controller->_avatar = avatar;
    controller->_tutorialRenderer = renderer;
    controller->_avatarTutorialUI = Panel<AvatarTutorialUI>(AvatarRecordTemplates::Tutorial, ui);
    // The tutorials' overlay above every screen it explains.
    if (renderer) renderer->GetTransform()->SetAsLastSibling();
    // Panels from here on are created after the overlay was moved to the end, so promo code,
    // reward, splash and finally the black-out lie above it. The black-out, created last, covers
    // them all.
    controller->_codeRedemptionUI = Panel<core::CodeRedemptionUI>(core::CodeRedemptionUI::TemplateName, ui);
    controller->_codeRedemptionRewardUI =
        Panel<core::CodeRedemptionRewardUI>(core::CodeRedemptionRewardUI::TemplateName, ui);
    controller->_splashScreen = Panel<core::SplashScreenUI>(core::SplashScreenUI::TemplateName, ui);
    engine::SceneObject* black = core::PanelLayout::Panel(ui, "BlackOut", engine::Color(0, 0, 0, 1));
    controller->_blackOut = black->AddComponent<core::TweenFadeUI>();
}

}  // namespace

// The rotation is left at its default, looking along +z, so callers aim a camera by position
// alone: {0, 1, -3} faces an avatar standing at the origin.
engine::Camera* AvatarCreatorScene::MakeCamera(const std::string& name, engine::Vector3 at) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetPosition(at);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.55f, 0.6f, 0.7f, 1});
    return camera;
}

engine::Transform* AvatarCreatorScene::MakeAvatar(const std::string& name, engine::Vector3 at) {
    engine::SceneObject* avatar = engine::InstantiateTemplate(AvatarRigTemplates::InGame);
    avatar->SetName(name);
    avatar->GetTransform()->SetPosition(at);
    return avatar->GetTransform()->Find("Rig");
}

AvatarWardrobe* AvatarCreatorScene::MakeWardrobe(engine::Camera* live, engine::Transform* onScreen,
                                                 engine::Transform* offScreen) {
    engine::SceneObject* wardrobeObject = engine::SceneObject::Create("AvatarWardrobe");
    // The object stays inactive while the wardrobe's fields and camera lists are filled. Start-up
    // work that waits for activation then runs at the SetActive(true) below and finds them
    // complete; activating earlier would let it see empty lists.
    wardrobeObject->SetActive(false);
    auto* wardrobe = wardrobeObject->AddComponent<AvatarWardrobe>();
    wardrobe->_liveCamera = live;
    wardrobe->_transOffScreenAvatar = offScreen;
    wardrobe->_animatorOnScreenAvatar = onScreen->GetSceneObject()->GetComponent<engine::Animator>();
    for (const std::string& id : kCameraIds) {
        engine::Camera* view = MakeCamera("View_" + id, {0, 1, -3});
        // The object ends up named by the bare id, so a view can be told by its camera's name. The
        // thumbnail camera keeps its prefix, since its entry below stores the id beside it.
        view->GetSceneObject()->SetName(id);
        // A view only marks a place to look from; left enabled, the twelve of them would each draw
        // the scene as well.
        view->SetEnabled(false);
        wardrobe->_avatarCameras.push_back(view);
        engine::Camera* shot = MakeCamera("Thumbnail_" + id, OffScreenAt + ThumbnailView(id));
        auto* thumbnails = shot->GetSceneObject()->AddComponent<AvatarWardrobeCam>();
        thumbnails->_wardrobeAvatarRoot = offScreen;
        wardrobe->_thumbnailCameras.push_back({id, thumbnails, 512});
    }
    // The profile photo: the on-screen avatar's head and shoulders, drawn only when asked, into a
    // target large enough for the host's crop.
    engine::Camera* profile = MakeCamera("ProfilePhotoCamera", {0, 1.45f, -1.6f});
    profile->SetEnabled(false);
    auto* target = profile->GetSceneObject()->AddComponent<CameraTarget>();
    target->target = std::make_shared<engine::RenderTexture>(512, 512, 24, engine::TextureFormat::ARGB32);
    target->target->SetName("Profile Photo Target");
    target->target->Create();
    profile->SetTargetTexture(target->target.get());
    wardrobe->_profilePhotoCamera = profile;
    wardrobeObject->SetActive(true);
    return wardrobe;
}

void AvatarCreatorScene::GiveCategoryPictures(AvatarCollection& catalogue) {
    // Fixes the order in which hues are handed out; a category's sub-categories take theirs
    // straight after it, before the next category.
    const std::vector<CategoryCollection*> categories = {
        catalogue.Body.get(),   catalogue.Eyes.get(),    catalogue.Eyebrows.get(), catalogue.Hair.get(),
        catalogue.Face.get(),   catalogue.Costume.get(), catalogue.Outfit.get(),   catalogue.Top.get(),
        catalogue.Bottom.get(), catalogue.Shoes.get(),   catalogue.Accessories.get()};
    float hue = 0;
    auto paint = [&hue](CategoryCollection& category) {
        // A picture already present is kept and uses up no hue, so running this again over a
        // painted catalogue changes nothing. The categories that are painted get hues 0, 0.085,
        // 0.17 and so on.
        if (category.Image()) return;
        auto picture = std::make_shared<engine::Texture2D>(16, 16);
        picture->SetName(category.Id());
        // The 256 entries are one colour for each pixel of the 16 x 16 texture; the two must
        // change together.
        picture->SetPixels(std::vector<engine::Color>(256, engine::Color::HSVToRGB(hue, 0.5f, 0.9f)));
        picture->Apply();
        category.SetImage(std::move(picture));
        hue += 0.085f;
    };
    for (CategoryCollection* category : categories) {
        // A collection the catalogue doesn't have is a null entry here and is passed over, along
        // with its sub-categories.
        if (!category) continue;
        paint(*category);
        // Goes one level down only; sub-categories of a sub-category are not visited.
        for (const auto& sub : category->OwnedSubCategories())
            if (sub) paint(*sub);
    }
}

location::ARController* AvatarCreatorScene::MakeARPlacement(engine::Transform* ui) {
    auto* session = engine::SceneObject::Create("AR Session")->AddComponent<engine::ARSession>();
    session->SetEnabled(false);
    engine::SceneObject* originObject = engine::SceneObject::Create("AR Session Origin");
    auto* origin = originObject->AddComponent<engine::ARSessionOrigin>();
    engine::Camera* camera = AvatarCreatorScene::MakeCamera("AR Camera", {0, 0, 0});
    // With false the camera keeps its local pose under the new parent, so it sits exactly at the
    // session origin and moves with it.
    camera->GetTransform()->SetParent(originObject->GetTransform(), false);
    // A higher depth draws later, so while AR is on its picture comes over that of the live
    // camera, whose depth is left at the default.
    camera->SetDepth(1);
    origin->camera = camera;
    auto* dragger = originObject->AddComponent<location::ARDragger>();
    // The dragger is disabled separately from its object, so activating the origin doesn't by
    // itself start dragging; that takes a second, deliberate step.
    dragger->SetEnabled(false);
    originObject->SetActive(false);

    location::ARGuidePanel* guide = location::ARGuidePanel::Create(ui);
    engine::SceneObject* hint = core::PanelLayout::Box(ui, "ARDragTutorial", {0, -200}, {700, 500});
    auto* drag = hint->AddComponent<tutorials::GameplayTutorialElement>();
    drag->SetTutorial(tutorials::GameplayTutorialElement::TutorialType::TUTORIAL_GAMEPLAY_AR);

    auto* ar = engine::SceneObject::Create("ARController")->AddComponent<location::ARController>();
    ar->SetSession(session);
    // Origin and dragger have to be set before the return, because the scene builder reads
    // OriginCamera and Dragger from the result to wire the record panel.
    ar->SetOrigin(origin);
    ar->SetDragger(dragger);
    ar->SetGuidePanel(guide);
    ar->SetDragTutorial(drag);
    return ar;
}

void AvatarCreatorScene::Register() {
    // Needs a current engine, so this can run only once one has been created.
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    const std::string name = core::AppConstants::Scenes::AvatarCreator().BuildScene;
    if (!scenes.HasScene(name)) scenes.RegisterScene(name, BuildAvatarCreatorScene);
}

}  // namespace avatar
