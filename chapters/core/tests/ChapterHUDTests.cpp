// The chapter HUD: which spendables the bar holds and in which order, the objective and health
// bars, the level-up tutorial's free uses, and the potion offer's hand-off.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/payloads/TumbraLevelUpTutorialDef.h"
#include "backend/web/BackendServices.h"
#include "chapters/core/HealthIcon.h"
#include "chapters/core/NiraHealthBar.h"
#include "chapters/core/NiraLevelTutorialPanel.h"
#include "chapters/core/NiraLocationGameplayUI.h"
#include "chapters/core/SpendableAbilityIcons.h"
#include "chapters/core/abilities/PotionHealthSpendableAbility.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/scene/HealthPotionUI.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "core/ui/controls/CanvasFader.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "location/core/UISpendableSelector.h"
#include "location/core/tests/SpendableIds.h"
#include "session/data/DataSpendable.h"
#include "session/data/GameDataManager.h"

namespace chapters {
namespace {

using location::BowArrowId;
using location::FireballId;
using location::IceballId;
using location::LensId;
using location::ShieldId;

// A player whose locked spendables are listed.
class HudUser : public core::FakeUserGameDataManager {
public:
    // An id counts as unlocked unless a test lists it here, so with the set left empty nothing is
    // locked and a test names only its exceptions.
    std::set<std::string> locked;
    bool IsSpendableUnlocked(const std::string& id) const override { return !locked.count(id); }
};

// Makes the icon of the kind the HUD asks for: the chapter's icon class of the id's type.
class HudIconFactory : public location::SpendableAbilityIconFactory {
public:
    // The id's type picks the icon class, and at most one of the five branches matches. An id of
    // any other type still gets a parented object back, but none of these branches builds an icon
    // on it.
    engine::SceneObject* GetNewInstance(const std::string& id, engine::Transform* parent) override {
        engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("Icon");
        o->GetTransform()->SetParent(parent, false);
        const std::string type = NiraConstants::SpendableAbilities::GetSpendableTypeFromSpendableId(id);
        if (type == "Fireball") location::UISpendableIcon::Build<SpendableAbilityIconFireball>(*o);
        if (type == "Shield") location::UISpendableIcon::Build<SpendableAbilityIconShield>(*o);
        if (type == "Lens") location::UISpendableIcon::Build<SpendableAbilityIconLens>(*o);
        if (type == "BowArrow") location::UISpendableIcon::Build<SpendableAbilityIconBowArrow>(*o);
        if (type == "Iceball") location::UISpendableIcon::Build<SpendableAbilityIconIceball>(*o);
        return o;
    }
};

// The HUD with one spendable group, "group", as the chapter game's data would give it.
class GroupHUD : public NiraLocationGameplayUI {
public:
    // The override below hands out this same pointer, so entries a test adds after the HUD is
    // built are still seen when the bar is set up.
    std::shared_ptr<session::IGameDataManager::SpendableList> group =
        std::make_shared<session::IGameDataManager::SpendableList>();

protected:
    std::shared_ptr<session::IGameDataManager::SpendableList> GetMultiSpendableTypeDefinitionById(
        const std::string& id) const override {
        // Any id but "group" gives null, which is how a test poses a chapter that asks for a group
        // the data does not have.
        return id == "group" ? group : nullptr;
    }
};

// Builds a fresh engine, fake services and HUD for each test. The engine is declared first, so it
// is destroyed after the other members. The raw pointers refer to components and transforms in its
// scene, and the fixture never deletes them. Tests fill in the chapter, user and group first and
// then run the HUD's Setup, because the constructor leaves Setup to them.
struct ChapterHUD : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController controller;
    core::FakeAppDataManager* appData = nullptr;
    HudUser* user = nullptr;
    GroupHUD* hud = nullptr;
    engine::Transform* root = nullptr;
    std::shared_ptr<TumbraDataCollectible> chapter = std::make_shared<TumbraDataCollectible>();

