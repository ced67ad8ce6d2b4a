#include <gtest/gtest.h>

#include <filesystem>

#include "avatar/creator/AvatarCreatorScene.h"
#include "avatar/creator/AvatarRotator.h"
#include "avatar/creator/AvatarSceneController.h"
#include "avatar/creator/AvatarStickers.h"
#include "avatar/creator/tests/CreatorFixture.h"
#include "avatar/model/AvatarDataManager.h"
#include "backend/payloads/PayloadAvatarStickersData.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakePromptManagerUI.h"
#include "core/testing/FakeSceneStatesController.h"
#include "core/ui/prompts/PromptCameraPermissionDeniedUI.h"
#include "core/ui/prompts/PromptCameraPermissionDontAskUI.h"
#include "host/permissions/IPermissionService.h"
#include "selector/loading/MobileSideLoadingGame.h"
#include "engine/ui/RectTransform.h"
#include <functional>
#include "engine/ar/ARPlane.h"
#include "engine/crypto/Guid.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "host/platform/OutgoingHostMessage.h"
#include "host/platform/PlatformServiceEditor.h"
#include "location/ar/ARDragger.h"
#include "location/ui/ARController.h"

namespace {

using namespace avatar;
using avatar::test::CreatorFixture;
using S = AvatarPartSlot;

class RecordingPlatform : public host::PlatformServiceEditor {
public:
    std::vector<std::string> sent;
    void SendHostMessage(const host::OutgoingHostMessage& message) override {
        sent.push_back(message.write(false));
        host::PlatformServiceEditor::SendHostMessage(message);
    }
    std::vector<std::string> Containing(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& m : sent)
            if (m.find(text) != std::string::npos) out.push_back(m);
        return out;
    }
};

// The scene set-up without the content host: the catalogue and the avatar come from the fixture.
class OfflineAvatarScene : public AvatarSceneController {
public:
    using AvatarSceneController::InitializeAvatarCollection;
    using AvatarSceneController::SetupSceneDone;

protected:
    void SetupScene() override {}
};

// The creator screen under the scene controller, with the app's platform service, data managers
// and two tops, a pair of jeans and hair in the catalogue.
struct ControllerScene : CreatorFixture {
    core::FakeAppController app;
    RecordingPlatform* platform = nullptr;
    core::FakeAppDataManager* appData = nullptr;
    AvatarDataManager* avatarData = nullptr;
    OfflineAvatarScene* controller = nullptr;
    AvatarStickers* stickers = nullptr;
    std::shared_ptr<engine::RenderTexture> profileTarget = std::make_shared<engine::RenderTexture>(64, 64, 24);

    // `beforeSetup` gives the app controller its further services before the scene takes them.
    explicit ControllerScene(bool isNewAvatarUser, const std::function<void(ControllerScene&)>& beforeSetup = {}) {
        platform = engine::SceneObject::Create("Platform")->AddComponent<RecordingPlatform>();
        app.platformService = platform;
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        app.appDataManager = appData;
        avatarData = engine::SceneObject::Create("AvatarData")->AddComponent<AvatarDataManager>();
        avatarData->Setup();
        avatarData->SetIsNewAvatarUser(isNewAvatarUser);
        appData->avatarDataManager = avatarData;
        backend::BackendServices::SetAppController(&app);

        Add("top_tee", S::Top, catalogue->Top.get());
        Add("top_shirt", S::Top, catalogue->Top.get());
        Add("bottom_jeans", S::Bottom, catalogue->Bottom.get());
        Add("hair_short", S::Hair, catalogue->Hair.get());
        Add("hair_long", S::Hair, catalogue->Hair.get());

        engine::Camera* profile = engine::SceneObject::Create("ProfileCamera")->AddComponent<engine::Camera>();
        profileTarget->Create();
        profile->SetTargetTexture(profileTarget.get());
        wardrobe->_profilePhotoCamera = profile;
        engine::SceneObject* root = engine::SceneObject::Create("AvatarCreatorSceneController");
        stickers = root->AddComponent<AvatarStickers>();
        controller = root->AddComponent<OfflineAvatarScene>();
        controller->_avatarCollection = catalogue;
        controller->_avatarCreatorUI = screen;
        controller->_avatarStickers = stickers;
        if (beforeSetup) beforeSetup(*this);
        controller->Setup();
        screen->DoClickPart("top_tee");
        screen->DoClickPart("bottom_jeans");
        screen->DoClickPart("hair_short");
        controller->IsNewAvatarUser = isNewAvatarUser;
        controller->SetCurrentAvatarAsUndoBase();
        Step(2);
        platform->sent.clear();
    }
    ~ControllerScene() {
        // The controller cleans the catalogue up while the fixture's parts still exist.
        engine::DestroyImmediate(controller->GetSceneObject());
        backend::BackendServices::SetAppController(nullptr);
    }

