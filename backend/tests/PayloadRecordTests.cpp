// The wire form of the backend's records: keys, defaults, nulls, by-name enums, order, nesting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "backend/payloads/BatchedTransactions.h"
#include "backend/payloads/ExperienceOverride.h"
#include "backend/payloads/PayloadAccomplishment.h"
#include "backend/payloads/PayloadAchievements.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadAvatarData.h"
#include "backend/payloads/PayloadAvatarPartsPut.h"
#include "backend/payloads/PayloadAvatarStickersData.h"
#include "backend/payloads/PayloadAvatarStickersZip.h"
#include "backend/payloads/PayloadChallenge.h"
#include "backend/payloads/PayloadCodeRedemption.h"
#include "backend/payloads/PayloadCouponCode.h"
#include "backend/payloads/PayloadImpulsePurchaseData.h"
#include "backend/payloads/PayloadImpulsePurchaseItem.h"
#include "backend/payloads/PayloadImpulsePurchaseSpendables.h"
#include "backend/payloads/PayloadLeaderboard.h"
#include "backend/payloads/PayloadLocalizationDictionary.h"
#include "backend/payloads/PayloadLogin.h"
#include "backend/payloads/PayloadMarket.h"
#include "backend/payloads/PayloadParsers.h"
#include "backend/payloads/PayloadRead.h"
#include "backend/payloads/PayloadThresholdLevelUpdate.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/payloads/PayloadUser.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "engine/compat/DateTime.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/Json.h"