    ChapterHUD() {
        engine::SceneObject* services = engine::SceneObject::Create("Services");
        appData = services->AddComponent<core::FakeAppDataManager>();
        user = appData->SetupUserGameDataManager<HudUser>();
        appData->SetGameIdSelected(location::ChapterGame);
        controller.appDataManager = appData;
        // The controller is registered globally with the app data already attached and before the
        // HUD exists, so code that reaches the services through it finds the fake user from the
        // start.
        backend::BackendServices::SetAppController(&controller);

        engine::SceneObject* c = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*c, 0);
        engine::SceneObject* o = core::PanelLayout::Box(c->GetTransform(), "HUD", {0, 0}, {1440, 2560});
        o->AddComponent<engine::CanvasGroup>();
        root = o->GetTransform();
        hud = o->AddComponent<GroupHUD>();
        hud->_uiSpendableSelector = location::UISpendableSelector::Create(root);
        hud->spendableAbilityIconFactory = o->AddComponent<HudIconFactory>();
        // The icon container is the selector's own content transform, so the selector and the HUD
        // work on the same children.
        hud->SpendablesContainer = hud->_uiSpendableSelector->_contentTransform.Get();
        // The HUD gets the same object the fixture holds, so what a test later sets on the chapter
        // needs no second hand-over.
        hud->SetCollectibleDataAsset(chapter);
    }
    // The registered pointer is to a member of this fixture. Clearing it here, before the members
    // are destroyed, keeps a dangling global from reaching the next test.
    ~ChapterHUD() override { backend::BackendServices::SetAppController(nullptr); }

    // Being signed in is nothing more than a non-empty auth token. An empty one makes the player a
    // guest.
    void SignIn(bool signedIn) { appData->SetAuthToken(signedIn ? "token" : ""); }
    void AddToGroup(const std::string& id) {
        auto definition = std::make_shared<session::DataSpendable>();
        definition->Id = id;
        hud->group->push_back(definition);
    }
    // The bar as (id, count) in table order.
    std::vector<std::pair<std::string, int>> Bar() {
        std::vector<std::pair<std::string, int>> out;
        // An entry whose icon is missing reads as -1, so it shows up as a mismatch in the
        // comparison instead of a null dereference.
        for (const auto& [id, icon] : hud->spendableIcons) out.emplace_back(id, icon.Get() ? icon.Get()->GetCount() : -1);
        return out;
    }
    // Setup runs before the spendables are set up, and the whole bar is returned so a test can
    // compare content, counts and order at once. One test calls this several times on the same
    // HUD.
    std::vector<std::pair<std::string, int>> Build() {
        hud->Setup();
        hud->SetupSpendables();
        return Bar();
    }
};

using BarEntries = std::vector<std::pair<std::string, int>>;

TEST_F(ChapterHUD, AGuestsGroupAddsALockedSpendableWithoutTheUnlockTest) {
    SignIn(false);
    chapter->SpendablesRequired.Set(FireballId, 1);
    chapter->SpendablesRequired.Set(ShieldId, 1);
    chapter->MultiSpendablesRequired.Set("group", 1);
    // GroupHUD has no such group and returns null, and the expected bar simply has nothing for it.
    chapter->MultiSpendablesRequired.Set("nothing", 1);
    user->locked = {ShieldId};
    AddToGroup(ShieldId);
    AddToGroup(LensId);
    // No stock was set for the user, yet each entry reads 999, so a guest's counts do not come
    // from owned amounts. The shield is locked and named both directly and in the group, and it
    // appears exactly once.
    EXPECT_EQ(Build(), (BarEntries{{FireballId, 999}, {ShieldId, 999}, {LensId, 999}}));
}

