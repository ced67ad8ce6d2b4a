// The standing loopback backend answers every endpoint of the client with its record.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/content/GamesCollection.h"
#include "backend/offline/RequestBatchTransactions.h"
#include "backend/payloads/PayloadRead.h"
#include "backend/requests/RequestAccomplishments.h"
#include "backend/requests/RequestAchievements.h"
#include "backend/requests/RequestAppData.h"
#include "backend/requests/RequestAvatarData.h"
#include "backend/requests/RequestAvatarLoad.h"
#include "backend/requests/RequestAvatarPartsPut.h"
#include "backend/requests/RequestAvatarReset.h"
#include "backend/requests/RequestAvatarSave.h"
#include "backend/requests/RequestAvatarSaveForm.h"
#include "backend/requests/RequestAvatarSaveProfileImage.h"
#include "backend/requests/RequestAvatarSaveStickersData.h"
#include "backend/requests/RequestAvatarSaveStickersZip.h"
#include "backend/requests/RequestBodies.h"
#include "backend/requests/RequestCacheFlush.h"
#include "backend/requests/RequestCachedFile.h"
#include "backend/requests/RequestCachedImage.h"
#include "backend/requests/RequestChallenge.h"
#include "backend/requests/RequestCodeRedemption.h"
#include "backend/requests/RequestExperienceOverride.h"
#include "backend/requests/RequestImpulsePurchaseData.h"
#include "backend/requests/RequestImpulsePurchaseSpendables.h"
#include "backend/requests/RequestImpulsePurchaseSpendablesData.h"
#include "backend/requests/RequestLeaderboardDetail.h"
#include "backend/requests/RequestLeaderboardOverview.h"
#include "backend/requests/RequestLocalizationDictionary.h"
#include "backend/requests/RequestLogin.h"
#include "backend/requests/RequestMarket.h"
#include "backend/requests/RequestSetCoinCount.h"
#include "backend/requests/RequestUser.h"
#include "backend/requests/RequestUserData.h"
#include "backend/requests/RequestUserGameData.h"
#include "backend/requests/RequestVirtualGoodsReset.h"
#include "backend/tests/WebTestSupport.h"
#include "backend/transactions/RequestThresholdLevelUpdate.h"
#include "backend/transactions/RequestTransactionCollectible.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/web/RequestImpl.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/image/ImageCodec.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtil.h"
#include "tools/BackendRoutes.h"