namespace {

using namespace backend;
using engine::json::Write;

// Searches all errors logged so far, so a line from an earlier step of the same test can also
// satisfy the check. Pick a part that only the expected error contains.
bool AnyErrorContains(engine::Engine& e, const std::string& part) {
    for (const auto& line : engine::test::LoggedErrors(e))
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(PayloadRecords, MissingKeysKeepDefaultsUnknownIgnoredCaseDifferentMatched) {
    engine::Engine e(engine::test::QuietOptions());
    PayloadGameData game;
    // One text mixes the cases: keys in other capitals at the top level and inside nested objects,
    // an unknown key whose whole object must be skipped, and a number sent as the string "20",
    // which has to arrive as the integer 20.
    ASSERT_TRUE(ReadPayload(R"({"ID":"g1","Display_Name":"Runner","launch_command":"InfiniteRunnerGame",
        "bogus":{"x":[1,2]},"metadata":{"CANSCALE":true},"MONSTERS":[{"id":"m","EXPERIENCE_AWARDED":"20"}]})",
                            game));
    EXPECT_EQ(game.id, "g1");
    EXPECT_EQ(game.displayName, "Runner");
    EXPECT_EQ(game.launchCommand, "InfiniteRunnerGame");
    ASSERT_TRUE(game.metadata);
    EXPECT_TRUE(game.metadata->canScale);
    EXPECT_FALSE(game.metadata->isParticleEffect);
    ASSERT_EQ(game.monsters.size(), 1u);
    EXPECT_EQ(game.monsters[0].experienceAwarded, 20);
    // These keys are absent from the text, so the members keep the values a new record has, and
    // their absence logs no error.
    EXPECT_EQ(game.profileName, "");
    EXPECT_FALSE(game.isBrandedGame);
    EXPECT_TRUE(game.collectibles.empty());
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

// Each null-tolerant integer reads null as 0; the other members still read.
TEST(PayloadRecords, NullTolerantIntegersReadNullAsZero) {
    struct Case {
        const char* json;
        std::function<int(std::string_view)> read;  // -1 when the read failed
    };
    // Wraps one of the small structs below in a function that reads a new record of its Record
    // type and returns what get computes. The result fits std::function, so records of unrelated
    // types can share one table.
    auto reader = [](auto member) {
        return [member](std::string_view json) {
            typename decltype(member)::Record r;
            return ReadPayload(json, r) ? member.get(r) : -1;
        };
    };
    // Each get adds the null-tolerant integer to a second member that the JSON sets to 3, by
    // value, by text length ("abc") or by number of entries. A sum of 3 thus shows two things at
    // once: null became 0, and the other member was still read. A failed read gives -1 instead.
    struct Prev {
        using Record = PreviousChallengeInfo;
        int get(const Record& r) const { return r.coinsReceived + r.rank; }
    };
    struct Xp {
        using Record = PayloadExperienceInfo;
        int get(const Record& r) const { return r.gained + r.level; }
    };
    struct Impulse {
        using Record = PayloadImpulsePurchaseItem;
        int get(const Record& r) const { return r.coinPrice + static_cast<int>(r.id.size()); }
    };
    struct Reward {
        using Record = AchievementRewards;
        int get(const Record& r) const { return r.coins + static_cast<int>(r.spendables.Size()); }
    };
    struct Collectible {
        using Record = PayloadGameCollectible;
        int get(const Record& r) const { return r.Index + static_cast<int>(r.id.size()); }
    };
    const Case cases[] = {
        {R"({"coins_recieved":null,"rank":3})", reader(Prev{})},
        {R"({"gained":null,"level":3})", reader(Xp{})},
        {R"({"coin_price":null,"id":"abc"})", reader(Impulse{})},
        {R"({"coins":null,"spendables":{"a":1,"b":2,"c":3}})", reader(Reward{})},
        {R"({"index":null,"id":"abc"})", reader(Collectible{})},
    };
    engine::Engine e(engine::test::QuietOptions());
    for (const auto& c : cases) EXPECT_EQ(c.read(c.json), 3) << c.json;
}

TEST(PayloadRecords, WrongTypeFailsTheReadWithItsPath) {
    engine::Engine e(engine::test::QuietOptions());
    PayloadUserGameData data;
    // The bad member comes first on purpose, so that highScore shows the reader carrying on after
    // the failure. A caller that gets false therefore holds a partly filled record, not an
    // untouched one.
    EXPECT_FALSE(ReadPayload(R"({"coins":"lots","highScore":7})", data));
    EXPECT_EQ(data.highScore, 7);  // the rest is still read
    EXPECT_TRUE(AnyErrorContains(e, "Error parsing object: coins"));
}

// Records that travel are written with every member, unset ones as null.
TEST(PayloadRecords, WrittenFormsKeepEveryKeyAndWriteNulls) {
    CollectibleTransaction collectible;
    collectible.game_id = "g";
    collectible.collectibles_received = IdCounts{{"c1", 1}};

    // No collection_type is set here or on the impulse purchase below, yet the expected text names
    // one for both: each kind brings its own.
    SpendableCoinTransaction coin;
    coin.game_id = "g";
    coin.spendables_received = IdCounts{{"a", 2}};
    coin.coins_spent = 30;

    SpendableImpulsePurchaseTransaction impulse;
    impulse.game_id = "g";
    impulse.spendables_received = IdCounts{{"a", 2}};
    impulse.impulse_purchase_id = "offer";

    // The plain transaction has to be given its type by hand. Its written form has neither
    // coins_spent nor impulse_purchase_id, since those keys are written only for the kinds they
    // belong to.
    SpendableTransaction free;
    free.game_id = "g";
    free.collection_type = SpendableTransactionCollectionType::free_tokens;

    PayloadAvatar avatar;
    // A nested item follows the same rule as the record around it: the unset sub_id is written as
    // null, while value, a plain number, is written as 0.0.
    avatar.Hair = PayloadAvatarItem{};
    avatar.Hair->Id = "bob";

    // The texts are compared character by character, so the order of the keys is part of the wire
    // form, and so is 0.0 rather than 0 for a float. Unset members differ by kind: in a new
    // PayloadUserGameData the spendables and collectibles maps are written as {}, but challenges
    // and experience as null. Moving a member in a record's written order breaks this test.
    const std::pair<std::string, std::string> cases[] = {
        {Write(collectible),
         R"({"game_id":"g","collectibles_received":{"c1":1},"spendables_spent":null,"game_interrupted":false,)"
         R"("threshold_id":null,"duration":0.0,"challenge_id":null,"meters":0,"points":0,"accomplishments":null})"},
        {Write(coin),
         R"({"game_id":"g","collection_type":"coin_transaction","spendables_received":{"a":2},"coins_spent":30})"},
        {Write(impulse),
         R"({"game_id":"g","collection_type":"impulse_purchase","spendables_received":{"a":2},"impulse_purchase_id":"offer"})"},
        {Write(free), R"({"game_id":"g","collection_type":"free_tokens","spendables_received":null})"},
        {Write(ThresholdLevelUpdate{}), R"({"game_id":null,"threshold_id":null,"spendables_spent":null})"},
        {Write(PayloadUserGameData{}),
         R"({"spendables":{},"collectibles":{},"coins":0,"isReturningUser":false,"isGiftboxRewarded":false,)"
         R"("challenges":null,"experience":null,"highScore":0,"profile_url":""})"},
        {Write(avatar),
         R"({"top":null,"bottom":null,"outfit":null,"body":null,"eyes":null,"eyewear":null,"eyebrows":null,)"
         R"("hair":{"id":"bob","value":0.0,"sub_id":null},"face_accessory":null,"accessories":null,"shoes":null,)"
         R"("body_art":null,"unlocked_parts":null,"profile_url":null,"new":null,"seen":null})"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(PayloadRecords, CollectionTypeTravelsByName) {
    struct Case {
        const char* value;
        bool reads;
        SpendableTransactionCollectionType expected;
    };
    using T = SpendableTransactionCollectionType;
    // Names match in any capitals, and a number works bare or as text: 4 is impulse_purchase and
    // "5" is debug. An unknown name, a boolean and a number too large for the type fail the read.
    // 4294967296 is 2 to the power 32, which would turn into 0 if it were cut to 32 bits, so it
    // has to be refused before any conversion.
    const Case cases[] = {
        {R"("free_tokens")", true, T::free_tokens},
        {R"("WHEEL_OF_FORTUNE")", true, T::wheel_of_fortune},
        {"4", true, T::impulse_purchase},
        {R"("5")", true, T::debug},
        {"null", true, T::homepage},
        {R"("nope")", false, T::homepage},
        {"true", false, T::homepage},
        {"4294967296", false, T::homepage},
    };
    engine::Engine e(engine::test::QuietOptions());
    for (const auto& c : cases) {
        SpendableTransaction t;
        // Set before each read, so the refused rows can show that a failed read leaves the earlier
        // value in place.
        t.collection_type = T::homepage;
        EXPECT_EQ(ReadPayload(std::string(R"({"collection_type":)") + c.value + "}", t), c.reads) << c.value;
        EXPECT_EQ(t.collection_type, c.expected) << c.value;
    }
    SpendableTransaction unnamed;
    // A value without a name is written as its number, so writing does not fail on it and the
    // value is not lost.
    unnamed.collection_type = static_cast<T>(9);
    EXPECT_EQ(Write(unnamed), R"({"game_id":null,"collection_type":9,"spendables_received":null})");
}

// The store keeps plain SpendableTransaction lists; the kinds' own members survive a reload.
TEST(PayloadRecords, SpendableKindsSurviveAListRoundTrip) {
    SpendableCoinTransaction coin;
    coin.coins_spent = 12;
    SpendableImpulsePurchaseTransaction impulse;
    impulse.impulse_purchase_id = "offer";
    BatchedTransactions batch;
    // The list's elements are plain SpendableTransaction objects, so each kind is copied into the
    // plain type here. Its own members last only because they can be held and read there, as the
    // checks on the first two elements do.
    batch.SpendableTransactions = {coin, impulse, SpendableTransaction{}};

    std::string written = Write(batch);
    BatchedTransactions back;
    ASSERT_TRUE(ReadPayload(written, back));
    ASSERT_EQ(back.SpendableTransactions.size(), 3u);
    EXPECT_EQ(back.SpendableTransactions[0].coins_spent, 12);
    EXPECT_EQ(back.SpendableTransactions[1].impulse_purchase_id, "offer");
    // Unset must stay unset: the plain entry comes back without coins_spent, not with 0.
    EXPECT_FALSE(back.SpendableTransactions[2].coins_spent);
    // Writing what was read gives the same text again, so repeated saving and loading does not
    // change a stored batch.
    EXPECT_EQ(Write(back), written);
    // The key on the wire has a hyphen and small letters, unlike the member's name.
    EXPECT_NE(written.find(R"("spendable-transactions":[)"), std::string::npos);
}

TEST(PayloadRecords, MapsKeepTheOrderReceived) {
    PayloadLocalizationDictionary dictionary;
    const char* json =
        R"({"translations":{"fr":{"key_to_string":{"Z":"z","A":"a","M":"m"}},"de":{},"en":{}}})";
    ASSERT_TRUE(ReadPayload(json, dictionary));
    // The order is chosen so that sorting would show: a map sorted by key would give de, en, fr
    // here, and A, M, Z for the strings below. The empty languages must also be kept.
    EXPECT_EQ(dictionary.Translations.Keys(), (std::vector<std::string>{"fr", "de", "en"}));
    EXPECT_EQ(dictionary.Translations.Find("fr")->KeyToString.Keys(),
              (std::vector<std::string>{"Z", "A", "M"}));

    PayloadTransactionCollectible answer;
    // The same rule checked through writing: the entries leave in the order in which they came, z,
    // a, m.
    ASSERT_TRUE(ReadPayload(R"({"spendables":{"z":1,"a":2,"m":3}})", answer));
    EXPECT_NE(Write(answer).find(R"("spendables":{"z":1,"a":2,"m":3})"), std::string::npos);
}

// Dates, GUIDs and raw values read and write back in one stable form.
TEST(PayloadRecords, DatesGuidsAndRawValues) {
    engine::Engine e(engine::test::QuietOptions());
    PayloadAppData app;
    // The GUID arrives in capitals and is written in small letters. The date carries an offset
    // that is applied on reading, so 10:20:30.5 at +02:00 is written as 08:20:30.5Z. A null date
    // is written as the first day of year 1, without a zone mark.
    ASSERT_TRUE(ReadPayload(R"({"id":"6F1C2A9E-3B4D-4E5F-8A7B-9C0D1E2F3A4B","client_games":[{"game":{
        "created_at":"2024-03-01T10:20:30.5+02:00","updated_at":null,
        "key_event_types":[1,"a",{"b":[true,null]}]}}]})",
                            app));
    EXPECT_EQ(app.id.ToString(), "6f1c2a9e-3b4d-4e5f-8a7b-9c0d1e2f3a4b");
    // This refers into app, so everything needed from it is checked before app is read into again
    // at the end of the test.
    const PayloadGameData& game = *app.games.at(0).gameData;
    std::string written = Write(game);
    EXPECT_NE(written.find(R"("created_at":"2024-03-01T08:20:30.5Z")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("updated_at":"0001-01-01T00:00:00")"), std::string::npos) << written;
    // The event types are of mixed kinds and have no record of their own; they are kept as raw
    // JSON and must come back with the same nesting and order.
    EXPECT_NE(written.find(R"("key_event_types":[1,"a",{"b":[true,null]}])"), std::string::npos) << written;

    PayloadUser user;
    // The bad date fails the read, but the phone number after it is still taken. It accepts an
    // object as well, and then holds that object's JSON as text.
    EXPECT_FALSE(ReadPayload(R"({"created_at":"yesterday","phone_number":{"n":1}})", user));
    EXPECT_EQ(user.phone_number.text, R"({"n":1})");
    EXPECT_FALSE(ReadPayload(R"({"id":"not-a-guid"})", app));
    EXPECT_TRUE(AnyErrorContains(e, "Error parsing object: created_at"));
    EXPECT_TRUE(AnyErrorContains(e, "Error parsing object: id"));
}

