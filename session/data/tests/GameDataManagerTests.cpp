/*
 * Checks how locally defined spendables, collectibles, badges and environments are matched against
 * a backend game payload and looked up afterwards. Fixture tests get a fresh engine, a manager
 * that has been set up and a parsed payload; those that test the merge fill the manager's local
 * lists before they call Load, because Load filters these lists by the ids in the payload. Dropped
 * or missing entries are observed through the engine's recent log, so results and messages are
 * checked together. The tests at the end need no manager and check the definition assets
 * themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadGameData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "host/log/DeveloperLog.h"
#include "session/data/GameDataManager.h"

namespace session {
namespace {

// Keeps only entries of type Warning, so an error with the same text can't satisfy a test that
// expects a warning. The messages are copied out and stay valid if the log is cleared later.
std::vector<std::string> LoggedWarnings(engine::Engine& e) {
    std::vector<std::string> out;
    for (auto& [type, msg] : e.Log().Recent())
        if (type == engine::LogType::Warning) out.push_back(msg);
    return out;
}

// Matches a substring, so a test pins the id and the reason without repeating the whole message.
// With no lines at all the answer is false, even for an empty part.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Returns a shared pointer because the tests compare lists by object identity. GiftBoxAmount keeps
// its default of 10, which lies inside the accepted 0 to 999.
std::shared_ptr<DataSpendable> Spendable(const std::string& id) {
    auto s = std::make_shared<DataSpendable>();
    s->Id = id;
    return s;
}

// Only the fallback name is set. With no localized name it becomes the display name, which is what
// the collectibles are sorted by.
std::shared_ptr<DataCollectible> Collectible(const std::string& id, const std::string& name) {
    auto c = std::make_shared<DataCollectible>();
    c->Id = id;
    c->FallbackName = name;
    return c;
}

// Each group gets a list asset of its own, so Load can remove an entry from one group while
// another still holds the same definition. The definitions themselves are shared between groups.
GameDataManager::InventorySpendablesGroups Group(const std::string& title,
                                                 std::vector<std::shared_ptr<DataSpendable>> list) {
    GameDataManager::InventorySpendablesGroups g;
    g.Id = title;
    g.Title = host::LocKeyLookup("", title);
    g.spendables = std::make_shared<ListDataSpendable>(std::make_shared<ListDataSpendable::ListType>(std::move(list)));
    return g;
}

// The backend's game as the app data carries it.
constexpr const char* gamePayload = R"({
  "id": "game1",
  "spendables": [{"id": "s1"}, {"id": "s2"}, {"id": "s3"}],
  "collectibles": [{"id": "c1", "spendables_required": {"s1": 2}},
                   {"id": "c2", "spendables_required": {"s2": 1, "s9": 4}},
                   {"id": "c3"}, {"id": "c4"}]
})";

// The engine is the first member, so it exists before the payload is read and is destroyed after
// it. The manager is a plain pointer to a component of a scene object; the fixture doesn't delete
// it.
struct GameDataManagerTest : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    GameDataManager* manager = nullptr;
    backend::PayloadGameData payload;

    void SetUp() override {
        // The tests search the log for warnings, so developer warnings are switched on before the
        // manager does any work.
        host::DeveloperLog::SetFlagEnableDevWarnings(true);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null manager or a half-read payload.
        ASSERT_TRUE(engine::json::Read(gamePayload, payload));
        manager = engine::SceneObject::Create("GameData")->AddComponent<GameDataManager>();
        manager->Setup();
    }
};

// Food holds s1, sX, s2 and Toys holds s2, s3, while the payload knows s1 to s3. Walking the
// groups in order keeps s1 and s2 from Food, drops sX as unknown, drops the second s2 as a repeat
// and keeps s3.
TEST_F(GameDataManagerTest, LoadMergesLocalDefinitionsWithTheBackendsGame) {
    auto s1 = Spendable("s1"), s2 = Spendable("s2"), s3 = Spendable("s3"), unknown = Spendable("sX");
    manager->localSpendablesGroups = {Group("Food", {s1, unknown, s2}), Group("Toys", {s2, s3})};
    auto c1 = Collectible("c1", "banana"), c2 = Collectible("c2", "Apple"), cX = Collectible("cX", "Zebra");
    // Differs from the payload's s1: 2 in both key and count. If Load merged the maps instead of
    // replacing them, s3 would still be there in the comparison below.
    c1->SpendablesRequired = {{"s3", 7}};
    manager->localCollectiblesList = std::make_shared<ListDataCollectible>();
    manager->localCollectiblesList->List->assign({c1, cX, c2});

    manager->Load(&payload);

    EXPECT_EQ(manager->Spendables(), (IGameDataManager::SpendableList{s1, s2, s3}));
    // Unknown and repeated spendables leave their groups, in place in the group assets.
    EXPECT_EQ(*manager->localSpendablesGroups[0].Spendables(), (IGameDataManager::SpendableList{s1, s2}));
    EXPECT_EQ(*manager->localSpendablesGroups[1].Spendables(), (IGameDataManager::SpendableList{s3}));
    // Sorted by display name; the backend's requirement replaced the asset's.
    EXPECT_EQ(manager->Collectibles(), (IGameDataManager::CollectibleList{c2, c1}));
    EXPECT_EQ(c1->SpendablesRequired, (engine::OrderedMap<std::string, int>{{"s1", 2}}));
    const auto warnings = LoggedWarnings(e);
    EXPECT_TRUE(AnyContains(warnings, "Spendable with the id: sX, was not found in the backend payload!"));
    EXPECT_TRUE(AnyContains(warnings, "Collectible with the id: cX, was not found in the backend payload!"));

    // A later definition of an id replaces the earlier one.
    auto c1Again = Collectible("c1", "banana");
    // The new object has the same id and name as c1, so it takes the same sorted position. Only
    // the pointer comparison shows that the earlier object is gone.
    manager->AddDataCollectible(c1Again);
    EXPECT_EQ(manager->Collectibles(), (IGameDataManager::CollectibleList{c2, c1Again}));
    // Definitions that the payload doesn't know are reported as warnings; an error here would mean
    // the merge treats them as more serious.
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

// A gift box grant or a requirement outside 0 to 999 leaves its definition out, with an error
// that names it; the backend's requirement is checked before it replaces the asset's.
TEST_F(GameDataManagerTest, DefinitionsWithCountsOutsideTheirRangeAreLeftOut) {
    struct Case {
        const char* name;
        int giftBoxAmount;
        int required;  // the backend's requirement of s1 for c1
        bool kept;
        const char* error;
    };
    // 999 is the last accepted value, and 2147483647 is the largest 32-bit int. Each rejected row
    // breaks just one of the two counts, so its error text can be tied to that count.
    for (const Case& c : {Case{"the defaults", 10, 2, true, ""},
                          Case{"the largest counts", 999, 999, true, ""},
                          Case{"a negative grant", -10, 2, false, "the spendable s1 is left out: GiftBoxAmount is -10"},
                          Case{"an endless grant", 2147483647, 2, false, "GiftBoxAmount is 2147483647, outside 0 to 999"},
                          Case{"a negative requirement", 10, -1, false,
                               "the collectible c1 is left out: the backend's spendables_required of s1 is -1"},
                          Case{"an endless requirement", 10, 2147483647, false, "s1 is 2147483647, outside 0 to 999"}}) {
        SCOPED_TRACE(c.name);
        // All rows share one engine and therefore one log. Clearing it keeps an error from an
        // earlier row out of this row's expectations.
        e.Log().ClearRecent();
        auto* game = engine::SceneObject::Create("GameData")->AddComponent<GameDataManager>();
        game->Setup();
        // Every row changes its own copy, where collectibles[0] is c1; the fixture's payload
        // remains the starting point for the next row.
        backend::PayloadGameData hostile = payload;
        hostile.collectibles[0].spendablesRequired = {{"s1", c.required}};
        auto s1 = Spendable("s1");
        s1->GiftBoxAmount = c.giftBoxAmount;
        game->localSpendablesGroups = {Group("Food", {s1})};
        auto c1 = Collectible("c1", "banana");
        // The asset's count of 1 differs from every backend count in the table, so finding 1 after
        // a rejected load proves that the backend's value was never written.
        c1->SpendablesRequired = {{"s1", 1}};
        game->localCollectiblesList = std::make_shared<ListDataCollectible>();
        game->localCollectiblesList->List->assign({c1});

        game->Load(&hostile);

        const bool spendableKept = !game->Spendables().empty(), collectibleKept = !game->Collectibles().empty();
        EXPECT_EQ(spendableKept && collectibleKept, c.kept);
        // Pins which half was dropped. With a grant of 10 and a requirement of -1 the spendable
        // must stay, so the expectation above can hold only if the collectible is gone.
        EXPECT_EQ(spendableKept, c.giftBoxAmount >= 0 && c.giftBoxAmount <= 999);
        if (!collectibleKept) {
            EXPECT_EQ(c1->SpendablesRequired, (engine::OrderedMap<std::string, int>{{"s1", 1}}));
        }
        const auto errors = engine::test::LoggedErrors(e);
        if (c.kept) {
            EXPECT_TRUE(errors.empty());
        } else {
            // The streamed text is evaluated only on failure, and front() on an empty vector is
            // undefined, hence the check for empty.
            EXPECT_TRUE(AnyContains(errors, c.error)) << (errors.empty() ? "" : errors.front());
        }
    }
}

// A null payload knows no ids, so s1 is removed from its group, but the group's list remains and
// can still be read.
TEST_F(GameDataManagerTest, MissingPayloadAndListsReadAsEmptyWithOneErrorEach) {
    manager->localSpendablesGroups = {Group("Food", {Spendable("s1")})};
    manager->Load(nullptr);
    // Adding a definition also depends on the payload's ids. Without a payload both adds leave the
    // collectibles empty, and they raise no further error.
    manager->AddDataCollectible(Collectible("c1", "one"));
    manager->AddDataCollectible(Collectible("c2", "two"));

    EXPECT_TRUE(manager->Spendables().empty());
    EXPECT_TRUE(manager->Collectibles().empty());
    EXPECT_TRUE(manager->localSpendablesGroups[0].Spendables()->empty());
    EXPECT_TRUE(manager->AchievementBadges().empty());
    EXPECT_TRUE(manager->AchievementBadges().empty());  // read twice, reported once
    const auto errors = engine::test::LoggedErrors(e);
    ASSERT_EQ(errors.size(), 3u);  // the payload, the collectible list, the badge list
    EXPECT_TRUE(AnyContains(errors, "no game data payload"));
}

// Names are compared without case first, and bytes decide between names that are then equal: Alpha
// precedes alpha because A is 0x41 and a is 0x61. Ä begins with a byte above the ASCII range in
// UTF-8 and so comes last.
TEST_F(GameDataManagerTest, CollectiblesSortWithoutCaseThenByBytesAndStably) {
    // The ids a to f must be in the payload, or the definitions added below would be left out.
    ASSERT_TRUE(engine::json::Read(R"({"collectibles": [{"id": "a"}, {"id": "b"}, {"id": "c"}, {"id": "d"},
                                       {"id": "e"}, {"id": "f"}]})",
                                   payload));
    manager->Load(&payload);
    const std::vector<std::pair<std::string, std::string>> added = {
        {"a", "beta"}, {"b", "alpha"}, {"c", "Beta"}, {"d", "Alpha"}, {"e", "alpha"}, {"f", "Ä"}};
    for (const auto& [id, name] : added) manager->AddDataCollectible(Collectible(id, name));

    std::vector<std::string> order;
    for (const auto& c : manager->Collectibles()) order.push_back(c->Id);
    // Alpha < alpha (b, then e: equal names keep their order) < Beta < beta < non-ASCII.
    EXPECT_EQ(order, (std::vector<std::string>{"d", "b", "e", "c", "a", "f"}));

    // With sorting off, the new definition goes to the end. Were it still sorted, beta would come
    // before Ä and the last id would be f.
    manager->sortCollectiblesByName = false;
    manager->AddDataCollectible(Collectible("a", "beta"));
    EXPECT_EQ(manager->Collectibles().back()->Id, "a");
}

TEST_F(GameDataManagerTest, LookupsOfUnknownIdsGiveNone) {
    auto s1 = Spendable("s1");
    // Width and height differ, so a sprite rectangle with the two swapped would fail the checks
    // below.
    s1->Texture = engine::Texture2D::Create(8, 4);
    manager->localSpendablesGroups = {Group("Food", {s1})};
    // The badge list must be assigned before use; an unassigned one reads as empty and logs an
    // error.
    manager->localAchievementBadges = std::make_shared<ListAchievementBadge>();
    auto badge = std::make_shared<backend::AchievementBadge>();
    badge->Id = "b1";
    manager->localAchievementBadges->List->push_back(badge);
    manager->Load(&payload);
    manager->AddDataCollectible(Collectible("c1", "one"));

    EXPECT_EQ(manager->GetSpendable("nope"), nullptr);
    EXPECT_EQ(manager->GetCollectible("nope"), nullptr);
    EXPECT_EQ(manager->GetAchievementBadge("nope"), nullptr);
    EXPECT_EQ(manager->GetSpendableSprite("nope"), nullptr);
    EXPECT_TRUE(manager->GetSpendablesRequiredSprites("nope").Empty());
    EXPECT_EQ(manager->GetSelectedCollectibleData(), nullptr);
    EXPECT_TRUE(AnyContains(LoggedWarnings(e), "Couldn't find spendable with the id: nope."));
    EXPECT_EQ(manager->GetAchievementBadge("b1"), badge);

    // c1 requires s1 (known, with an icon of the whole texture) only.
    const auto sprites = manager->GetSpendablesRequiredSprites("c1");
    ASSERT_EQ(sprites.Size(), 1u);
    const auto& sprite = *sprites.Find("s1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRect().width, 8.0f);
    EXPECT_EQ(sprite->GetRect().height, 4.0f);
    EXPECT_EQ(sprite->Pivot().x, 0.5f);
}

// Reports whatever type string it is given, so a test can place an environment of a known type in
// the list.
struct TypedEnvironment : DataEnvironment {
    explicit TypedEnvironment(std::string t) : type(std::move(t)) {}
    std::string type;
    std::optional<std::string> TypeAsString() const override { return type; }
};

// An empty list gives null. Once beach is present, a request for forest returns beach with a
// warning, so a caller can receive an environment of another type than it asked for.
TEST_F(GameDataManagerTest, EnvironmentFallsBackToAnEntryOrNone) {
    EXPECT_EQ(manager->GetEnvironmentData("forest"), nullptr);
    auto beach = std::make_shared<TypedEnvironment>("beach");
    manager->localEnvironments->List->push_back(beach);
    EXPECT_EQ(manager->GetEnvironmentData("forest"), beach);
    EXPECT_TRUE(AnyContains(LoggedWarnings(e), "Couldn't find environment of type: forest."));
}

// The lookup by title skips only the group with the empty title; groups without spendables stay,
// in list order. The plain group list still has all three.
TEST_F(GameDataManagerTest, GroupsByTitleLeaveOutEmptyTitles) {
    manager->localSpendablesGroups = {Group("Food", {}), Group("", {}), Group("Toys", {})};
    EXPECT_EQ(manager->SpendablesGroups().Keys(), (std::vector<std::string>{"Food", "Toys"}));
    EXPECT_EQ(manager->GetSpendablesGroups().Size(), 3u);
}

TEST_F(GameDataManagerTest, TutorialFlagsAreSetWhenAbove0) {
    EXPECT_FALSE(manager->GetTutorialPindrop());
    manager->SetTutorialPindrop(1);
    EXPECT_TRUE(manager->GetTutorialPindrop());
    // Read while the pin drop flag is set, so two flags sharing one stored value would show up
    // here.
    EXPECT_FALSE(manager->GetTutorialMarketPlace());
    manager->SetTutorialPindrop(0);
    EXPECT_FALSE(manager->GetTutorialPindrop());
}

TEST(DefinitionAssets, DefinitionsReadFromTheirJsonKeys) {
    engine::Engine e(engine::test::QuietOptions());
    DataCollectible c;
    ASSERT_TRUE(engine::json::Read(R"({"Id": "c1", "AssetBundleName": "Bird", "FallbackName": "Bird",
        "DisplayName": {"_key": "", "_placeholderText": ""}, "SpendablesRequired": {"s1": 2}})",
                                   c));
    EXPECT_EQ(c.Id, "c1");
    EXPECT_EQ(c.AssetBundleName, "Bird");
    EXPECT_EQ(c.GetItemDisplayName(), "Bird");  // empty localized name: the fallback
    EXPECT_EQ(c.SpendablesRequired, (engine::OrderedMap<std::string, int>{{"s1", 2}}));
    EXPECT_EQ(DataSpendable().GiftBoxAmount, 10);
}

// FromList must build a separate list, whereas the conversion must expose the asset's own one.
TEST(ListDataAsset, FromListCopiesAndConversionSharesTheList) {
    auto c = std::make_shared<DataCollectible>();
    ListDataCollectible::ListType source;
    auto empty = ListDataCollectible::FromList(source);
    EXPECT_EQ(empty->Count(), 0u);
    EXPECT_NE(empty->List.get(), &source);

    ListDataCollectible asset;
    // Bound by reference on purpose: the definition pushed through it has to be found in the asset
    // at index 0. A copy would leave the asset empty.
    ListDataCollectible::ListType& list = asset;
    list.push_back(c);
    EXPECT_EQ(asset.IndexOf(c), 0);
    // A different, equally blank definition isn't found, so IndexOf compares pointers rather than
    // contents.
    EXPECT_EQ(asset.IndexOf(std::make_shared<DataCollectible>()), -1);
}

}  // namespace
}  // namespace session
