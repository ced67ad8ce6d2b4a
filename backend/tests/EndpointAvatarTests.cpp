/*
 * Covers the avatar requests in three situations. Online, each one is sent to a local backend and
 * its verb, path, query, headers and body are compared. Without a connection, load, save and the
 * uploads are answered locally while Send runs, from the offline store or from the request itself,
 * and the backend must see nothing. A sticker archive that cannot be read also ends before
 * sending. The fixture keeps the offline store on preferences in a temporary file, and a test that
 * depends on connectivity calls UseStore before it sends.
 */
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "backend/requests/RequestAvatarData.h"
#include "backend/requests/RequestAvatarLoad.h"
#include "backend/requests/RequestAvatarPartsPut.h"
#include "backend/requests/RequestAvatarReset.h"
#include "backend/requests/RequestAvatarSave.h"
#include "backend/requests/RequestAvatarSaveForm.h"
#include "backend/requests/RequestAvatarSaveProfileImage.h"
#include "backend/requests/RequestAvatarSaveStickersData.h"
#include "backend/requests/RequestAvatarSaveStickersZip.h"
#include "backend/tests/EndpointTestSupport.h"
#include "backend/web/OfflineWebService.h"
#include "backend/web/RequestImpl.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Prefs.h"

namespace backend::test {
namespace {

using Json = nlohmann::json;

class AvatarEndpointTest : public EndpointFixture {
protected:
    // An enabled offline store reporting the given connectivity.
    void UseStore(bool connected) {
        // The store works on the fixture's preferences, so what a test saves lands in the
        // temporary file. It is enabled before the connectivity is set.
        store = std::make_shared<OfflineManager>(&prefs);
        store->WhenEnabled();
        store->SetHasInternetConnection(connected);
    }
    // Hair and its Id are both optional, so each is created before it is filled. The id alone is
    // enough to recognise the avatar in a body or after a reload.
    std::shared_ptr<PayloadAvatar> Avatar(const std::string& hair) {
        auto avatar = std::make_shared<PayloadAvatar>();
        avatar->Hair.emplace();
        avatar->Hair->Id.emplace(hair);
        return avatar;
    }
    std::shared_ptr<engine::Texture2D> Image() { return engine::Texture2D::Create(2, 2); }

