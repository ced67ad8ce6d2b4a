/*
 * Sets up a scene that shows the avatar creator on its own, dressed in the player's avatar. The
 * scene builder makes the cameras, the avatars, the wardrobe and the canvas, then hands the screen
 * and a readout label to the component through its public refs. Once started, the component's Load
 * routine gets the avatar record, then the catalogue, initializes the catalogue with the record,
 * and only then fills and enters the screen. Independently of that, the late-frame hook keeps the
 * readout in step with the part strip's tiles.
 */
#include "app/testscenes/AvatarCreatorScreenTest.h"

#include <string>
#include <vector>

#include "avatar/creator/AvatarCreatorScene.h"
#include "avatar/creator/AvatarCreatorTemplates.h"
#include "avatar/creator/AvatarCreatorUI.h"
#include "avatar/creator/AvatarPartSelectorUI.h"
#include "avatar/creator/AvatarSelectorTileUI.h"
#include "avatar/model/AvatarDataManager.h"
#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/AvatarRig.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "avatar/parts/AvatarWardrobeCam.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app::testscenes {

namespace {

namespace content = engine::content;

// Folds a missing controller into a null result, so Load has a single pointer to check.
core::IAppDataManager* CreatorAppData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetAppDataManager() : nullptr;
}

// The template registrations come first, because the screen is instantiated by its template name
// further down.
void BuildCreatorScreenScene(engine::Scene) {
    avatar::RegisterAvatarRigTemplates();
    avatar::AvatarCreatorTemplates::Register();

    engine::SceneObject* root = engine::SceneObject::Create(AvatarCreatorScreenTest::SceneName);
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    using avatar::AvatarCreatorScene;
    engine::Camera* live = AvatarCreatorScene::MakeCamera("LiveCamera", {0, 1, -3});
    live->GetSceneObject()->SetTag("MainCamera");
    engine::Transform* onScreen = AvatarCreatorScene::MakeAvatar("OnScreenAvatar", {0, 0, 0});
    onScreen->GetSceneObject()->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 2, 0.8f});
    engine::Transform* offScreen = AvatarCreatorScene::MakeAvatar("OffScreenAvatar", AvatarCreatorScene::OffScreenAt);
    avatar::AvatarWardrobe* wardrobe = AvatarCreatorScene::MakeWardrobe(live, onScreen, offScreen);

    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("AvatarCreatorCanvas");
    core::PanelLayout::MakeCanvas(*canvas, 0);
    engine::SceneObject* built =
        engine::InstantiateTemplate(avatar::AvatarCreatorTemplates::Screen, canvas->GetTransform());
    auto* screen = built ? built->GetComponent<avatar::AvatarCreatorUI>() : nullptr;
    // The component is added before the screen is checked. Without a screen its refs stay empty,
    // so the readout does nothing and Load stops before it touches the UI.
    auto* scene = root->AddComponent<AvatarCreatorScreenTest>();
    if (!screen) return;
    avatar::AvatarCreatorTemplates::AssignScene(*screen, wardrobe, onScreen, live);
    scene->screen = screen;
    // The readout hangs under the part strip, so without a strip there is no label and `selection`
    // stays empty.
    if (avatar::AvatarPartSelectorUI* parts = screen->_avatarPartSelectorUI.Get())
        scene->selection = core::PanelLayout::Label(parts->GetTransform(), "TextSelection", "", "", 24, {-200, 110},
                                                    {340, 36});
}

}  // namespace

void AvatarCreatorScreenTest::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildCreatorScreenScene);
}

void AvatarCreatorScreenTest::WhenStarted() {
    StartRoutine(Load());
}

// Reads the tiles anew on each late frame, so no selection event is needed. With a first tile "a"
// and nothing selected the text is "first a, selected none"; while the strip has no tiles the text
// is empty.
void AvatarCreatorScreenTest::EachLateFrame() {
    engine::Text* label = selection.Get();
    avatar::AvatarCreatorUI* ui = screen.Get();
    avatar::AvatarPartSelectorUI* parts = ui ? ui->_avatarPartSelectorUI.Get() : nullptr;
    if (!label || !parts) return;
    avatar::AvatarSelectorTileUI* selected = parts->LastSelectedTile();
    // front() on an empty list is undefined, hence the check for emptiness first.
    avatar::AvatarSelectorTileUI* first = parts->Tiles().empty() ? nullptr : parts->Tiles().front().Get();
    label->SetText(first ? "first " + first->Id() + ", selected " + (selected ? selected->Id() : "none")
                         : std::string());
}

engine::Routine AvatarCreatorScreenTest::Load() {
    core::IAppDataManager* data = CreatorAppData();
    avatar::AvatarDataManager* avatars = data ? data->GetAvatarDataManager() : nullptr;
    if (!avatars) {
        engine::Debug::LogError("AvatarCreatorScreenTest: no avatar data manager");
        co_return;
    }
    if (!avatars->PayloadAvatar()) {
        // Not loaded by the selector yet: read it now.
        avatars->GetUserAvatar();
        // This wait has no time limit: if the record never arrives, the routine stays here and the
        // screen is not entered.
        co_await engine::WaitUntil([&] { return avatars->PayloadAvatar() != nullptr; });
    }
    // The local shared pointer keeps this record alive through the waits below, whatever the
    // manager holds by then.
    std::shared_ptr<const backend::PayloadAvatar> payload = avatars->PayloadAvatar();

    auto record = content::Content().LoadAsset<avatar::AvatarCollection>("Avatar/AvatarCollection");
    while (!record.IsDone()) co_await engine::NextFrame{};
    // Kept in a member so that the catalogue lives as long as the component and not just as long
    // as this routine.
    _catalogue = record.Result();
    if (!_catalogue) {
        engine::Debug::LogError("AvatarCreatorScreenTest: no avatar catalogue: " + record.ErrorText());
        co_return;
    }
    // Both flags exist before Initialize is called, so a callback that arrives during the call is
    // seen as well. They live in the routine's frame, and the callbacks write to them by
    // reference.
    bool ready = false, failed = false;
    _catalogue->Initialize(engine::Bind(this, [&ready] { ready = true; }), true, payload,
                           engine::Bind(this, [&failed](const std::string& error) {
                               engine::Debug::LogError("AvatarCreatorScreenTest: " + error);
                               failed = true;
                           }));
    co_await engine::WaitUntil([&] { return ready || failed; });
    // The screen is looked up only after the waits, and a reported failure ends the routine even
    // if `ready` was set too.
    avatar::AvatarCreatorUI* ui = screen.Get();
    if (failed || !ui) co_return;

    avatar::AvatarCreatorScene::GiveCategoryPictures(*_catalogue);
    ui->SetAvatarCollection(_catalogue);
    ui->SetUserName(data->UserName());
    ui->Setup();
    // The screen is hidden while the avatar and the categories are loaded into it; Enter comes
    // last, when its content is in place.
    ui->Hide();
    ui->LoadUserAvatar(payload, avatars->IsNewAvatarUser());
    ui->LoadCategorySelector();
    ui->Enter({});
    engine::Debug::Log("AvatarCreatorScreenTest: the creator is shown");
}

}  // namespace app::testscenes