namespace backend::test {
namespace {

using engine::json::Json;

// Besides going into request parameters, this id is part of fixture file names such as
// player-state-<id>.json and impulse-offer-<id>.json, so changing it means renaming those files as
// well.
constexpr const char* kTumbra = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
// A game without chapters: its collectible transaction is answered by the fixture file.
constexpr const char* kSelector = "a363a154-f468-4ae5-bf6d-0a33389fe307";

// Reads in binary mode so that the bytes of images and videos come through unchanged and can be
// compared exactly. A file that cannot be opened gives an empty string, not an error.
std::string FixtureText(const std::string& file) {
    std::ifstream in(std::filesystem::path(tools::DefaultBackendDataFolder()) / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adds to `out` the keys of `fixture` that `record` lacks, as paths: keys the record does not read.
void MissingKeys(const Json& fixture, const Json& record, const std::string& path, std::vector<std::string>& out) {
    // The comparison runs one way and looks at keys only: extra keys in the record and differing
    // values add nothing. With fixture {"a":{"b":1,"c":2}}, record {"a":{"b":1}} and path
    // "f.json", the result is the single entry "f.json/a/c".
    if (fixture.is_object()) {
        for (auto it = fixture.begin(); it != fixture.end(); ++it) {
            std::string at = path + "/" + it.key();
            // A record value that is not an object counts as lacking each key of the fixture
            // object. A lacking key is reported once, without descending into its value, and the
            // check also keeps the const operator[] below from being used on an absent key, which
            // nlohmann::json does not allow.
            if (!record.is_object() || !record.contains(it.key()))
                out.push_back(at);
            else
                MissingKeys(it.value(), record[it.key()], at, out);
        }
    } else if (fixture.is_array() && record.is_array()) {
        // Elements are paired by index up to the shorter length, so a difference in length adds no
        // entry. The index becomes part of the path, as in "f.json/a/0/x".
        for (size_t i = 0; i < fixture.size() && i < record.size(); ++i)
            MissingKeys(fixture[i], record[i], path + "/" + std::to_string(i), out);
    }
}

// One endpoint: the record its answer must parse into, and the send.
struct EndpointCase {
    // Shown as the trace of a failing case. For cases made by FromFixture it is also the fixture's
    // file name.
    std::string name;
    // A function rather than a ready value, so the fixture is read and its own checks run inside
    // the case's trace, while the test loop is at that case.
    std::function<Json()> expected;
    std::function<std::optional<Json>()> answer;  // none when the request failed
};

// FromFixture, Echo and Untyped each build an EndpointCase whose two functions produce JSON: one
// from the fixture or the sent object, the other by sending a real request and stepping until it
// ends. Typed answers and expectations are both written back from the same record type, so they
// can be compared as plain JSON values. The stored functions may capture this, so a case must not
// outlive the test object.
class LoopbackRoutesTest : public WebTest {
protected:
    // Adding the routes in the constructor means they are in place before a test body sends its
    // first request.
    LoopbackRoutesTest() { tools::AddBackendRoutes(backend); }

    // The fixture file read as T, written back; fails the test for keys T does not read and for a
    // fixture that leaves T at its defaults.
    template <class T>
    Json FixtureRecord(const std::string& file) {
        // The text passes through WithBaseUrl with this backend's own address first, so the
        // expected record belongs to the running backend and not to the raw file.
        std::string text = tools::WithBaseUrl(FixtureText(file), backend.BaseUrl());
        T record{};
        // EXPECT is used throughout because GoogleTest's ASSERT macros return without a value and
        // so cannot stand in a function that returns Json.
        EXPECT_TRUE(ReadPayload(text, record)) << file;
        Json written = engine::json::ToJson(record);
        std::vector<std::string> missing;
        // Parsing with exceptions off turns malformed text into a discarded value, which is
        // neither object nor array, so MissingKeys adds nothing for it. Bad text has to show up in
        // the ReadPayload check above.
        MissingKeys(Json::parse(text, nullptr, false), written, file, missing);
        EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
        // Without this check a fixture such as {} could pass while proving nothing, since an
        // answer that lost all its data would equal the expected defaults.
        EXPECT_NE(written, engine::json::ToJson(T{})) << file;
        return written;
    }

    // Sends the request and waits for its typed answer, fresh or cached.
    template <class T, class R>
    std::optional<Json> Await(std::shared_ptr<R> request) {
        // The handlers hold this state by shared pointer, so it stays valid if the request still
        // keeps them after Await has returned.
        struct State {
            std::shared_ptr<T> answer;
            bool failed = false;
        };
        auto state = std::make_shared<State>();
        request->onSuccess += [state](std::shared_ptr<T> a) { state->answer = a; };
        // Only some request types have onCacheLoaded. The requires test drops this branch at
        // compile time for the others, so one Await serves both kinds.
        if constexpr (requires { std::declval<R&>().onCacheLoaded; })
            request->onCacheLoaded += [state](std::shared_ptr<T> a) { state->answer = a; };
        request->onError += [state](IWebService*) { state->failed = true; };
        // The handlers are attached before Send, so an event raised during the call itself is not
        // missed.
        request->Send();
        // Waiting ends on the first answer or error. The result of StepUntil is not needed: if
        // neither has arrived, the answer is still null and the next line reports none, just as
        // for a failed request.
        StepUntil([&] { return state->answer || state->failed; });
        if (!state->answer) return std::nullopt;
        return engine::json::ToJson(*state->answer);
    }

    template <class T, class Make>
    EndpointCase FromFixture(std::string file, Make make) {
        // Nothing is sent here. The callable make is stored and builds a fresh request only when
        // the case's answer function runs, which lets the test loop count requests around it.
        return {file, [this, file] { return FixtureRecord<T>(file); }, [this, make] { return Await<T>(make()); }};
    }

    // An endpoint that answers with the record it was sent.
    template <class T, class Make>
    EndpointCase Echo(std::string name, std::shared_ptr<T> sent, Make make) {
        // The object in sent is the same one that make puts into the request, so the comparison
        // covers the whole round trip: written out, sent, returned and parsed. It is turned into
        // JSON only when expected is called.
        return {name, [sent] { return engine::json::ToJson(*sent); }, [this, make] { return Await<T>(make()); }};
    }

    // An endpoint without an answer record: success is all there is to see.
    template <class Make>
    EndpointCase Untyped(std::string name, Make make) {
        // Both functions give an empty object on success, so the common comparison in the test
        // loop holds. A failure gives nullopt and is reported there as no answer.
        return {name, [] { return Json::object(); }, [this, make]() -> std::optional<Json> {
                    // The optional has three states: empty while waiting, true after success and
                    // false after an error. It is shared with the handlers so that they own what
                    // they write to.
                    auto done = std::make_shared<std::optional<bool>>();
                    auto request = make();
                    request->onSuccess += [done] { *done = true; };
                    request->onError += [done](IWebService*) { *done = false; };
                    request->Send();
                    StepUntil([&] { return done->has_value(); });
                    // An empty optional, meaning the wait ended with no event, is treated like an
                    // error.
                    return done->value_or(false) ? std::optional<Json>(Json::object()) : std::nullopt;
                }};
    }

    // P has to be named by the caller, because it cannot be deduced from a lambda passed as
    // std::function. The fill function runs before Params returns, so lambdas that capture by
    // reference are fine here.
    template <class P>
    static std::shared_ptr<P> Params(std::function<void(P&)> fill) {
        auto p = std::make_shared<P>();
        fill(*p);
        return p;
    }
};

TEST_F(LoopbackRoutesTest, EveryEndpointAnswersItsRecord) {
    // The manager, token and selected game are set before the loop builds the first request, so
    // each request is created with them in place.
    auto* appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
    controller.appDataManager = appData;
    appData->SetAuthToken("T");
    appData->SetGameIdSelected(kTumbra);

    // Echo cases have no check against defaults like the one in FixtureRecord, so the sent objects
    // are given distinct values. An answer that dropped them would then differ. This avatar serves
    // both the form case and the options case.
    auto avatar = std::make_shared<PayloadAvatar>();
    // Top needs a value before its Id can be set through the arrow operator.
    avatar->Top = PayloadAvatarItem();
    avatar->Top->Id = "top_sent";
    avatar->UnlockedParts = std::vector<std::string>{"top_sent"};
    auto stickers = std::make_shared<PayloadAvatarStickersData>();
    stickers->StickerPacks = std::vector<StickerPack>{StickerPack{"pack-sent", "tray.png", std::nullopt}};
    // This record is the expectation of the batch case. The request gets a copy of the
    // ThresholdLevelUpdates list only, so the other parts of the record must stay at their
    // defaults for the echo to match.
    auto batch = std::make_shared<PayloadBatchTransactions>();
    ThresholdLevelUpdate reached;
    reached.game_id = kTumbra;
    reached.threshold_id = "th-1";
    batch->ThresholdLevelUpdates = {reached};
    std::string zipPath = ::testing::TempDir() + "/loopback-stickers.zip";
    // The content is plain text, not a real archive. The sticker zip case below needs the file to
    // exist, hence ASSERT, which stops the test here if writing fails.
    ASSERT_TRUE(engine::File::WriteAllText(zipPath, "zip-bytes"));

    std::vector<EndpointCase> cases = {
        FromFixture<PayloadAppData>("app-data.json", [] {
            return std::make_shared<RequestAppData>(
                Params<RequestAppData::Parameters>([](auto& p) { p.platform = "android"; }));
        }),
        FromFixture<PayloadLogin>("login.json", [] {
            return std::make_shared<RequestLogin>(Params<RequestLogin::Parameters>([](auto& p) {
                p.username = "loopback_player";
                p.password = "secret";
            }));
        }),
        FromFixture<PayloadUser>("user-info.json", [] {
            // Moved in whole: assigning the literal makes GCC 12 warn falsely (-Wrestrict).
            return std::make_shared<RequestUser>(
                Params<RequestUser::Parameters>([](auto& p) { p.authToken = std::string("T"); }));
        }),
        FromFixture<std::vector<PayloadUser>>("users.json", [] {
            return std::make_shared<RequestUserData>(
                Params<RequestUserData::Parameters>([](auto& p) { p.username = "loopback friend"; }));
        }),
        FromFixture<PayloadCodeRedemption>("coupon-redemption.json", [] {
            return std::make_shared<RequestCodeRedemption>(
                Params<RequestCodeRedemption::Parameters>([](auto& p) { p.CouponCode = "PARTY"; }));
        }),
        Untyped("coin count", [] {
            return std::make_shared<RequestSetCoinCount>(
                Params<RequestSetCoinCount::Parameters>([](auto& p) { p.coins = 5; }));
        }),
        Untyped("flush", [] { return std::make_shared<RequestCacheFlush>(nullptr); }),
        // The fixture's own texts, each table completed from the app's built-in one.
        EndpointCase{"translations.json",
                     [this] {
                         // Texts of the fixture win and the built-in table only fills gaps. With
                         // {"a":"X"} in the fixture and {"a":"A","b":"B"} built in, the expected
                         // table is {"a":"X","b":"B"}.
                         Json expected = FixtureRecord<PayloadLocalizationDictionary>("translations.json");
                         // The environment variable GAMELAYER_SOURCE_DIR must be set for this
                         // case, as the built-in table is read from the source tree.
                         std::ifstream in(std::string(std::getenv("GAMELAYER_SOURCE_DIR")) +
                                          "/content/localization/en.json");
                         // A file that is absent or malformed gives a discarded value instead of
                         // an exception. The EXPECT below then fails and the if skips the merge.
                         Json builtIn = Json::parse(in, nullptr, false);
                         // This is a reference into expected, so the keys added below end up in
                         // the returned value. If a level of the path is absent, operator[]
                         // creates it as null and the is_object check fails.
                         Json& strings = expected["translations"]["en"]["key_to_string"];
                         EXPECT_TRUE(builtIn.is_object() && strings.is_object());
                         if (builtIn.is_object() && strings.is_object())
                             for (auto& [key, value] : builtIn["key_to_string"].items())
                                 if (!strings.contains(key)) strings[key] = value;
                         return expected;
                     },
                     [this] {
                         return Await<PayloadLocalizationDictionary>(std::make_shared<RequestLocalizationDictionary>(
                             std::make_shared<RequestLocalizationDictionary::Parameters>("en", "")));
                     }},
        FromFixture<PayloadAvatar>("avatar.json", [] {
            return std::make_shared<RequestAvatarLoad>(
                Params<RequestAvatarLoad::Parameters>([](auto& p) { p.IsDisplayUnlockables = true; }));
        }),
        Echo("avatar form", avatar, [avatar] {
            return std::make_shared<RequestAvatarSaveForm>(Params<RequestAvatarSaveForm::Parameters>([&](auto& p) {
                p.Avatar = avatar;
                // The image is sent along but plays no part in the expectation, which is the
                // avatar record alone.
                p.ProfileImage = engine::Texture2D::Create(2, 2);
            }));
        }),
        Echo("avatar options", avatar, [avatar] {
            return std::make_shared<RequestAvatarSave>(
                Params<RequestAvatarSave::Parameters>([&](auto& p) { p.Avatar = avatar; }));
        }),
        FromFixture<PayloadAvatar>("avatar.json", [] {
            return std::make_shared<RequestAvatarSaveProfileImage>(
                Params<RequestAvatarSaveProfileImage::Parameters>([](auto& p) {
                    p.ProfileImage = engine::Texture2D::Create(2, 2);
                    p.UseCropCoords = true;
                    // The crop rectangle starts at the origin and covers the whole 2 by 2 image,
                    // so it stays within bounds.
                    p.CropCoords = engine::Rect(0, 0, 2, 2);
                }));
        }),
        FromFixture<PayloadAvatar>("avatar-reset.json", [] { return std::make_shared<RequestAvatarReset>(nullptr); }),
        FromFixture<PayloadAvatarData>("avatar-data.json", [] { return std::make_shared<RequestAvatarData>(nullptr); }),
        FromFixture<PayloadAvatarPartsPut>("avatar-parts.json", [] {
            return std::make_shared<RequestAvatarPartsPut>(
                Params<RequestAvatarPartsPut::Parameters>([](auto& p) { p.Payload = R"(["top_tee"])"; }));
        }),
        Echo("sticker packs", stickers, [stickers] {
            return std::make_shared<RequestAvatarSaveStickersData>(
                Params<RequestAvatarSaveStickersData::Parameters>([&](auto& p) { p.AvatarStickersData = stickers; }));
        }),
        FromFixture<PayloadAvatarStickersZip>("sticker-zip.json", [zipPath] {
            return std::make_shared<RequestAvatarSaveStickersZip>(
                Params<RequestAvatarSaveStickersZip::Parameters>([&](auto& p) {
                    // The outer lambda holds its own copy of the path, which must name the file
                    // written before the list of cases.
                    p.FullFilePath = zipPath;
                    p.StickerPackId = "pack-1";
                }));
        }),
        // A game with an answer of its own, and one without.
        FromFixture<PayloadUserGameData>(std::string("player-state-") + kTumbra + ".json", [] {
            return std::make_shared<RequestUserGameData>(
                Params<RequestUserGameData::Parameters>([](auto& p) { p.gameId = kTumbra; }));
        }),
        FromFixture<PayloadUserGameData>("player-state.json", [] {
            return std::make_shared<RequestUserGameData>(
                Params<RequestUserGameData::Parameters>([](auto& p) { p.gameId = "unknown-game"; }));
        }),
        FromFixture<PayloadAchievements>("decorations.json", [] {
            return std::make_shared<RequestAchievements>(
                Params<RequestAchievements::Parameters>([](auto& p) { p.gameId = kTumbra; }));
        }),
        FromFixture<PayloadExperienceInfo>("experience.json", [] {
            return std::make_shared<RequestExperienceOverride>(
                Params<RequestExperienceOverride::Parameters>([](auto& p) { p.experienceOverride.Level = 2; }));
        }),
        // The chapter game's own impulse answers.
        {std::string("impulse-purchases-") + kTumbra + ".json",
         [this] {
             // The fixture is a bare array while the answer type wraps it in an object, so [p1,
             // p2] becomes {"purchases": [p1, p2]}. The doubled braces matter: with a single pair,
             // nlohmann::json would build a two-element array instead.
             return Json{{"purchases", FixtureRecord<std::vector<PayloadImpulsePurchase>>(
                                           std::string("impulse-purchases-") + kTumbra + ".json")}};
         },
         [this] {
             return Await<PayloadImpulsePurchaseSpendables>(std::make_shared<RequestImpulsePurchaseSpendables>(
                 Params<RequestImpulsePurchaseSpendables::Parameters>([](auto& p) { p.gameId = kTumbra; })));
         }},
        FromFixture<PayloadImpulsePurchaseData>(std::string("impulse-offer-") + kTumbra + ".json", [] {
            return std::make_shared<RequestImpulsePurchaseData>(
                Params<RequestImpulsePurchaseData::Parameters>([](auto& p) {
                    p.gameId = kTumbra;
                    p.collectibleId = "73ea5d02-acb4-451e-b86b-a8cf83e3a3e3";
                }));
        }),
        FromFixture<PayloadImpulsePurchaseItem>(std::string("impulse-price-") + kTumbra + ".json", [] {
            return std::make_shared<RequestImpulsePurchaseSpendablesData>(
                Params<RequestImpulsePurchaseSpendablesData::Parameters>([](auto& p) {
                    p.gameId = kTumbra;
                    p.spendables = {{"09249828-5a24-42d7-88ba-6b93c8ee59c5", 1}};
                }));
        }),
        Untyped("virtual goods reset", [] {
            return std::make_shared<RequestVirtualGoodsReset>(
                Params<RequestVirtualGoodsReset::Parameters>([](auto& p) { p.gameId = kTumbra; }));
        }),
        Untyped("accomplishments", [] {
            return std::make_shared<RequestAccomplishments>(Params<RequestAccomplishments::Parameters>(
                [](auto& p) { p.rawData = Utf8Bytes(R"({"accomplishment_id":"a1"})"); }));
        }),
        FromFixture<PayloadMarket>("marketplace.json", [] {
            return std::make_shared<RequestMarket>(
                Params<RequestMarket::Parameters>([](auto& p) { p.gameId = kTumbra; }));
        }),
        FromFixture<PayloadChallenge>("challenge.json", [] {
            return std::make_shared<RequestChallenge>(
                Params<RequestChallenge::Parameters>([](auto& p) { p.challengeId = "weekly-shades"; }));
        }),
        FromFixture<PayloadLeaderboard>("leaderboard.json", [] {
            return std::make_shared<RequestLeaderboardOverview>(
                Params<RequestLeaderboardOverview::Parameters>([](auto& p) { p.GameId = kTumbra; }));
        }),
        FromFixture<PayloadLeaderboard>("leaderboard-board.json", [] {
            return std::make_shared<RequestLeaderboardDetail>(
                Params<RequestLeaderboardDetail::Parameters>([](auto& p) {
                    p.IsPublic = true;
                    p.GameId = kTumbra;
                    p.Board = "weekly";
                }));
        }),
        FromFixture<PayloadTransactionCollectible>("collectible-transaction.json", [] {
            return std::make_shared<RequestTransactionCollectible>(
                Params<RequestTransactionCollectible::Parameters>(
                    [](auto& p) { p.collectibleTransaction.game_id = kSelector; }));
        }),
        {"spendable-transaction.json",
         [this] {
             Json expected = FixtureRecord<PayloadTransactionSpendable>("spendable-transaction.json");
             // Replaced only after FixtureRecord has run, so the checks there still see the file's
             // own value.
             expected["responseCode"] = "OK";  // the transport's status text replaces it
             return expected;
         },
         [this] {
             return Await<PayloadTransactionSpendable>(std::make_shared<RequestTransactionSpendable>(
                 Params<RequestTransactionSpendable::Parameters>(
                     [](auto& p) { p.spendableTransaction.game_id = kTumbra; })));
         }},
        FromFixture<PayloadThresholdLevelUpdate>("threshold-level-update.json", [] {
            return std::make_shared<RequestThresholdLevelUpdate>(
                Params<RequestThresholdLevelUpdate::Parameters>([](auto& p) { p.thresholdLevelUpdate = {kTumbra, "th-1", {}}; }));
        }),
        Echo("batch transactions", batch, [batch] {
            return std::make_shared<RequestBatchTransactions>(Params<RequestBatchTransactions::Parameters>(
                [&](auto& p) { p.ThresholdLevelUpdates = batch->ThresholdLevelUpdates; }));
        }),
    };

    for (const EndpointCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The count must rise by exactly one, for example from 7 to 8. An answer taken from a
        // cache would leave it unchanged, and a repeated send would raise it further.
        size_t before = backend.RequestCount();
        std::optional<Json> answer = c.answer();
        EXPECT_EQ(backend.RequestCount(), before + 1);  // answered by the backend, not locally
        // Recording a failure and continuing lets the remaining cases run, and keeps the empty
        // optional from being dereferenced below.
        if (!answer) {
            ADD_FAILURE() << "no answer";
            continue;
        }
        // JSON objects compare by content, so the order of keys in the fixture file does not
        // matter.
        EXPECT_EQ(*answer, c.expected());
    }
    // Checked once after the loop, so an error logged during a case that otherwise matched still
    // fails the test.
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty()) << ::testing::PrintToString(engine::test::LoggedErrors(e));
}

// Compares the served app data with the collection built into the client, matching games by id. It
// sends the request itself instead of using Await because it needs the typed record, not its JSON.
TEST_F(LoopbackRoutesTest, AppDataListsTheBuiltInGames) {
    auto p = std::make_shared<RequestAppData::Parameters>();
    p->platform = "ios";
    std::shared_ptr<PayloadAppData> appData;
    auto request = std::make_shared<RequestAppData>(p);
    request->onSuccess += [&](std::shared_ptr<PayloadAppData> a) { appData = a; };
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return appData != nullptr; }));
    auto builtIn = GamesCollection::LoadBuiltIn();
    ASSERT_TRUE(builtIn);
    // The loop below only looks up built-in games in the answer. Requiring four on both sides
    // means that, with distinct ids, the answer has no extra game either.
    ASSERT_EQ(appData->games.size(), 4u);
    ASSERT_EQ(builtIn->GameData.Size(), 4u);
    for (const auto& [type, data] : builtIn->GameData) {
        SCOPED_TRACE(data.StateKey);
        // Points into appData->games, which is not changed while the pointer is in use. It stays
        // null when no entry has the id, and entries without gameData are skipped before their id
        // is read.
        const PayloadGameData* game = nullptr;
        for (const auto& g : appData->games)
            if (g.gameData && g.gameData->id == data.UUID) game = &*g.gameData;
        ASSERT_NE(game, nullptr);
        // Together with the next check this ties three names to one value: the served launch
        // command, the built-in StateKey and the name of the game type. Renaming one alone fails
        // here.
        EXPECT_EQ(game->launchCommand, data.StateKey);
        EXPECT_EQ(game->launchCommand, GamesCollection::GameTypeName(type));
        EXPECT_GE(game->spendables.size(), 2u);
        EXPECT_GE(game->collectibles.size(), 2u);
        for (const auto& s : game->spendables) EXPECT_FALSE(s.id.empty() || s.displayName.empty());
        for (const auto& c : game->collectibles) EXPECT_FALSE(c.id.empty() || c.displayName.empty());
    }
}