TEST_F(ChapterHUD, ASignedInPlayersBarRunsFromTheHighestStockTiesInTableOrder) {
    SignIn(true);
    chapter->SpendablesRequired.Set(FireballId, 1);
    chapter->SpendablesRequired.Set(IceballId, 1);
    chapter->SpendablesRequired.Set(BowArrowId, 1);
    chapter->MultiSpendablesRequired.Set("group", 1);
    user->spendables.Set(FireballId, 3);
    user->spendables.Set(IceballId, 7);
    user->spendables.Set(BowArrowId, 3);
    // In the group: owned and unlocked, owned but locked, unlocked but not owned, already listed.
    user->spendables.Set(ShieldId, 3);
    // With 9 this would be the highest stock and lead the bar, so its absence from the result can
    // only come from the lock.
    user->spendables.Set(LensId, 9);
    user->locked = {LensId};
    AddToGroup(ShieldId);
    AddToGroup(LensId);
    AddToGroup("c0ffee00-0000-0000-0000-000000000000");
    AddToGroup(FireballId);
    // Iceball moves from second place to the front with 7. The three entries with 3 keep the order
    // they were added in: the direct Fireball and BowArrow, then the group's Shield. Fireball is
    // in the group as well but is not listed twice.
    EXPECT_EQ(Build(), (BarEntries{{IceballId, 7}, {FireballId, 3}, {BowArrowId, 3}, {ShieldId, 3}}));
    EXPECT_NE(dynamic_cast<SpendableAbilityIconBowArrow*>(hud->spendableIcons.Find(BowArrowId)->Get()), nullptr);
}

TEST_F(ChapterHUD, AnInvalidOrEmptyDefinitionMakesNoBar) {
    SignIn(true);
    // The chapter asks for no spendables at all at this point, which is logged as an error.
    EXPECT_TRUE(Build().empty());
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);

    // Here the definition is valid but its one spendable is locked, so the bar ends up empty with
    // a warning.
    chapter->SpendablesRequired.Set(FireballId, 1);
    user->locked = {FireballId};
    EXPECT_TRUE(Build().empty());
    const auto warnings = engine::test::LoggedWarnings(e);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "There are no spendables to load!"), warnings.end());

    // A plain DataCollectible is not the chapter's own type, so it is refused as a definition. The
    // error count goes from 1 to 2, which also shows that the locked case in between logged none.
    hud->SetCollectibleDataAsset(std::make_shared<session::DataCollectible>());
    EXPECT_TRUE(Build().empty());
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 2u);
}

TEST_F(ChapterHUD, TheObjectiveShowsScoreTotalAndTextAndFillsItsShare) {
    engine::SceneObject* fill = core::PanelLayout::Box(root, "Fill", {0, 0}, {400, 40});
    hud->_fillVictoryObjective = core::PanelLayout::RectOf(fill);
    hud->_textVictoryObjective = core::PanelLayout::Label(root, "Objective", "", "", 30, {0, 0}, {400, 40});
    hud->_imageVictoryIcon = core::PanelLayout::AddImage(core::PanelLayout::Box(root, "Icon", {0, 0}, {40, 40}), {1, 1, 1, 1});
    chapter->VictoryObjective.SetPlaceholderText("rocks");
    chapter->IconObjective = std::make_shared<engine::Texture2D>(4, 4);
    // Setup reads the fill's width as the full width, so the fill must be assigned and still at
    // its 400 before this call.
    hud->Setup();
    EXPECT_EQ(hud->FillVictoryObjectiveFullWidth(), 400);
    EXPECT_EQ(hud->ObjectiveText(), "rocks");
    ASSERT_NE(hud->_imageVictoryIcon.Get()->GetSprite(), nullptr);
    EXPECT_EQ(hud->_imageVictoryIcon.Get()->GetSprite()->GetTexture(), chapter->IconObjective);
    struct Case {
        float score, total;
        std::string text;
        float width;
    };
    // 3 of 11 gives 400 * 3 / 11, about 109.09. 15 of 11 stops at the full 400 while the text
    // keeps the real score. A total of 0 gives width 0 instead of a division by zero.
    const Case cases[] = {
        {3, 11, "3/11 rocks", 400.0f * 3 / 11},
        {15, 11, "15/11 rocks", 400},
        {2, 0, "2/0 rocks", 0},
    };
    // The cases share one HUD, so the width must go from about 109 back up to 400. That works only
    // if each share is taken from the full width kept at Setup, not from the current width.
    for (const Case& c : cases) {
        hud->SetScore(c.score, c.total);
        EXPECT_EQ(hud->_textVictoryObjective.Get()->GetText(), c.text);
        EXPECT_NEAR(hud->_fillVictoryObjective.Get()->Rect().width, c.width, 1e-3) << c.text;
    }
}