    std::string Worn(S::AsEnum slot) const {
        IAvatarPart* p = wardrobe->GetWornPart(slot);
        return p ? p->Id() : "";
    }
    bool Interactable(const engine::Ref<engine::Button>& b) const { return b && b->Interactable(); }
};

TEST(AvatarSceneController, ButtonReportsOfOneFrameReachTheHostAsTheLastOne) {
    ControllerScene s(false);
    s.controller->DoClickReset();
    s.controller->DoClickResetCancel();
    EXPECT_TRUE(s.platform->Containing("selectedAvatarButton").empty());
    s.Step();
    const auto reports = s.platform->Containing("selectedAvatarButton");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"resetCancel\""), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("\"screen\":\"main\""), std::string::npos) << reports[0];
    // The back-to-main value keeps its trailing blank.
    s.controller->DoClickBackToMain();
    s.Step();
    EXPECT_EQ(s.platform->Containing("\"backToMain \"").size(), 1u);
}

TEST(AvatarSceneController, UndoResetAndRandom) {
    ControllerScene s(false);
    AvatarCreatorUI& ui = *s.screen;
    ASSERT_EQ(s.controller->UndoDepth(), 1u);

    // Putting on the part already worn adds nothing.
    ui.DoClickPart("hair_short");
    EXPECT_EQ(s.controller->UndoDepth(), 1u);
    s.Step();
    s.platform->sent.clear();
    // Undo with only the base disables both buttons and reports nothing.
    s.controller->DoClickUndoConfirm();
    EXPECT_FALSE(s.Interactable(ui._buttonUndo));
    EXPECT_FALSE(s.Interactable(ui._buttonReset));
    s.Step();
    EXPECT_TRUE(s.platform->Containing("selectedAvatarButton").empty());

    // Each change is one entry; undo goes back one outfit.
    ui.DoClickPart("hair_long");
    ui.DoClickPart("top_shirt");
    EXPECT_EQ(s.controller->UndoDepth(), 3u);
    EXPECT_TRUE(s.Interactable(ui._buttonUndo));
    s.controller->DoClickUndoConfirm();
    EXPECT_EQ(s.Worn(S::Top), "top_tee");
    EXPECT_EQ(s.Worn(S::Hair), "hair_long");
    EXPECT_EQ(s.controller->UndoDepth(), 2u);

    // Reset pops to the base in one step and reports only "resetConfirm".
    ui.DoClickPart("top_shirt");
    s.Step();
    s.platform->sent.clear();
    s.controller->DoClickResetConfirm();
    EXPECT_EQ(s.controller->UndoDepth(), 1u);
    EXPECT_EQ(s.Worn(S::Top), "top_tee");
    EXPECT_EQ(s.Worn(S::Hair), "hair_short");
    EXPECT_FALSE(s.Interactable(ui._buttonUndo));
    s.Step();
    const auto reports = s.platform->Containing("selectedAvatarButton");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"resetConfirm\""), std::string::npos);

    // Random always enables undo and reset; its single parts add no entries of their own.
    s.controller->DoClickRandom();
    EXPECT_TRUE(s.Interactable(ui._buttonUndo));
    EXPECT_TRUE(s.Interactable(ui._buttonReset));
    EXPECT_LE(s.controller->UndoDepth(), 2u);
}

TEST(AvatarSceneController, AReturningPlayerWhoChangedNothingSavesNothing) {
    ControllerScene s(false);
    const std::filesystem::path avatarFolder = s.stickers->AvatarFolder();
    s.controller->CurrentState = AvatarSceneController::AvatarState::Preview;
    s.controller->DoClickAvatarPreviewSkipShare();
    const auto saves = s.platform->Containing("\"Message\":\"7\"");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].find("\"isAvatarNew\":\"False\""), std::string::npos) << saves[0];
    EXPECT_NE(saves[0].find("\"hasAvatarChanged\":\"False\""), std::string::npos) << saves[0];
    EXPECT_FALSE(std::filesystem::exists(avatarFolder));
    EXPECT_FALSE(s.controller->IsSaving());
}