TEST(PayloadRecords, NestingDeeperThanTheBoundFails) {
    engine::Engine e(engine::test::QuietOptions());
    auto nested = [](int depth) {  // depth containers in all, the outer one the record
        std::string s = R"({"key_event_types":)";
        // The record's own braces count as one level, so only depth - 1 arrays are added. For a
        // bound of 64 that means one object and 63 arrays pass, and one more array fails.
        s += std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
        return s;
    };
    PayloadGameData game;
    EXPECT_TRUE(ReadPayload(nested(kMaxJsonDepth), game));
    EXPECT_FALSE(ReadPayload(nested(kMaxJsonDepth + 1), game));
    EXPECT_TRUE(AnyErrorContains(e, "MaxDepth of 64"));

    std::string chapters;
    // Every round opens two objects, so the text goes 200000 levels deep and is never closed. The
    // reader has to give up at the bound: one that went down a call per level could run out of
    // stack before it reached the end.
    for (int i = 0; i < 100000; ++i) chapters += R"({"chapters":{"c":)";
    PayloadExperienceInfo experience;
    EXPECT_FALSE(ReadPayload(chapters, experience));
}

std::string ReadText(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, not an exception.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every key of the seed is in what the record wrote (a key the record maps under another name
// would be dropped), with the same number, boolean or text where the written form keeps it.
void ExpectKeptIn(const engine::json::Json& seed, const engine::json::Json& written,
                  const std::string& path) {
    // Compares only where both sides have the same kind of value. Where reading changed the kind,
    // such as text that became a number, the key's presence is all that is asked.
    if (seed.is_object() && written.is_object()) {
        for (const auto& [key, value] : seed.items()) {
            // Must come before the lookup, since at throws for a missing key. A failure leaves
            // only this call, so the levels above go on with their remaining keys.
            ASSERT_TRUE(written.contains(key)) << path << "." << key;
            ExpectKeptIn(value, written.at(key), path + "." + key);
        }
    } else if (seed.is_array() && written.is_array()) {
        // The sizes must agree before the loop, which indexes both arrays by the seed's length.
        ASSERT_EQ(seed.size(), written.size()) << path;
        for (size_t i = 0; i < seed.size(); ++i)
            ExpectKeptIn(seed[i], written[i], path + "[" + std::to_string(i) + "]");
    } else if (seed.is_number() && written.is_number()) {
        // Compared as doubles, so a seed's 30 matches a written 30.0.
        EXPECT_EQ(seed.get<double>(), written.get<double>()) << path;
    } else if (seed.is_boolean() && written.is_boolean()) {
        EXPECT_EQ(seed.get<bool>(), written.get<bool>()) << path;
    } else if (seed.is_string() && written.is_string()) {
        engine::compat::DateTime date;  // dates and GUIDs come back in their one written form
        const auto& text = seed.get_ref<const std::string&>();
        // Text that parses as a date is passed over, as is text of 36 characters, the length of a
        // GUID with hyphens, because its spelling may change on the way through.
        if (!engine::compat::TryParseIso8601(text, date) && text.size() != 36) {
            EXPECT_EQ(text, written.get_ref<const std::string&>()) << path;
        }
    }
}

// Every record of the table reads an empty value (but the app data, which needs a game) and
// rejects broken text; every seed of the fuzzer's corpus (named after its record, with any
// variant after a dot) reads, validates and writes back stably, except the seeds of answers
// that must be refused (named "... .rejected").
TEST(PayloadRecords, ParserTableCoversTheSeedCorpus) {
    engine::Engine e(engine::test::QuietOptions());
    PayloadParseOptions options;
    options.exercise = true;
    for (const auto& parser : PayloadParsers()) {
        // A name ending in [] stands for a list of records, so its empty value is [] and its
        // broken text an unclosed array. The others get an empty or an unclosed object.
        bool list = parser.name.ends_with("[]");
        const auto empty = parser.name == "PayloadAppData" ? PayloadParseResult::Rejected : PayloadParseResult::Parsed;
        EXPECT_EQ(parser.parse(list ? "[]" : "{}", options), empty) << parser.name;
        EXPECT_EQ(parser.parse(list ? "[1" : R"({"a":)", options), PayloadParseResult::Rejected)
            << parser.name;
    }
    const char* root = std::getenv("GAMELAYER_SOURCE_DIR");
    // Without this variable the corpus cannot be found. The test stops here rather than build a
    // path from a null pointer.
    ASSERT_NE(root, nullptr);
    int seeds = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(root) / "backend/fuzz/corpus")) {
        // Only the last extension is dropped, so a file named Record.variant.rejected.json keeps
        // "Record.variant.rejected". The text up to the first dot then gives the parser's name,
        // and the ending gives the expected result. A stem without a dot is used whole.
        const std::string stem = file.path().stem().string();
        const PayloadParser* parser = FindPayloadParser(stem.substr(0, stem.find('.')));
        ASSERT_NE(parser, nullptr) << file.path();
        const auto expected = stem.ends_with(".rejected") ? PayloadParseResult::Rejected : PayloadParseResult::Parsed;
        EXPECT_EQ(parser->parse(ReadText(file.path()), options), expected) << file.path();
        ++seeds;
    }
    // Guards against a loop that checked nothing: an empty or nearly empty corpus would otherwise
    // pass.
    EXPECT_GE(seeds, 20);
    EXPECT_EQ(FindPayloadParser("NoSuchRecord"), nullptr);
}