TEST_F(ChapterHUD, TheHealthBarFillsItsShareOfTheFrameAndReadsValueOfTotal) {
    engine::SceneObject* frame = core::PanelLayout::Box(root, "Frame", {0, 0}, {200, 20});
    engine::SceneObject* fill = core::PanelLayout::Box(frame->GetTransform(), "Fill", {0, 0}, {200, 20});
    auto* bar = frame->AddComponent<NiraHealthBar>();
    bar->_fill = core::PanelLayout::RectOf(fill);
    bar->_text = core::PanelLayout::Label(frame->GetTransform(), "Text", "", "", 20, {0, 0}, {200, 20});
    struct Case {
        float value, total;
        std::string text;
        float width;
    };
    // The frame is 200 wide, so 7.5 of 10 fills 150. A value of 12 is capped at 200 in width but
    // not in the text, and a zero total leaves the bar empty.
    const Case cases[] = {{7.5f, 10, "7.5 / 10", 150}, {12, 10, "12 / 10", 200}, {3, 0, "3 / 0", 0}, {0, 10, "0 / 10", 0}};
    for (const Case& c : cases) {
        bar->Set(c.value, c.total);
        EXPECT_EQ(bar->_text.Get()->GetText(), c.text);
        EXPECT_NEAR(bar->_fill.Get()->Rect().width, c.width, 1e-3) << c.text;
    }
    bar->Set(5, 10);
    // The percentage applies to the total already set: 0.25 of 10 gives the value 2.5.
    bar->SetPercent(0.25f);
    EXPECT_EQ(bar->_text.Get()->GetText(), "2.5 / 10");
    // Changing the total keeps the value, so 2.5 of 5 is now one half.
    bar->SetTotal(5);
    EXPECT_FLOAT_EQ(bar->Percent(), 0.5f);
}

TEST_F(ChapterHUD, TheHealthIconShowsDamageForASecondFromTheLast) {
    engine::SceneObject* o = core::PanelLayout::Box(root, "Heart", {0, 0}, {40, 40});
    auto* icon = o->AddComponent<HealthIcon>();
    icon->_imageMain = core::PanelLayout::AddImage(o, {1, 1, 1, 1});
    icon->_imageRing = core::PanelLayout::AddImage(core::PanelLayout::Box(o->GetTransform(), "Ring", {0, 0}, {40, 40}), {1, 1, 1, 1});
    icon->Setup();
    icon->ShowDamage();
    EXPECT_EQ(icon->_imageRing.Get()->GetColor(), icon->_colorDamage);
    e.Step(20);
    // The second hit comes while the first still shows, and it must restart the time, not let the
    // first run out.
    icon->ShowDamage();
    e.Step(20);
    // This is 40 steps after the first hit but only 20 after the second, so the damage colour must
    // still be there.
    EXPECT_EQ(icon->_imageRing.Get()->GetColor(), icon->_colorDamage);
    // Now 40 steps have passed since the second hit, and the ring is idle again. The same 40 steps
    // after the first hit did not end it, which proves the restart.
    e.Step(20);
    EXPECT_EQ(icon->_imageRing.Get()->GetColor(), icon->_colorIdle);
}