    // A fresh file per test: the store must start empty.
    std::string prefsPath = [] {
        std::string path = ::testing::TempDir() + "/avatar-endpoint-prefs.json";
        // Does nothing when there is no such file, so the first run works as well.
        std::filesystem::remove(path);
        return path;
    }();
    // Declared after the path on purpose of order: members are built from top to bottom, so the
    // old file is already gone when the preferences open it.
    engine::Prefs prefs{prefsPath};
    // Declared after prefs and so destroyed before it, because the store is given a pointer to the
    // preferences.
    std::shared_ptr<OfflineManager> store;
};

// Every avatar request online: verb, path, headers and body as the backend saw them, and the
// answer parsed.
TEST_F(AvatarEndpointTest, RequestsReachTheBackendAsCatalogued) {
    UseStore(true);
    std::string zipPath = ::testing::TempDir() + "/stickers.zip";
    // Seven bytes: P, K, two control bytes and "zip". Binary mode keeps them unchanged, and the
    // temporary stream closes at the end of the statement, so the file is complete before a
    // request reads it.
    std::ofstream(zipPath, std::ios::binary) << std::string("PK\x03\x04zip", 7);
    // make gets a flag to set once the typed answer arrives. body may be null, in which case the
    // body is not looked at.
    struct Case {
        std::string name, verb, path, query;
        bool version;         // "client-version" sent
        std::string content;  // expected Content-Type prefix ("" = none)
        std::function<std::shared_ptr<Request<>>(bool& answered)> make;
        std::function<void(const tools::RecordedRequest&)> body;
    };
    // Lets one loop run requests with different payload types. The handler is bound while the
    // concrete type is still known, ignores the payload and only sets the flag; after that the
    // request is handed on as its common base.
    auto typed = [](auto request, bool& answered) {
        request->onSuccess += [&answered](auto) { answered = true; };
        return std::static_pointer_cast<Request<>>(request);
    };
    std::vector<Case> cases = {
        {"load", "GET", "/users/avatar", "display_unlocked=true", true, "",
         [&](bool& a) {
             auto p = std::make_shared<RequestAvatarLoad::Parameters>();
             p->AuthToken = "T";
             // Turns into display_unlocked=true in the query.
             p->IsDisplayUnlockables = true;
             return typed(std::make_shared<RequestAvatarLoad>(p), a);
         },
         [](const tools::RecordedRequest& r) { EXPECT_TRUE(r.body.empty()); }},
        {"save", "PUT", "/users/avatar-options", "", true, "application/json",
         [&](bool& a) {
             auto p = std::make_shared<RequestAvatarSave::Parameters>();
             p->AuthToken = "T";
             p->Avatar = Avatar("h1");
             return typed(std::make_shared<RequestAvatarSave>(p), a);
         },
         [](const tools::RecordedRequest& r) { EXPECT_EQ(Json::parse(r.body)["hair"]["id"], "h1"); }},
        {"form", "PUT", "/users/avatar", "", true, "multipart/form-data",
         [&](bool& a) {
             auto p = std::make_shared<RequestAvatarSaveForm::Parameters>();
             p->AuthToken = "T";
             p->Avatar = Avatar("h2");
             p->ProfileImage = Image();
             return typed(std::make_shared<RequestAvatarSaveForm>(p), a);
         },
         [](const tools::RecordedRequest& r) {
             auto parts = r.MultipartParts();
             // The parts are indexed below, so their number has to be right first. ASSERT leaves
             // only this lambda, not the whole test.
             ASSERT_EQ(parts.size(), 2u);
             EXPECT_EQ(parts[0].name, "avatar");
             EXPECT_EQ(Json::parse(parts[0].content)["hair"]["id"], "h2");
             EXPECT_EQ(parts[1].name, "profileImage");
             EXPECT_EQ(parts[1].fileName, "profile.png");
             // A PNG file begins with one byte that is not a letter, followed by the letters PNG,
             // hence the three characters from position 1.
             EXPECT_EQ(parts[1].content.substr(1, 3), "PNG");
         }},
        {"profile image", "PUT", "/users/avatar-images", "", true, "image/png",
         [&](bool& a) {
             auto p = std::make_shared<RequestAvatarSaveProfileImage::Parameters>();
             p->AuthToken = "T";
             p->ProfileImage = Image();
             return typed(std::make_shared<RequestAvatarSaveProfileImage>(p), a);
         },
         [](const tools::RecordedRequest& r) { EXPECT_EQ(r.body.substr(1, 3), "PNG"); }},
        // A body-less request has nowhere to put its JSON content header.
        {"reset", "DELETE", "/users/avatar/delete", "", true, "",
         [&](bool& a) {
             auto p = std::make_shared<RequestAvatarReset::Parameters>();
             p->AuthToken = "T";
             return typed(std::make_shared<RequestAvatarReset>(p), a);
         },
         [](const tools::RecordedRequest& r) { EXPECT_TRUE(r.body.empty()); }},
        {"data", "GET", "/users/avatar-data", "", true, "",
         [&](bool& a) {
             auto p = std::make_shared<RequestAvatarData::Parameters>();
             p->AuthToken = "T";
             return typed(std::make_shared<RequestAvatarData>(p), a);
         },
         nullptr},
        {"parts", "PUT", "/avatars/parts", "", true, "",
         [&](bool& a) {
             auto p = std::make_shared<RequestAvatarPartsPut::Parameters>();
             p->AuthToken = "T";
             // The text is sent as it stands: the ü must arrive as the same bytes, and no
             // Content-Type goes with it.
             p->Payload = "[\"p1\",\"ü\"]";
             return typed(std::make_shared<RequestAvatarPartsPut>(p), a);
         },
         [](const tools::RecordedRequest& r) { EXPECT_EQ(r.body, "[\"p1\",\"ü\"]"); }},
        {"stickers", "POST", "/avatar-stickers/options", "", false, "application/json",
         [&](bool& a) {
             auto p = std::make_shared<RequestAvatarSaveStickersData::Parameters>();
             p->AuthToken = "T";
             // The data object is left as created; the body must be a JSON object even so.
             p->AvatarStickersData = std::make_shared<PayloadAvatarStickersData>();
             return typed(std::make_shared<RequestAvatarSaveStickersData>(p), a);
         },
         [](const tools::RecordedRequest& r) { EXPECT_TRUE(Json::parse(r.body).is_object()); }},
        {"stickers zip", "POST", "/avatar-stickers/files/pack7", "", false, "application/zip",
         [&](bool& a) {
             auto p = std::make_shared<RequestAvatarSaveStickersZip::Parameters>();
             p->AuthToken = "T";
             p->FullFilePath = zipPath;
             // The pack id becomes the last part of the path, while the body is made of the file's
             // bytes alone.
             p->StickerPackId = "pack7";
             return typed(std::make_shared<RequestAvatarSaveStickersZip>(p), a);
         },
         [](const tools::RecordedRequest& r) { EXPECT_EQ(r.body, std::string("PK\x03\x04zip", 7)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Clear();
        // Clear drops the recorded requests, this drops the answers, so a route from an earlier
        // case cannot match.
        backend.ClearRoutes();
        // The anchors matter because the paths share beginnings: without them /users/avatar would
        // also match /users/avatar-options.
        backend.Json(c.verb, "^" + c.path + "$", 200, R"({"hair":{"id":"answer"}})");
        bool answered = false, failed = false;
        std::shared_ptr<Request<>> request = c.make(answered);
        request->onError += [&](IWebService*) { failed = true; };
        request->Send();
        // Ends on either outcome, so a failed request shows up at once in the next check and does
        // not use up the whole wait.
        ASSERT_TRUE(StepUntil([&] { return answered || failed; }));
        EXPECT_TRUE(answered);
        ASSERT_EQ(backend.RequestCount(), 1u);
        auto r = backend.Requests()[0];
        EXPECT_EQ(r.method, c.verb);
        EXPECT_EQ(r.path, c.path);
        EXPECT_EQ(r.query, c.query);
        EXPECT_EQ(r.Header("Authorization"), "Bearer T");
        EXPECT_EQ(r.HasHeader("client-version"), c.version);
        // An empty expectation means that the header must be absent, not that it is present with
        // an empty value.
        if (c.content.empty())
            EXPECT_FALSE(r.HasHeader("Content-Type")) << r.Header("Content-Type");
        else
            EXPECT_EQ(r.Header("Content-Type").rfind(c.content, 0), 0u) << r.Header("Content-Type");
        if (c.body) c.body(r);
    }
    // Looked up after the loop, over the lines of all cases: at least one has to name the archive
    // upload with its full URL, and at least one has to show a request starting with a brace.
    EXPECT_FALSE(Lines("RequestAvatarSaveStickersZip: " + backend.Url("/avatar-stickers/files/pack7")).empty());
    EXPECT_FALSE(Lines("Request: {").empty());
}

TEST_F(AvatarEndpointTest, ProfileImageCropRoundsHalfToEven) {
    struct Case {
        bool crop;
        engine::Rect rect;
        std::string query;
    };
    // Exact halves go to the even neighbour: 10.5 becomes 10, 300.5 becomes 300, 11.5 becomes 12,
    // and 1.5 and 2.5 both become 2. Other values go to the nearest whole number, so 20.4 gives 20
    // and 299.6 gives 300. Without cropping no query is added, even though a rectangle is set.
    for (const Case& c : {Case{true, engine::Rect(10.5f, 20.4f, 300.5f, 299.6f), "flip=false&coordinates=10,20,300,300"},
                          Case{true, engine::Rect(11.5f, 0, 1.5f, 2.5f), "flip=false&coordinates=12,0,2,2"},
                          Case{false, engine::Rect(1, 2, 3, 4), ""}}) {
        auto p = std::make_shared<RequestAvatarSaveProfileImage::Parameters>();
        p->UseCropCoords = c.crop;
        p->CropCoords = c.rect;
        // Built but not sent, since only the URL matters here.
        RequestAvatarSaveProfileImage request(p);
        std::string expected = backend.Url("/users/avatar-images") + (c.query.empty() ? "" : "?" + c.query);
        EXPECT_EQ(request.UrlBuild(), expected);
    }
}

TEST_F(AvatarEndpointTest, WithoutConnectionAnswersLocallyAtOnce) {
    UseStore(false);
    auto loadParameters = std::make_shared<RequestAvatarLoad::Parameters>();
    {
        auto load = std::make_shared<RequestAvatarLoad>(loadParameters);
        // "none" left over would mean that the handler did not run, and "null" that it ran without
        // a web service to ask for the error.
        std::string error = "none";
        load->onError += [&](IWebService* w) { error = w ? w->Error() : "null"; };
        // Without a connection the handlers run inside Send, so the outcome can be checked on the
        // next line without stepping the engine.
        load->Send();
        EXPECT_EQ(error, OfflineWebService::NothingStored);  // nothing stored yet
    }
    auto avatar = Avatar("kept");
    // With an avatar in the store, the same load that has just failed now succeeds.
    store->SaveUserAvatar(avatar.get());
    std::shared_ptr<PayloadAvatar> loaded;
    auto load = std::make_shared<RequestAvatarLoad>(loadParameters);
    load->onSuccess += [&](std::shared_ptr<PayloadAvatar> a) { loaded = a; };
    load->Send();
    ASSERT_TRUE(loaded);
    // Both levels are optional and are checked before the id is read through them.
    ASSERT_TRUE(loaded->Hair && loaded->Hair->Id);
    EXPECT_EQ(*loaded->Hair->Id, "kept");

    auto saveParameters = std::make_shared<RequestAvatarSave::Parameters>();
    saveParameters->Avatar = Avatar("new");
    std::shared_ptr<PayloadAvatar> saved;
    auto save = std::make_shared<RequestAvatarSave>(saveParameters);
    save->onSuccess += [&](std::shared_ptr<PayloadAvatar> a) { saved = a; };
    save->Send();
    // Compares pointers: offline, a save answers with the very avatar object it was given.
    EXPECT_EQ(saved, saveParameters->Avatar);

    int emptyAnswers = 0;
    // These three are built without parameters. Offline they still succeed, but with a null
    // payload.
    auto image = std::make_shared<RequestAvatarSaveProfileImage>(nullptr);
    // The comparison adds 1 for a null payload and 0 otherwise, so a missing answer or one with
    // content would leave the total below 3.
    image->onSuccess += [&](std::shared_ptr<PayloadAvatar> a) { emptyAnswers += a == nullptr; };
    image->Send();
    auto stickers = std::make_shared<RequestAvatarSaveStickersData>(nullptr);
    stickers->onSuccess += [&](std::shared_ptr<PayloadAvatarStickersData> a) { emptyAnswers += a == nullptr; };
    stickers->Send();
    auto zip = std::make_shared<RequestAvatarSaveStickersZip>(nullptr);
    zip->onSuccess += [&](std::shared_ptr<PayloadAvatarStickersZip> a) { emptyAnswers += a == nullptr; };
    zip->Send();
    EXPECT_EQ(emptyAnswers, 3);
    // Gives a request that was started after all the time to reach the backend before the count is
    // taken.
    e.Step(3);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(AvatarEndpointTest, StickerArchiveThatCannotBeReadFailsWithoutSending) {
    auto p = std::make_shared<RequestAvatarSaveStickersZip::Parameters>();
    p->FullFilePath = ::testing::TempDir() + "/no-such-archive.zip";
    auto request = std::make_shared<RequestAvatarSaveStickersZip>(p);
    std::string error;
    // Starts from an empty text, so the search for the file name fails if this handler does not
    // run.
    request->onError += [&](IWebService* w) { error = w->Error(); };
    // Reading the archive fails while Send runs, so the error is already there when it returns and
    // nothing has gone out.
    request->Send();
    EXPECT_NE(error.find("no-such-archive.zip"), std::string::npos);
    e.Step(3);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

}  // namespace
}  // namespace backend::test