TEST(AvatarSceneController, AnOutfitWithoutStickerPosesEndsTheSaveWithoutFilesOrMessage) {
    ControllerScene s(true);
    s.controller->CurrentState = AvatarSceneController::AvatarState::Preview;
    const auto before = s.controller->SavedAvatarParts();
    s.controller->DoClickAvatarPreviewShare();
    // A second Share while the chain runs is dropped.
    s.controller->DoClickAvatarPreviewShare();
    s.Step(4);
    EXPECT_TRUE(s.platform->Containing("\"Message\":\"7\"").empty());
    EXPECT_FALSE(std::filesystem::exists(s.stickers->AvatarFolder() / "AvatarData.json"));
    EXPECT_EQ(s.controller->SavedAvatarParts(), before);
    EXPECT_EQ(s.controller->CurrentState, AvatarSceneController::AvatarState::Preview);
    EXPECT_FALSE(s.controller->IsSaving());
    const auto errors = engine::test::LoggedErrors(s.engine);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "[ERROR] Full Shot Stickers category came up empty"),
              errors.end())
        << testing::PrintToString(errors);
    EXPECT_EQ(s.platform->Containing("previewShare").size(), 1u);
}

// The record screen in AR: the avatar stands on the tapped plane facing the AR camera at the AR
// scale, takes drags after the start, and stands where it stood again back on the preview.
TEST(AvatarSceneController, TheARRecordScreenPlacesTheAvatarAndGivesItBack) {
    ControllerScene s(false);
    s.appData->isARSupported = true;
    location::ARController* ar = AvatarCreatorScene::MakeARPlacement(s.screen->GetTransform()->Parent());
    engine::Transform* avatar = s.onScreen;
    avatar->SetPosition({1, 0, 0});
    s.controller->_arController = ar;
    s.controller->_spawnedObject = avatar;
    s.controller->_avatar = avatar;
    s.controller->_arScale = 0.5f;
    AvatarRotator* rotator = s.screen->_avatarRotator.Get();
    s.controller->_rotator = rotator;

    s.controller->ShowRecordUI();
    ASSERT_TRUE(ar->IsRunning());
    EXPECT_EQ(s.controller->CurrentState, AvatarSceneController::AvatarState::Record);
    EXPECT_TRUE(s.platform->Containing("viewedEnvironment").empty());  // sent at placement
    ar->OnChangedBrightness(false);
    ar->OnChangedBrightness(true);  // the low light once seen counts for the session

    auto* plane = engine::SceneObject::Create("Plane")->AddComponent<engine::ARPlane>();
    engine::ARRaycastHit hit;
    hit.pose.position = {0, -1, 2};
    s.controller->DoSpawnAREnvironment(plane, hit);
    EXPECT_EQ(avatar->Position(), engine::Vector3(0, -1, 2));
    EXPECT_NEAR(avatar->Forward().z, -1, 1e-4f);  // toward the camera at the origin, level
    EXPECT_NEAR(avatar->Forward().y, 0, 1e-4f);
    EXPECT_EQ(avatar->LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(rotator->Enabled());
    EXPECT_EQ(ar->CurrentState(), location::ARController::State::WaitingToStart);
    const auto viewed = s.platform->Containing("viewedEnvironment");
    ASSERT_EQ(viewed.size(), 1u);
    for (const char* field : {"\"planeDetected\":true", "\"arMode\":true", "\"brightenMessage\":true"})
        EXPECT_NE(viewed[0].find(field), std::string::npos) << field << viewed[0];

    s.controller->DoStartARGame();
    location::ARDragger* dragger = ar->Dragger();
    EXPECT_EQ(dragger->target.Get(), avatar);
    EXPECT_TRUE(dragger->requireRaycastHit && dragger->Enabled());
    EXPECT_TRUE(rotator->Enabled() && rotator->preventRotationOnAvatarDrag);
    EXPECT_EQ(s.platform->Containing("startedGame").size(), 1u);

    s.controller->DoClickAvatarRecordBack();
    EXPECT_FALSE(ar->IsRunning());
    EXPECT_EQ(avatar->Position(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(avatar->LocalScale(), engine::Vector3::One());
    EXPECT_FALSE(dragger->Enabled());
    EXPECT_FALSE(rotator->preventRotationOnAvatarDrag);
    EXPECT_EQ(s.controller->CurrentState, AvatarSceneController::AvatarState::Preview);
}

// Leaving the record screen: a skip drops the collaboration and reports whether the host opened
// the screen; the confirmed device back reports "backConfirm" and then "backPress" in one frame.
TEST(AvatarSceneController, LeavingTheRecordScreenReportsHowItWasOpened) {
    struct Case {
        bool hostOpened, deviceBack;
        const char* reported;
    } cases[] = {
        {false, false, "recordSkip"},
        {true, false, "recordExit"},
        {true, true, "backPress"},
    };
    for (const Case& c : cases) {
        ControllerScene s(false);
        s.appData->SetIsNavigateToAvatarRecording(c.hostOpened);
        s.avatarData->SetTandemoData(AvatarTandemoData{"video", "user", "https://example.invalid/v.mp4", "name"});
        s.controller->CurrentState = AvatarSceneController::AvatarState::Record;
        // Without the app's yes/no box the answer is taken as yes.
        if (c.deviceBack)
            s.controller->ConfirmExitAvatarRecord();
        else
            s.controller->DoClickAvatarRecordSkip();
        s.Step();
        const auto reports = s.platform->Containing("selectedAvatarButton");
        ASSERT_EQ(reports.size(), 1u) << c.reported;
        EXPECT_NE(reports[0].find(std::string("\"") + c.reported + "\""), std::string::npos) << reports[0];
        EXPECT_EQ(s.avatarData->TandemoData().has_value(), c.deviceBack) << c.reported;
        EXPECT_EQ(s.platform->Containing("spentTimeInAvatar\"").size(), 1u) << c.reported;
    }
}

TEST(AvatarSceneController, EntryWithoutLoadingScreenOrPermissionServiceAndTheBackBeforeIt) {
    ControllerScene s(false);
    int backs = 0;
    s.screen->OnClickBack += [&] { ++backs; };
    // Before the first screen is on, the device back does nothing.
    s.controller->DoClickHardwareBack();
    EXPECT_EQ(backs, 0);
    s.controller->SetupSceneDone();
    s.Step(3);
    const auto errors = engine::test::LoggedErrors(s.engine);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "AvatarSceneController: no camera permission service; entering as if granted"),
              errors.end());
    EXPECT_EQ(s.controller->CurrentState, AvatarSceneController::AvatarState::AvatarCreator);
    // Entered: the device back now reaches the creator screen.
    s.controller->DoClickHardwareBack();
    EXPECT_EQ(backs, 1);
}

// The app's camera permission as the entry meets it: every request is counted, and the test
// raises the answers.
class ScriptedPermission : public core::ComponentSetup, public virtual host::IPermissionService {
public:
    int requests = 0, stops = 0;
    host::IPlatformService* GetPlatformService() const override { return nullptr; }
    void SetPlatformService(host::IPlatformService*) override {}
    bool IsRequesting() const override { return requests > stops; }
    void Request() override { ++requests; }
    void StopRequest() override { ++stops; }
    void OpenSettings() override {}
};

// The scene machine, noting whether a move leaves the current state at once.
class NotingStates : public core::FakeSceneStatesController {
public:
    void GoTo(const std::string& key, bool isExitImmediately, bool) override {
        goTos.push_back(key + (isExitImmediately ? " at once" : ""));
    }
};

// An exit from either camera prompt comes while the scene is still entering: it leaves for the
// selector at once (an ordinary move would leave the entering state, and so the scene, loaded),
// and the creator is never entered.
TEST(AvatarSceneController, ACameraPromptExitDuringTheEntryLeavesAtOnce) {
    struct Case {
        const char* name;
        bool dontAsk;  // refused for good: the don't-ask prompt, else the ask prompt
    };
    for (const Case& c : {Case{"ask prompt", false}, Case{"don't-ask prompt", true}}) {
        SCOPED_TRACE(c.name);
        ScriptedPermission* permission = nullptr;
        NotingStates* states = nullptr;
        core::PromptCameraPermissionDeniedUI* ask = nullptr;
        core::PromptCameraPermissionDontAskUI* dontAsk = nullptr;
        ControllerScene s(false, [&](ControllerScene& scene) {
            permission = engine::SceneObject::Create("Camera")->AddComponent<ScriptedPermission>();
            states = engine::SceneObject::Create("States")->AddComponent<NotingStates>();
            auto* prompts = engine::SceneObject::Create("Prompts")->AddComponent<core::FakePromptManagerUI>();
            engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("PromptCanvas");
            ask = core::PromptCameraPermissionDeniedUI::Create(canvas->GetTransform());
            ask->Setup();
            dontAsk = core::PromptCameraPermissionDontAskUI::Create(canvas->GetTransform());
            dontAsk->Setup();
            prompts->prompts = {{"CameraPermissionDenied", ask}, {"CameraPermissionDontAsk", dontAsk}};
            scene.app.cameraPermissionService = permission;
            scene.app.sceneStateController = states;
            scene.app.uiPromptManager = prompts;
        });
        s.controller->SetStateController(states);
        int entered = 0;
        s.controller->OnEnterDone += [&] { ++entered; };
        s.controller->SetupSceneDone();
        s.Step(3);
        ASSERT_EQ(permission->requests, 1);
        if (c.dontAsk) permission->OnDenied(); else permission->OnShouldAsk();
        s.Step(15);
        ASSERT_TRUE(c.dontAsk ? dontAsk->IsVisible() : ask->IsVisible());
        if (c.dontAsk) dontAsk->OnExit(); else ask->OnExit();
        s.Step(15);
        EXPECT_EQ(states->goTos, std::vector<std::string>{"GameSelector at once"});
        EXPECT_EQ(entered, 0);
        EXPECT_FALSE(s.screen->IsVisible());
        EXPECT_FALSE(ask->IsVisible() || dontAsk->IsVisible());
        // The permission asks no more: its answers are not heard.
        EXPECT_FALSE(permission->OnGranted || permission->OnShouldAsk || permission->OnDenied);
    }
}

// The host's next over the loading screen's error ends the run as abandoned: the entry does not
// start, though the scene was listening for the loading screen's end since its set-up.
TEST(AvatarSceneController, PopupNextAfterALoadErrorStartsNoEntry) {
    ScriptedPermission* permission = nullptr;
    selector::MobileSideLoadingGame* loading = nullptr;
    ControllerScene s(false, [&](ControllerScene& scene) {
        permission = engine::SceneObject::Create("Camera")->AddComponent<ScriptedPermission>();
        scene.app.cameraPermissionService = permission;
        loading = engine::SceneObject::Create("LoadingGame")->AddComponent<selector::MobileSideLoadingGame>();
        loading->Setup();
        loading->StartedLoading();
        scene.app.loadingGame = loading;
    });
    int entered = 0;
    s.controller->OnEnterDone += [&] { ++entered; };
    // The catalogue did not load: the loading screen shows its error.
    s.controller->_avatarCollection = nullptr;
    s.controller->InitializeAvatarCollection();
    s.Step(3);
    EXPECT_NE(s.platform->Containing("\"SwiftMessageType\":14").size(), 0u);
    s.platform->ReceiveLoadingGameFinished("next");
    s.Step(30);
    EXPECT_EQ(permission->requests, 0);
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(s.screen->IsVisible());
    EXPECT_EQ(s.controller->CurrentState, AvatarSceneController::AvatarState::AvatarCreator);
}

TEST(AvatarSceneController, StickerPackDescription) {
    const std::string id = engine::crypto::Guid::NewGuid().ToString();
    ASSERT_EQ(id.size(), 36u);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    const auto data = AvatarSceneController::CreateAvatarStickerDataPayload(
        id, {"TrayIcon.png", "full_b.png", "full_a.png", "half_a.png"});
    EXPECT_EQ(engine::json::Write(data),
              "{\"sticker_packs\":[{\"identifier\":\"" + id +
                  "\",\"tray_image_file\":\"TrayIcon.png\",\"stickers\":[{\"image_file\":\"full_b.png\"},"
                  "{\"image_file\":\"full_a.png\"},{\"image_file\":\"half_a.png\"}]}]}");
}

}  // namespace