TEST_F(ChapterHUD, UsesDuringTheLevelUpTutorialCostNothingAndCountAgainAfter) {
    SignIn(true);
    chapter->SpendablesRequired.Set(FireballId, 1);
    user->spendables.Set(FireballId, 5);
    engine::SceneObject* panel = core::PanelLayout::Box(root, "LevelUp", {0, 0}, {400, 200});
    panel->AddComponent<engine::CanvasGroup>();
    auto* tutorial = panel->AddComponent<NiraLevelTutorialPanel>();
    tutorial->fader = panel->AddComponent<core::CanvasFader>();
    hud->tutorial_LevelUp = tutorial;
    hud->Setup();
    // The icons must be on the bar before the tutorial opens, because the uses below are judged by
    // the count shown on the Fireball icon.
    hud->ShowSpendables();
    hud->GameStart({});
    backend::TumbraLevelUpTutorialDef def;
    def.HighlightedSpendables = {FireballId};
    hud->ShowLevelUpTutorial(def);
    EXPECT_TRUE(hud->IsMonsterTutorial());
    // The same call is made during and after the tutorial. Here the count stays at 5, and once the
    // tutorial is hidden it drops to 4, so the free use is not charged later.
    hud->ExecuteSpendableAbility(FireballId, true);
    EXPECT_EQ(Bar(), (BarEntries{{FireballId, 5}}));
    hud->HideLevelUpTutorial();
    hud->ExecuteSpendableAbility(FireballId, true);
    EXPECT_EQ(Bar(), (BarEntries{{FireballId, 4}}));
}

TEST_F(ChapterHUD, ThePotionOfferGoesToThePanelOrIsDeclinedWithoutOne) {
    std::vector<bool> answers;
    // No panel is assigned yet, so the HUD answers the callback itself with false before the call
    // returns. A caller waiting for an answer is never left hanging.
    hud->ShowHealthPotionUI([&answers](bool used) { answers.push_back(used); });
    EXPECT_EQ(answers, std::vector<bool>{false});

    hud->_healthPotionUI = HealthPotionUI::Create(root);
    hud->Setup();
    hud->ShowHealthPotionUI([&answers](bool used) { answers.push_back(used); });
    e.Step(30);
    hud->_healthPotionUI.Get()->Dismiss(true, false);
    // Comparing the whole list shows that each offer was answered exactly once, the second through
    // the panel's dismissal.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace chapters

namespace chapters {
namespace {

// The offer shows the potion's picture when the game's data has one and no picture box otherwise.
TEST_F(ChapterHUD, ThePotionOfferShowsThePotionsPictureWhenTheGameDataHasOne) {
    engine::SceneObject* o = engine::SceneObject::Create("GameData");
    auto* data = o->AddComponent<session::GameDataManager>();
    data->Setup();
    // The data manager has to be in place before the HUD's Setup, which is where the picture is
    // looked up.
    appData->SetGameDataManager(data);
    hud->_healthPotionUI = HealthPotionUI::Create(root);
    engine::Image* picture = hud->_healthPotionUI.Get()->_imagePotion.Get();
    ASSERT_NE(picture, nullptr);

    hud->Setup();
    // With no potion in the data the picture's object is switched off, so no empty box is drawn.
    EXPECT_FALSE(picture->GetSceneObject()->ActiveSelf());

    auto potion = std::make_shared<session::DataSpendable>();
    // The potion is found by this id, so the entry needs only the id and a texture.
    potion->Id = PotionHealthSpendableAbility::PotionHealthSpendableId;
    potion->Texture = std::make_shared<engine::Texture2D>(8, 8);
    data->Spendables().push_back(potion);
    // Cleanup followed by Setup makes the HUD look the potion up again. The picture was hidden the
    // first time, so this also checks that it is switched back on.
    hud->Cleanup();
    hud->Setup();
    EXPECT_TRUE(picture->GetSceneObject()->ActiveSelf());
    ASSERT_NE(picture->GetSprite(), nullptr);
    EXPECT_EQ(picture->GetSprite()->GetTexture(), potion->Texture);
    // This covers both passes: a potion missing from the data is a normal case and logs no error.
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace chapters