// The seeds carry every key of the main records as the backend spells it.
TEST(PayloadRecords, MainRecordsKeepEverySeedKey) {
    engine::Engine e(engine::test::QuietOptions());
    const char* root = std::getenv("GAMELAYER_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const std::filesystem::path corpus = std::filesystem::path(root) / "backend/fuzz/corpus";
    // The record is passed by value only to give its type, and the seed is read into that copy. A
    // failed assertion leaves just this lambda, so the records after it are still checked.
    auto check = [&](auto record, const char* name) {
        std::string text = ReadText(corpus / (std::string(name) + ".json"));
        ASSERT_TRUE(ReadPayload(text, record)) << name;
        // The seed is parsed a second time as plain JSON and compared with the record's own
        // output, so a key that the record does not know shows up as missing, with its path in the
        // message.
        ExpectKeptIn(*engine::json::Parse(text), engine::json::ToJson(record), name);
    };
    check(PayloadAppData{}, "PayloadAppData");
    check(PayloadUserGameData{}, "PayloadUserGameData");
    check(PayloadTransactionCollectible{}, "PayloadTransactionCollectible");
    check(PayloadTransactionSpendable{}, "PayloadTransactionSpendable");
    check(CollectibleTransaction{}, "CollectibleTransaction");
    check(BatchedTransactions{}, "BatchedTransactions");
    check(PayloadLogin{}, "PayloadLogin");
    check(PayloadAvatar{}, "PayloadAvatar");
    check(PayloadMarket{}, "PayloadMarket");
    check(PayloadImpulsePurchaseData{}, "PayloadImpulsePurchaseData");
    // A list goes through the same check as a vector of records. The brackets are part of the
    // seed's file name, so type and name have to be changed together.
    check(std::vector<PayloadImpulsePurchase>{}, "PayloadImpulsePurchase[]");
    check(PayloadLeaderboard{}, "PayloadLeaderboard");
    check(PayloadLocalizationDictionary{}, "PayloadLocalizationDictionary");
    check(PayloadAvatarStickersData{}, "PayloadAvatarStickersData");
    check(PayloadAccomplishment{}, "PayloadAccomplishment");
    check(ExperienceOverride{}, "ExperienceOverride");
    check(PayloadCodeRedemption{}, "PayloadCodeRedemption");
    check(PayloadAchievements{}, "PayloadAchievements");
    check(PayloadChallenge{}, "PayloadChallenge");
    check(PayloadThresholdLevelUpdate{}, "PayloadThresholdLevelUpdate");
    check(PayloadAvatarData{}, "PayloadAvatarData");
    check(SpendableImpulsePurchaseTransaction{}, "SpendableImpulsePurchaseTransaction");
    check(PayloadCouponCode{}, "PayloadCouponCode");
    check(PayloadImpulsePurchaseSpendables{}, "PayloadImpulsePurchaseSpendables");
    check(PayloadAvatarPartsPut{}, "PayloadAvatarPartsPut");
    check(PayloadAvatarStickersZip{}, "PayloadAvatarStickersZip");
}

}  // namespace
