/*
 * Drives AvatarDataManager against the test backend, from the request it sends to the record,
 * picture and callbacks it ends with. The fixture signs a player in, sets the manager up and
 * counts load outcomes; a test then swaps in its own answers or faults for single routes. Requests
 * finish only as the engine is stepped, so the tests wait on a condition with StepUntil before
 * they check results. Failures that have no callback are observed through the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "avatar/model/AvatarDataManager.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadAvatarItem.h"
#include "backend/tests/WebTestSupport.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Prefs.h"
#include "tools/BackendRoutes.h"

namespace {

using backend::test::WebTest;

// Shared set-up: a signed-in player, a manager that is already set up, and counters for the two
// load outcomes.
class AvatarData : public WebTest {
protected:
    AvatarData() {
        tools::AddBackendRoutes(backend);
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        appData->SetAuthToken("T0KEN");
        controller.appDataManager = appData;
        manager = engine::SceneObject::Create("Avatar")->AddComponent<avatar::AvatarDataManager>();
        // Setup builds the tutorial keys from the user name held at this moment; a test that
        // changes the name afterwards has to rebuild them.
        manager->Setup();
        manager->OnGetUserAvatarSuccess = [this] { ++loaded; };
        manager->OnGetUserAvatarError = [this] {
            ++failed;
            // Taken inside the callback, because the manager replaces its record once the error
            // callback has returned.
            heldAtError = manager->PayloadAvatar();
        };
    }

    // Loads the avatar and waits for the outcome.
    void Load() {
        // Either outcome raises the sum by one, so the wait also ends on a failed load and the
        // test decides which one it expected.
        const int before = loaded + failed;
        manager->GetUserAvatar();
        ASSERT_TRUE(StepUntil([&] { return loaded + failed > before; }));
    }

    core::FakeAppDataManager* appData = nullptr;
    avatar::AvatarDataManager* manager = nullptr;
    int loaded = 0, failed = 0;
    std::shared_ptr<backend::PayloadAvatar> heldAtError;
};

// Red holds the column and green the row, both modulo 256, so a pixel tells where it came from:
// row 381 has green 125. Blue is 0 throughout, which lets a test recognise a pixel it painted blue
// later.
std::shared_ptr<engine::Texture2D> Image(int width, int height) {
    auto texture = engine::Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, engine::Color(static_cast<float>(x % 256) / 255.f, static_cast<float>(y % 256) / 255.f, 0, 1));
    texture->Apply();
    return texture;
}

// The standing avatar: one GET with the unlockables and the token, a returning player, and the
// profile picture fetched; a picture that cannot be fetched is only warned about.
TEST_F(AvatarData, ALoadAsksForTheUnlockablesWithTheTokenAndKeepsTheRecord) {
    EXPECT_TRUE(manager->IsNewAvatarUser()) << "new until a load says otherwise";
    Load();
    EXPECT_EQ(loaded, 1);
    auto sent = backend.Requests("GET", "/users/avatar");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "display_unlocked=true");
    EXPECT_EQ(sent[0].Header("Authorization"), "Bearer T0KEN");
    ASSERT_TRUE(manager->PayloadAvatar());
    ASSERT_TRUE(manager->PayloadAvatar()->Top);
    EXPECT_EQ(manager->PayloadAvatar()->Top->Id.value_or(""), "top_tee");
    EXPECT_FALSE(manager->IsNewAvatarUser());
    // The picture is a second request that starts after the load has succeeded, so it needs a wait
    // of its own.
    ASSERT_TRUE(StepUntil([&] { return manager->ProfileImage() != nullptr; }));
    EXPECT_TRUE(Lines("Error getting Avatar Profile Image: ", 'W').empty());

    tools::Fault missing;
    missing.status = 404;
    backend.SetFault("GET", "/files/profiles/loopback_player.png", missing);
    Load();
    // A failed picture download calls no handler, so the warning in the log is the only thing to
    // wait for.
    ASSERT_TRUE(StepUntil([&] { return !Lines("Error getting Avatar Profile Image: ", 'W').empty(); }));
}

// Each body is a successful answer, so being new depends on the top item alone. The failed load at
// the end shows the order: callback first, then the record is emptied.
TEST_F(AvatarData, ThePlayerIsNewWithoutATopIdAndAFailedLoadEmptiesTheRecordAfterTheCallback) {
    struct Case {
        const char* body;
        bool isNew;
    };
    // A missing id counts the same as an empty one, and a missing top the same as a null one. The
    // first case is the only returning player.
    const Case cases[] = {
        {R"({"top": {"id": "top_tee", "value": 0}})", false},
        {R"({"top": null})", true},
        {R"({"top": {"id": "", "value": 0}})", true},
        {R"({"top": {"value": 0}})", true},
        {R"({})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        backend.Json("GET", "/users/avatar", 200, c.body);
        Load();
        EXPECT_EQ(manager->IsNewAvatarUser(), c.isNew);
    }
    EXPECT_EQ(failed, 0);
    backend.Json("GET", "/users/avatar", 200, R"({"top": {"id": "top_tee", "value": 0}})");
    Load();
    // Holding the pointer keeps the earlier record alive, so the check below compares identity and
    // not just equal contents.
    auto before = manager->PayloadAvatar();
    backend.Json("GET", "/users/avatar", 500, R"({"message": "down"})");
    Load();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(heldAtError, before) << "the error callback still sees the previous record";
    // Emptied means a fresh record without a top item, not a null pointer.
    ASSERT_TRUE(manager->PayloadAvatar());
    EXPECT_FALSE(manager->PayloadAvatar()->Top);
    EXPECT_EQ(Lines("DoGetUserAvatarError: Error getting user avatar.", 'E').size(), 1u);
}

// A first attempt that times out is told at once (whoever waits on the load need not wait for
// the retries), and the retry's answer still arrives as the load's outcome.
TEST_F(AvatarData, AFirstTimeOutIsToldBeforeTheRetryBringsTheAnswer) {
    // Half a second keeps the wait for the hanging first attempt short.
    backend::BackendServices::SetRequestTimeoutSetting(0.5f);
    tools::Fault hang = tools::Fault::Hang();
    // Only one request hangs; the retry gets the route's normal answer.
    hang.times = 1;
    backend.SetFault("GET", "/users/avatar", hang);
    std::vector<std::string> events;
    // These handlers take the place of the fixture's, so its counters stand still and Load() could
    // not be used here.
    manager->OnGetUserAvatarRetry = [&] { events.push_back("retry"); };
    manager->OnGetUserAvatarSuccess = [&] { events.push_back("success"); };
    manager->GetUserAvatar();
    ASSERT_TRUE(StepUntil([&] { return events.size() >= 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"retry", "success"}));
    backend::BackendServices::SetRequestTimeoutSetting(std::nullopt);
}

// A second load disposes the first: only the newer answer reaches the callbacks.
TEST_F(AvatarData, ANewLoadDisposesTheOneInFlight) {
    manager->GetUserAvatar();
    manager->GetUserAvatar();
    ASSERT_TRUE(StepUntil([&] { return loaded > 0; }));
    // Thirty more steps give an answer to the first request time to show up; it would raise the
    // count to 2.
    for (int i = 0; i < 30; ++i) e.Step();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 0);
}

// The profile picture downloaded after a load, and the tutorial sprite cut from it.
TEST_F(AvatarData, TheProfilePictureIsDownloadedAndCutForTheTutorials) {
    // With 600 by 400 pixels the crop leaves 600 - 200 = 400 columns and 400 - 18 = 382 rows.
    const auto png = engine::EncodePng(*Image(600, 400));
    tools::TestResponse picture;
    picture.contentType = "image/png";
    picture.body.assign(png.begin(), png.end());
    backend.Respond("GET", "/profiles/player.png", picture);
    // The record has to name the picture by its full URL, so the backend's own base URL is put
    // into the body.
    backend.Json("GET", "/users/avatar", 200,
                 R"({"top": {"id": "top_tee", "value": 0}, "profile_url": ")" + backend.BaseUrl() +
                     R"(/profiles/player.png"})");
    Load();
    ASSERT_TRUE(StepUntil([&] { return manager->ProfileImage() != nullptr; }));
    EXPECT_EQ(manager->ProfileImage()->Width(), 600);

    std::shared_ptr<engine::Sprite> sprite = manager->GetCustomAvatarSprite();
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->GetTexture());
    EXPECT_EQ(sprite->GetTexture()->Width(), 400);
    EXPECT_EQ(sprite->GetTexture()->Height(), 382);
    // Cut from x 100, y 0: the first column of the sprite is the image's column 100.
    EXPECT_EQ(sprite->GetTexture()->GetPixel32(0, 0).r, manager->ProfileImage()->GetPixel32(100, 0).r);
    // Row 381 is the sprite's last and matches the same row of the image, so the 18 lost rows are
    // 382 to 399.
    EXPECT_EQ(sprite->GetTexture()->GetPixel32(0, 381).g, manager->ProfileImage()->GetPixel32(100, 381).g);

    // Log-out forgets the picture only.
    auto held = manager->PayloadAvatar();
    manager->ClearAvatarData();
    EXPECT_EQ(manager->GetCustomAvatarSprite(), nullptr);
    EXPECT_EQ(manager->PayloadAvatar(), held);

    // A width of 200 less the 200 cropped columns leaves nothing to cut, although 282 rows would
    // remain.
    manager->SetProfileImage(Image(200, 300));
    EXPECT_EQ(manager->GetCustomAvatarSprite(), nullptr);
    // One line only: the call without a picture further up also returned none, but did not log
    // this error.
    EXPECT_EQ(Lines("Error loading profile image: Probably a WEBP that needs to be replaced with PNG.", 'E').size(),
              1u);
}

TEST_F(AvatarData, SavesSendTheRecordAndThePictureOrOnlyKeepThemWhenTheHostHandlesThem) {
    int saved = 0, imageSaved = 0;
    manager->OnSaveUserAvatarSuccess = [&] { ++saved; };
    manager->OnSaveUserAvatarProfileImageSuccess = [&] { ++imageSaved; };
    backend::PayloadAvatar avatar;
    avatar.Top = backend::PayloadAvatarItem{};
    avatar.Top->Id = "top_hoodie";

    // With true the host does the saving: the record is kept and the success callback has run by
    // the time the call returns, so no wait is needed.
    manager->SaveUserAvatar(avatar, true);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(manager->PayloadAvatar()->Top->Id.value_or(""), "top_hoodie");
    auto image = Image(4, 4);
    manager->SaveUserAvatarProfileImage(image, true);
    EXPECT_EQ(imageSaved, 1);
    // Paints the caller's image after the save; had the manager kept the same texture, its blue
    // would now read 255.
    image->SetPixel(0, 0, engine::Color(0, 0, 1, 1));
    image->Apply();
    EXPECT_NE(manager->ProfileImage()->GetPixel32(0, 0).b, 255) << "a pixel copy is kept";
    EXPECT_TRUE(backend.Requests().empty());

    manager->SaveUserAvatar(avatar, false);
    manager->SaveUserAvatarProfileImage(image, false);
    // Two each: one from the save the host handled and one from the save that was sent.
    ASSERT_TRUE(StepUntil([&] { return saved == 2 && imageSaved == 2; }));
    auto avatarSent = backend.Requests("PUT", "/users/avatar-options");
    ASSERT_EQ(avatarSent.size(), 1u);
    EXPECT_NE(avatarSent[0].body.find("top_hoodie"), std::string::npos);
    auto imageSent = backend.Requests("PUT", "/users/avatar-images");
    ASSERT_EQ(imageSent.size(), 1u);
    EXPECT_EQ(imageSent[0].queryParams["flip"], "false");
    EXPECT_EQ(imageSent[0].queryParams["coordinates"], "106,55,350,300");
    for (const auto& r : backend.Requests()) EXPECT_EQ(r.Header("Authorization"), "Bearer T0KEN");
}

TEST_F(AvatarData, TutorialFlagsReadTrueOnlyForOneUnderTheUsersKey) {
    appData->SetUserName("player");
    // The name was changed after Setup, so the keys are built again.
    manager->SetTutorialKeys();
    EXPECT_EQ(manager->AvatarTutorialKey(), "player_AvatarTutorial");
    EXPECT_EQ(manager->AvatarARTutorialKey(), "player_AvatarARTutorial");
    EXPECT_FALSE(manager->IsAvatarRecordTutorialComplete());
    manager->SetAvatarRecordTutorialComplete(true);
    EXPECT_TRUE(manager->IsAvatarRecordTutorialComplete());
    // Written straight to the preferences, because the manager itself stores only 1 or 0.
    e.GetPrefs().SetInt("player_AvatarShareTutorial", 2);
    EXPECT_FALSE(manager->IsAvatarShareTutorialComplete());
    manager->SetAvatarRecordTutorialComplete(false);
    EXPECT_EQ(e.GetPrefs().GetInt("player_AvatarRecordTutorial"), 0);
}

}  // namespace