// Downloads each file through its request type and compares the bytes stored on disk with the
// fixture, then checks that the served picture decodes and that the first request went to the
// expected path.
TEST_F(LoopbackRoutesTest, MediaAndRequiredFilesAreServed) {
    struct Case {
        // Exactly one of the two is set.
        std::shared_ptr<RequestCachedFile> file;
        std::shared_ptr<RequestCachedImage> image;
        std::string fixture;
    };
    // The intro video has to stay first, because the last check of this test reads the oldest
    // recorded request.
    const Case cases[] = {
        {std::make_shared<RequestCollectibleIntroVideo>(kTumbra, "73ea5d02-acb4-451e-b86b-a8cf83e3a3e3"), nullptr, "collectible-video.mp4"},
        {std::make_shared<RequestCollectibleOutroVideo>(kTumbra, "b660c8f3-af9c-4633-abe8-834682972fc9"), nullptr, "collectible-video.mp4"},
        {std::make_shared<RequestRequiredFile>("files/required.txt"), nullptr, "files/required.txt"},
        {nullptr, std::make_shared<RequestCollectibleMainImage>("73ea5d02-acb4-451e-b86b-a8cf83e3a3e3"), "collectible.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::string path;
        bool failed = false;
        // An empty path means no success yet, so the wait below needs a non-empty localPath or an
        // error to end. The same handlers fit both request types, as each delivers CachedFileData.
        auto onFile = [&](std::shared_ptr<CachedFileData> d) { path = d->localPath; };
        auto onError = [&](IWebService*) { failed = true; };
        // The pointer that is set picks the request type; the other one is null and must not be
        // touched.
        if (c.file) {
            c.file->onSuccess += onFile;
            c.file->onError += onError;
            c.file->Send();
        } else {
            c.image->onSuccess += onFile;
            c.image->onError += onError;
            c.image->Send();
        }
        ASSERT_TRUE(StepUntil([&] { return !path.empty() || failed; }));
        ASSERT_FALSE(failed);
        // A stored file that cannot be read becomes an empty string, which differs from a fixture
        // that has content.
        EXPECT_EQ(engine::File::ReadAllText(path).value_or(""), FixtureText(c.fixture));
    }
    // The image is one the engine reads.
    std::string png = FixtureText("collectible.png");
    // The span views the string's bytes without copying them, so png must stay alive and unchanged
    // during decoding.
    auto texture = engine::DecodePng(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
    ASSERT_TRUE(texture);
    EXPECT_GT(texture->Width(), 0);
    // Requests are sent one at a time in the order of the cases, so the front entry is the intro
    // video. Its path shows how the address is put together from the game id, the collectible id
    // and the kind of video.
    auto video = backend.Requests().front();
    EXPECT_EQ(video.path, std::string("/game_assets/") + kTumbra + "/collectibles/73ea5d02-acb4-451e-b86b-a8cf83e3a3e3/videos/intro.mp4");
}

}  // namespace
}  // namespace backend::test
