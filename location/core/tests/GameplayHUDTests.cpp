/*
 * Runs a gameplay HUD against fake app, user and game data and checks how it spends stock, spaces
 * requests, locks icons and shows tutorials. The fixture wires a `TestHUD` to a real selector bar
 * and writes the HUD's notifications into `events`, so a test compares one ordered list of what
 * was tried, prepared or depleted. Tests fill `chapter` and the user's spendables first and then
 * call `Start`, since the icons and their counts are made from these. Engine steps last a
 * thirtieth of a second, which matters wherever the spacing of requests is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataManager.h"
#include "core/ComponentSetup.h"
#include "core/ISceneController.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeGameDataManager.h"
#include "core/testing/FakeSceneStatesController.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "location/core/DetectTouch.h"
#include "location/core/LocationGameplayUI.h"
#include "location/core/SpendableAbilityIconHold.h"
#include "location/core/SpendableAbilityIconTap.h"
#include "location/core/UISpendableSelector.h"
#include "location/core/tests/SpendableIds.h"
#include "session/data/DataCollectible.h"
#include "session/data/DataSpendable.h"
#include "session/data/GameDataManager.h"
#include "session/data/ListDataSpendable.h"
#include "session/scene/IGameSceneController.h"
#include "tutorials/GameplayTutorialElement.h"
#include "tutorials/tests/ScriptedRenderer.h"

namespace location {
namespace {

// A chapter icon names its ability type by its spendable id.
class ChapterIcon : public SpendableAbilityIconTap {
public:
    // Worked out from the current id at each call, so there is no stored type to keep in step with
    // it.
    std::string SpendableAbilityType() const override {
        return chapters::NiraConstants::SpendableAbilities::GetSpendableTypeFromSpendableId(GetId());
    }
};

// Makes a tap icon for every id except "missing".
class IconFactory : public SpendableAbilityIconFactory {
public:
    // The null result stands for an id without a template; the HUD has to go on with the other
    // icons.
    engine::SceneObject* GetNewInstance(const std::string& id, engine::Transform* parent) override {
        if (id == "missing") return nullptr;
        engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("Icon");
        o->GetTransform()->SetParent(parent, false);
        // The icon is built after the object is placed under its parent.
        UISpendableIcon::Build<ChapterIcon>(*o);
        return o;
    }
};

// A HUD as a chapter's: it offers the collectible's required spendables and the groups below.
class TestHUD : public LocationGameplayUI {
public:
    // Group id to required count. The HUD gets the address of this map, so a test can add a group
    // after `Start` and the next total already sees it.
    engine::OrderedMap<std::string, int> groups;
    std::shared_ptr<session::IGameDataManager::SpendableList> group =
        std::make_shared<session::IGameDataManager::SpendableList>();

    void SetupSpendables() override {
        // Without a collectible there is nothing to offer, so no icons are made.
        if (!_collectibleDataAsset) return;
        for (const auto& [id, count] : _collectibleDataAsset->SpendablesRequired)
            SetupSpendable<ChapterIcon>(id, count);
    }

protected:
    const engine::OrderedMap<std::string, int>* MultiSpendablesRequired() const override { return &groups; }
    std::shared_ptr<session::IGameDataManager::SpendableList> GetMultiSpendableTypeDefinitionById(
        const std::string& id) const override {
        // Only the id "group" is known; null for others is how an unknown group looks to the HUD.
        return id == "group" ? group : nullptr;
    }
};

// The running game scene, as far as the HUD's tutorials reach it.
class GameScene : public core::ComponentSetup,
                  public virtual core::ISceneController,
                  public session::IGameSceneController {
public:
    // Set by the test that shows tutorials; the scene's other getters answer null or no value.
    tutorials::TutorialRenderer* renderer = nullptr;
    std::optional<core::AppConstants::SceneData> GetCurrentSceneData() const override { return std::nullopt; }
    void Enter() override {}
    void Exit() override {}
    void SetStateController(core::ISceneStatesController*) override {}
    void SetExitImmediately(bool) override {}
    session::GameSceneUI* GetGameSceneUI() const override { return nullptr; }
    session::GameScene3D* GetGameScene3D() const override { return nullptr; }
    ARController* ArController() const override { return nullptr; }
    location::NonARController* NonARController() const override { return nullptr; }
    tutorials::TutorialSequencer* GetTutorialSequencer() const override { return nullptr; }
    tutorials::TutorialRenderer* GetTutorialRenderer() const override { return renderer; }
    void NativeCoinShop() override {}
};
class SceneStates : public core::FakeSceneStatesController {
public:
    // Null until a test sets it, so by default the HUD finds no scene and hence no tutorial
    // renderer.
    core::ISceneController* scene = nullptr;
    core::ISceneController* GetSceneController() const override { return scene; }
};

// The engine comes first among the members, so it exists before the constructor makes any object
// and goes last. The raw pointers refer to components the scene owns, while `controller` is owned
// here and only lent to the backend services.
class GameplayHUD : public ::testing::Test {
public:
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController controller;
    core::FakeAppDataManager* appData = nullptr;
    core::FakeUserGameDataManager* user = nullptr;
    core::FakeGameDataManager* games = nullptr;
    TestHUD* hud = nullptr;
    std::shared_ptr<session::DataCollectible> chapter = std::make_shared<session::DataCollectible>();
    std::vector<std::string> events;

    GameplayHUD() {
        engine::SceneObject* services = engine::SceneObject::Create("Services");
        appData = services->AddComponent<core::FakeAppDataManager>();
        user = appData->SetupUserGameDataManager<core::FakeUserGameDataManager>();
        games = services->AddComponent<core::FakeGameDataManager>();
        appData->SetGameDataManager(games);
        appData->SetGameIdSelected(ChapterGame);
        // Any token that is not empty makes the player signed in; the guest test replaces it with
        // an empty one.
        appData->SetAuthToken("token");
        controller.appDataManager = appData;
        backend::BackendServices::SetAppController(&controller);

        engine::SceneObject* c = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*c, 0);
        engine::SceneObject* root = core::PanelLayout::Box(c->GetTransform(), "HUD", {0, 0}, {1440, 2560});
        root->AddComponent<engine::CanvasGroup>();
        hud = root->AddComponent<TestHUD>();
        hud->_uiSpendableSelector = UISpendableSelector::Create(root->GetTransform());
        hud->spendableAbilityIconFactory = root->AddComponent<IconFactory>();
        // New icons are made straight under the bar's content row, the one its list scrolls.
        hud->SpendablesContainer = hud->_uiSpendableSelector->_contentTransform.Get();
        hud->OnTryExecuteSpendableAbility +=
            [this](const std::string& type) { events.push_back("try " + type); };
        hud->OnPreExecuteSpendableAbility +=
            [this](const std::string& type) { events.push_back("prepare " + type); };
        hud->OnSpendablesDepleted += [this] { events.push_back("depleted"); };
        // The HUD shares this object, so what a test adds to `chapter` before `Start` is seen by
        // the set-up.
        hud->SetCollectibleDataAsset(chapter);
    }
    // The services keep a pointer to `controller`, which dies with the fixture, so it is taken
    // back here.
    ~GameplayHUD() override { backend::BackendServices::SetAppController(nullptr); }

    // The order a game uses: set-up, then the icons, then the start of play. Stock set after this
    // call is not part of the starting counts.
    void Start() {
        hud->Setup();
        hud->ShowSpendables();
        hud->GameStart({});
    }
    UISpendableIcon* Icon(const std::string& id) {
        // The id must have an icon, since the result of `Find` is used without a check. Tests of
        // missing ids look at the table's size instead.
        return dynamic_cast<UISpendableIcon*>(hud->spendableIcons.Find(id)->Get());
    }
    // One whole use: the request goes by ability type, the reported success by spendable id. The
    // closing steps let the spacing of requests pass, so uses can follow each other directly.
    void Use(const std::string& id) {
        hud->TryExecuteSpendableAbility(Icon(id)->SpendableAbilityType());
        hud->OnExecuteSpendableAbility(id, true);
        e.Step(6);  // 0.2 s
    }
    // Definitions carry only an id, which is all that counting a group's stock takes here.
    void AddToGroup(const std::string& id) {
        auto definition = std::make_shared<session::DataSpendable>();
        definition->Id = id;
        hud->group->push_back(definition);
    }
};

TEST_F(GameplayHUD, UseRequestsComeAtMostEveryFifthOfASecond) {
    chapter->SpendablesRequired.Set(FireballId, 1);
    user->spendables.Set(FireballId, 5);
    Start();
    // Lets a second go by first, so the start of play cannot hold back the first request.
    e.Step(30);
    hud->TryExecuteSpendableAbility("Fireball");
    e.Step(3);  // 0.1 s
    hud->TryExecuteSpendableAbility("Fireball");
    e.Step(3);  // 0.2 s
    // This request comes 0.2 s after the first but only 0.1 s after the dropped one. That it goes
    // through shows that a dropped request does not start the wait anew.
    hud->TryExecuteSpendableAbility("Fireball");
    EXPECT_EQ(events, (std::vector<std::string>{"try Fireball", "try Fireball"}));
}

// A tapped icon stops its touches until its use's result comes; a use the HUD refuses is such a
// result, whether the stock is spent or the request comes too soon after the last.
TEST_F(GameplayHUD, AUseRefusedForLackOfStockOrTooSoonGivesTheIconItsTouchesBack) {
    chapter->SpendablesRequired.Set(FireballId, 1);
    chapter->SpendablesRequired.Set(IceballId, 1);
    user->spendables.Set(IceballId, 3);  // and no fireballs
    Start();
    e.Step(30);
    // Starts the wait between requests, so the iceball case below is refused for its timing even
    // though iceballs remain in stock.
    hud->TryExecuteSpendableAbility("Iceball");
    struct Case {
        const char* name;
        std::string id;
    };
    for (const Case& c : {Case{"no stock", FireballId}, Case{"too soon after the last", IceballId}}) {
        SCOPED_TRACE(c.name);
        UISpendableIcon* icon = Icon(c.id);
        // Touches return only as the focus state allows, so the icon has to be focused for the
        // check to mean anything.
        icon->SetFocusAmount(1);
        // Takes the icon's touches away and raises the request. No step runs before the check, so
        // the refusal has to come back as a result within this very call.
        icon->ExecuteTried();
        EXPECT_TRUE(icon->GetComponent<DetectTouch>()->IsInteractable());
    }
    // Only the opening request is recorded; neither refused use is announced as tried.
    EXPECT_EQ(events, std::vector<std::string>{"try Iceball"});
}

TEST_F(GameplayHUD, AShortHoldsSecondRequestIsDroppedByTheSpacing) {
    class Bow : public SpendableAbilityIconHold {
    public:
        std::string SpendableAbilityType() const override { return "BowArrow"; }
    };
    chapter->SpendablesRequired.Set(BowArrowId, 1);
    user->spendables.Set(BowArrowId, 5);
    Start();
    e.Step(30);
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("Bow");
    Bow* bow = UISpendableIcon::Build<Bow>(*o);
    // This icon is made outside the factory, so its request is tied to the HUD by hand, giving it
    // the same path as an icon of the bar.
    bow->OnTryExecute += engine::Bind(hud, &LocationGameplayUI::TryExecuteSpendableAbility);
    DetectTouch* detector = bow->GetComponent<DetectTouch>();
    // Press and release lie two steps apart, about 0.07 s, well under the 0.2 s spacing. The first
    // request therefore passes and the second is dropped.
    detector->OnPress();
    e.Step(2);
    detector->OnRelease();
    e.Step(10);
    // The hold must end with the release even though the request that came with it was dropped.
    EXPECT_FALSE(bow->IsHeld());
    EXPECT_EQ(events, std::vector<std::string>{"try BowArrow"});
}

TEST_F(GameplayHUD, TheLastUnitOfOneSpendableLocksItsIconAndTheLastOfAllDepletes) {
    chapter->SpendablesRequired.Set(FireballId, 1);
    chapter->SpendablesRequired.Set(IceballId, 1);
    user->spendables.Set(FireballId, 1);
    user->spendables.Set(IceballId, 2);
    Start();
    e.Step(1);
    // One fireball and two iceballs.
    EXPECT_EQ(hud->GetTotalSpendablesOwned(), 3);
    // Spends the only fireball. Its icon locks at once, but no "depleted" follows because two
    // iceballs are left.
    Use(FireballId);
    EXPECT_FALSE(Icon(FireballId)->IsInteractable());
    EXPECT_EQ(Icon(FireballId)->GetCount(), 0);
    // Without stock the HUD refuses the next request.
    hud->TryExecuteSpendableAbility("Fireball");
    EXPECT_EQ(events, (std::vector<std::string>{"try Fireball"}));
    Use(IceballId);
    Use(IceballId);
    // "depleted" comes once, after the second iceball brings the total over all spendables to 0.
    EXPECT_EQ(events, (std::vector<std::string>{"try Fireball", "try Iceball", "try Iceball", "depleted"}));
    EXPECT_EQ(hud->GetTotalSpendablesOwned(), 0);
    // The tally of spent units is kept per id, apart from the stock that is left.
    EXPECT_EQ(hud->SpendablesSpent()->at(IceballId), 2);
}

TEST_F(GameplayHUD, ASignedInPlayerWithoutStockIsDepletedAtTheStart) {
    chapter->SpendablesRequired.Set(FireballId, 1);
    Start();
    // Raised within `Start` itself, before any step. The player has no entry for the fireball at
    // all, which counts as 0, and the icon is still made.
    EXPECT_EQ(events, std::vector<std::string>{"depleted"});
    EXPECT_EQ(Icon(FireballId)->GetCount(), 0);
}

TEST_F(GameplayHUD, AnIdBothRequiredAndInAGroupCountsOnce) {
    chapter->SpendablesRequired.Set(FireballId, 1);
    hud->groups.Set("group", 1);
    AddToGroup(FireballId);
    AddToGroup(ChakraId);
    user->spendables.Set(FireballId, 2);
    user->spendables.Set(ChakraId, 3);
    Start();
    // 2 fireballs and 3 chakras. Counting the fireball once as required and again through the
    // group would give 7.
    EXPECT_EQ(hud->GetTotalSpendablesOwned(), 5);
    hud->groups.Set("unknown group", 1);
    // The new group has no definition list, so it adds nothing and does not disturb the rest of
    // the total.
    EXPECT_EQ(hud->GetTotalSpendablesOwned(), 5);
}

// The base reads the groups of the chapter game's own collectible and data manager; the first
// inventory group holds the single spendables and is never a group of the collectible.
TEST_F(GameplayHUD, TheChapterGamesGroupsAreReadFromItsCollectibleAndDataManager) {
    // Builds an inventory group from an id and the ids of its spendables.
    auto groupOf = [](const std::string& id, std::vector<std::string> spendables) {
        session::GameDataManager::InventorySpendablesGroups g;
        g.Id = id;
        g.spendables = std::make_shared<session::ListDataSpendable>();
        for (const std::string& s : spendables) {
            auto d = std::make_shared<session::DataSpendable>();
            d->Id = s;
            g.spendables->List->push_back(d);
        }
        return g;
    };
    engine::SceneObject* o = engine::SceneObject::Create("ChapterData");
    auto* data = o->AddComponent<chapters::TumbraDataManager>();
    // Position matters here: "singles" is the first group, the one that is left out.
    data->localSpendablesGroups = {groupOf("singles", {FireballId}), groupOf("weapons", {ChakraId, IceballId})};
    appData->SetGameDataManager(data);
    auto chapterCollectible = std::make_shared<chapters::TumbraDataCollectible>();
    chapterCollectible->MultiSpendablesRequired.Set("weapons", 1);
    // The collectible names "singles" as well, so leaving that group out must come from its place
    // in the inventory, not from its absence here.
    chapterCollectible->MultiSpendablesRequired.Set("singles", 1);
    // The base's own hooks, with the app's data as its set-up would take it.
    struct BaseHUD : LocationGameplayUI {
        // The base's app data is not public; this sets it without running a whole `Setup`, so no
        // icons are made and the total rests on the groups alone.
        void UseAppData(core::IAppDataManager* a) { _appDataManager = a; }
    };
    engine::SceneObject* c = engine::SceneObject::CreateWith<engine::RectTransform>("ChapterHUD");
    auto* base = c->AddComponent<BaseHUD>();
    base->UseAppData(appData);
    base->SetCollectibleDataAsset(chapterCollectible);
    user->spendables.Set(FireballId, 4);
    user->spendables.Set(ChakraId, 2);
    user->spendables.Set(IceballId, 1);
    // 2 chakras and 1 iceball from "weapons". The 4 fireballs belong to "singles" and stay out;
    // with them it would be 7.
    EXPECT_EQ(base->GetTotalSpendablesOwned(), 3);
    // Another game's collectible has no groups.
    base->SetCollectibleDataAsset(std::make_shared<session::DataCollectible>());
    EXPECT_EQ(base->GetTotalSpendablesOwned(), 0);
}

TEST_F(GameplayHUD, AGuestHoldsWhatEachIconRequiresAndNeverRunsOut) {
    // An empty token makes the player a guest. It has to be cleared before `Start`, which hands
    // out the stock.
    appData->SetAuthToken("");
    chapter->SpendablesRequired.Set(FireballId, 2);
    Start();
    // `Start` gave the guest the 2 fireballs the chapter requires; -1 would show that no entry was
    // written.
    EXPECT_EQ(user->spendables.Find(FireballId) ? *user->spendables.Find(FireballId) : -1, 2);
    EXPECT_EQ(hud->GetTotalSpendablesOwned(), 999);
    Use(FireballId);
    Use(FireballId);
    // Both units are used up and the icon locks, yet no "depleted" follows, because a guest's
    // total stays at 999 and never reaches 0.
    EXPECT_EQ(events, (std::vector<std::string>{"try Fireball", "try Fireball"}));
    EXPECT_FALSE(Icon(FireballId)->IsInteractable());
    EXPECT_EQ(hud->GetTotalSpendablesOwned(), 999);
}

TEST_F(GameplayHUD, IdsWithoutTemplateOrIconWarnAndChangeNothing) {
    // The factory returns null for this id, which leads to the warning; the fireball beside it
    // must still get its icon.
    chapter->SpendablesRequired.Set("missing", 1);
    chapter->SpendablesRequired.Set(FireballId, 1);
    user->spendables.Set(FireballId, 4);
    Start();
    const std::vector<std::string> warnings = engine::test::LoggedWarnings(e);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Spendable ability id not found: missing"),
              warnings.end());
    EXPECT_EQ(hud->spendableIcons.Size(), 1u);
    // A spendable without a definition is named nothing.
    EXPECT_EQ(Icon(FireballId)->_textName->GetText(), "");
    // Clears the earlier messages, so the last one in the log can only come from the calls below.
    e.Log().ClearRecent();
    hud->SetSpendableCount("missing", 3);
    EXPECT_EQ(e.Log().Recent().back().second, "Failed to update spendables UI. Id was not found: missing");
    hud->TryExecuteSpendableAbility("");
    // The whole list is compared, so the empty type must log this one error and nothing else.
    EXPECT_EQ(engine::test::LoggedErrors(e),
              std::vector<std::string>{
                  "Failed to execute spendable ability: 'spendableAbilityType' is not specified."});
}

// Each icon shows its spendable's name and picture; a definition without a picture leaves the
// template's own, and nothing is logged for it.
TEST_F(GameplayHUD, EachIconShowsItsSpendablesPictureAndName) {
    engine::SceneObject* o = engine::SceneObject::Create("GameData");
    // A real data manager takes the place of the fake one, because the fake has no definitions to
    // name or picture an icon.
    auto* data = o->AddComponent<session::GameDataManager>();
    data->Setup();
    // Adds a definition and returns it, so that a test can compare the very texture it was given.
    auto define = [&](const std::string& id, const std::string& name, bool pictured) {
        auto d = std::make_shared<session::DataSpendable>();
        d->Id = id;
        d->DisplayName.SetPlaceholderText(name);
        if (pictured) d->Texture = std::make_shared<engine::Texture2D>(8, 8);
        data->Spendables().push_back(d);
        return d;
    };
    const auto fireball = define(FireballId, "Fireball", true);
    define(IceballId, "Iceball", false);
    // Swapped in before `Start`, as the icons take their names and pictures when they are made.
    appData->SetGameDataManager(data);
    chapter->SpendablesRequired.Set(FireballId, 1);
    chapter->SpendablesRequired.Set(IceballId, 1);
    user->spendables.Set(FireballId, 2);
    user->spendables.Set(IceballId, 1);
    Start();
    UISpendableIcon* fire = Icon(FireballId);
    ASSERT_NE(fire->_imageSpendable->GetSprite(), nullptr);
    // Compares pointers: the icon's sprite has to wrap the definition's own texture, not another
    // of the same size.
    EXPECT_EQ(fire->_imageSpendable->GetSprite()->GetTexture(), fireball->Texture);
    EXPECT_EQ(fire->_textName->GetText(), "Fireball");
    // The template built by the factory has no sprite, so null here means it was left as it was.
    EXPECT_EQ(Icon(IceballId)->_imageSpendable->GetSprite(), nullptr);
    EXPECT_EQ(Icon(IceballId)->_textName->GetText(), "Iceball");
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(GameplayHUD, APreparedUseNeedsStock) {
    chapter->SpendablesRequired.Set(FireballId, 1);
    user->spendables.Set(FireballId, 1);
    Start();
    // An empty type is passed over without an event, as the list below shows.
    hud->PreExecuteSpendableAbility("");
    // Preparing takes nothing from the stock: the use that follows still finds its one unit.
    hud->PreExecuteSpendableAbility("Fireball");
    Use(FireballId);
    // The last unit is gone by now, so this call leaves no event.
    hud->PreExecuteSpendableAbility("Fireball");
    EXPECT_EQ(events, (std::vector<std::string>{"prepare Fireball", "try Fireball", "depleted"}));
}

TEST_F(GameplayHUD, TutorialsEndAtOnceWithoutARendererOrAnIcon) {
    Start();
    // No scene is set and the chapter requires nothing, so there is neither a renderer nor an icon
    // to point at. The tasks must then finish instead of waiting for one.
    engine::Task<void> joystick = hud->ShowJoystickTutorial();
    engine::Task<void> spendables = hud->ShowSpendablesTutorial();
    e.Step(1);
    EXPECT_TRUE(joystick.IsCompletedSuccessfully());
    EXPECT_TRUE(spendables.IsCompletedSuccessfully());
    // The key starts with the selected game's display name, or with nothing when it has none, so
    // each name keeps its own record.
    EXPECT_EQ(hud->GetJoystickTutorialPreferencesKey(),
              appData->GetGameSelectedDisplayName().value_or("") + "__JoystickTutorial");
}

TEST_F(GameplayHUD, TheSpendablesTutorialWaitsForAFocusedIconAndPointsAtItAndTheFixedRow) {
    engine::SceneObject* services = engine::SceneObject::Create("Scene");
    auto* renderer = services->AddComponent<tutorials::test::ScriptedRenderer>();
    auto* scene = services->AddComponent<GameScene>();
    scene->renderer = renderer;
    auto* states = services->AddComponent<SceneStates>();
    states->scene = scene;
    // The tutorials reach the renderer along this chain: app controller, scene states, scene,
    // renderer.
    controller.sceneStateController = states;
    appData->SetUserName("player");

    chapter->SpendablesRequired.Set(ShieldId, 1);
    chapter->SpendablesRequired.Set(FireballId, 1);
    user->spendables.Set(ShieldId, 1);
    user->spendables.Set(FireballId, 1);
    // Only `Setup`, not `Start`, so the test itself decides when the icons appear.
    hud->Setup();
    // A bar whose icons are not focused yet: the tutorial waits.
    hud->spendableIcons.Clear();
    auto* selector = hud->_uiSpendableSelector.Get();
    SpendableIconTable placeholder;
    // The table is not empty but its one icon is, so the bar counts as filled while nothing in it
    // can be focused.
    placeholder.Set("none", engine::Ref<IUISpendableIcon>());
    selector->SetSpendableIcons(placeholder);
    engine::Task<void> tutorial = hud->ShowSpendablesTutorial();
    e.Step(3);
    EXPECT_FALSE(tutorial.IsCompleted());
    EXPECT_TRUE(renderer->shown.empty());

    // Brings the real icons in; `Icon` finds both ids from here on.
    hud->ShowSpendables();
    std::vector<tutorials::TutorialElement*> elements;
    // Kept in the order they should be shown: the focused icon of the list first, then the shield
    // of the fixed row.
    for (const char* id : {FireballId, ShieldId}) {
        engine::SceneObject* child = engine::SceneObject::Create("Tutorial");
        // Each element hangs under its icon. They are added before the next step, in which the
        // waiting tutorial goes on and looks for them.
        child->GetTransform()->SetParent(Icon(id)->GetTransform(), false);
        elements.push_back(child->AddComponent<tutorials::GameplayTutorialElement>());
    }
    e.Step(2);
    ASSERT_EQ(renderer->shown.size(), 1u);
    EXPECT_EQ(renderer->shown[0].item, elements[0]);
    // Dismisses the first element; the second may appear only after this.
    renderer->Next();
    e.Step(2);
    ASSERT_EQ(renderer->shown.size(), 2u);
    EXPECT_EQ(renderer->shown[1].item, elements[1]);
    // Showing the last element is not enough: the task ends only once that one is dismissed too.
    EXPECT_FALSE(tutorial.IsCompleted());
    renderer->Next();
    e.Step(2);
    EXPECT_TRUE(tutorial.IsCompletedSuccessfully());
    // A finished tutorial leaves a 1 under its key in the preferences; 0 is what an unset key
    // would give.
    EXPECT_EQ(e.GetPrefs().GetInt(hud->GetSpendablesTutorialPreferencesKey(), 0), 1);
}

}  // namespace
}  // namespace location
