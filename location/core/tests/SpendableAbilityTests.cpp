/*
 * Feeds gestures to ability icons through their touch detector and checks which prepare and try
 * requests come out, and at which frame. The fixture's callbacks stamp each request into one list,
 * so order and timing are compared together. The last two tests leave the icons and check how a
 * hit is traced to a monster and how an ability remembers its latest user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "location/core/Character.h"
#include "location/core/DetectTouch.h"
#include "location/core/IMonster.h"
#include "location/core/tests/NullMonster.h"
#include "location/core/SpendableAbility.h"
#include "location/core/SpendableAbilityIconFactory.h"
#include "location/core/SpendableAbilityIconHold.h"
#include "location/core/SpendableAbilityIconSwipeUp.h"
#include "location/core/SpendableAbilityIconTap.h"
#include "location/core/TapPromptUI.h"
#include "location/core/tests/SpendableIds.h"

namespace location {
namespace {

// The type string is what the icon passes to its callbacks, so it turns up in the recorded events.
class Bow : public SpendableAbilityIconHold {
public:
    std::string SpendableAbilityType() const override { return "BowArrow"; }
};
class Fire : public SpendableAbilityIconTap {
public:
    std::string SpendableAbilityType() const override { return "Fireball"; }
};
class Chakra : public SpendableAbilityIconSwipeUp {
public:
    std::string SpendableAbilityType() const override { return "Chakra"; }
};

class AbilityIcons : public ::testing::Test {
public:
    engine::Engine e{engine::test::QuietOptions()};
    std::vector<std::string> events;

    // Builds an icon that is set up and fully focused. The callbacks are assigned last, so nothing
    // raised during the setup could enter the list.
    template <class T>
    T* Icon() {
        engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("Icon");
        T* icon = UISpendableIcon::Build<T>(*o);
        icon->Init("id", 3, "name", true);
        icon->Setup();
        icon->SetFocusAmount(1);
        icon->OnPreExecute = [this](const std::string& type) { events.push_back(Stamp("prepare " + type)); };
        icon->OnTryExecute = [this](const std::string& type) { events.push_back(Stamp("try " + type)); };
        return icon;
    }
    std::string Stamp(const std::string& what) {
        // Adding 0.5 rounds to the nearest frame. A time of 0.2 s gives 6.5 and is cut to 6;
        // without it, a sum slightly below 0.2 would be cut to 5.
        return what + " @" + std::to_string(static_cast<int>(e.GameTime() * 30 + 0.5));  // in frames
    }
    // Dereferences without a check, so the icon must carry a DetectTouch.
    static DetectTouch& Detector(UISpendableIcon* icon) { return *icon->GetComponent<DetectTouch>(); }
};

TEST_F(AbilityIcons, AReleaseWithoutAPressDoesNothing) {
    Bow* bow = Icon<Bow>();
    Detector(bow).OnRelease();
    e.Step(10);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(bow->IsHeld());
}

TEST_F(AbilityIcons, AShortHoldEndsWithASecondRequestAFifthOfASecondAfterThePress) {
    Bow* bow = Icon<Bow>();
    e.Step(3);
    Detector(bow).OnPress();
    e.Step(2);
    Detector(bow).OnRelease();
    EXPECT_TRUE(bow->IsHeld());
    e.Step(3);
    // This is frame 8, one short of the end at frame 9. The hold outlasts the release at frame 5,
    // because it lasts at least 0.2 s from the press.
    EXPECT_TRUE(bow->IsHeld());
    e.Step(2);
    EXPECT_FALSE(bow->IsHeld());
    // Press at frame 3, release at 5, the hold ends 6 frames (0.2 s) after the press.
    EXPECT_EQ(events,
              (std::vector<std::string>{"prepare BowArrow @3", "try BowArrow @5", "try BowArrow @9"}));
}

TEST_F(AbilityIcons, ASecondPressRestartsTheHold) {
    Bow* bow = Icon<Bow>();
    Detector(bow).OnPress();
    e.Step(3);
    // The minimum hold is counted from this press: it ends at 3 + 6 = 9. Had the first press still
    // counted, a request would appear at frame 6.
    Detector(bow).OnPress();
    Detector(bow).OnRelease();
    e.Step(7);
    EXPECT_EQ(events, (std::vector<std::string>{"prepare BowArrow @0", "prepare BowArrow @3",
                                                "try BowArrow @3", "try BowArrow @9"}));
}

TEST_F(AbilityIcons, AReleaseAfterTheMinimumHoldAsksAgainAtOnce) {
    Bow* bow = Icon<Bow>();
    Detector(bow).OnPress();
    // Nine frames are 0.3 s, past the minimum of 0.2 s. The request on release and the one that
    // ends the hold therefore fall in the same frame.
    e.Step(9);
    Detector(bow).OnRelease();
    EXPECT_FALSE(bow->IsHeld());
    EXPECT_EQ(events,
              (std::vector<std::string>{"prepare BowArrow @0", "try BowArrow @9", "try BowArrow @9"}));
}

TEST_F(AbilityIcons, TapAndSwipeIconsTryTheirUseAndWaitForTheResult) {
    Fire* fire = Icon<Fire>();
    Chakra* chakra = Icon<Chakra>();
    fire->ShowTapPrompt();
    // The first call returns the detector's event and the second raises it, which skips the
    // pointer input used further down.
    Detector(fire).OnTap()();
    Detector(chakra).OnSwipeUp()();
    Detector(chakra).OnTap()();  // not its gesture
    EXPECT_EQ(events, (std::vector<std::string>{"try Fireball @0", "try Chakra @0"}));
    EXPECT_LT(dynamic_cast<TapPromptUI*>(fire->PromptTap())->_speed, 0);

    // Untouchable until the result; then touchable again as it is focused.
    bool executed = false;
    fire->OnExecute = [&](const std::string& type, bool ok) { executed = type == "Fireball" && ok; };
    engine::PointerEventData press;
    std::vector<std::string> before = events;
    // A full press through the pointer handlers. The icon is still waiting for the result of its
    // first try, so no new request may appear.
    Detector(fire).OnPointerDown(press);
    Detector(fire).OnPointerUp(press);
    EXPECT_EQ(events, before);
    fire->ExecuteResult(true);
    EXPECT_TRUE(executed);
    Detector(fire).OnPointerDown(press);
    Detector(fire).OnPointerUp(press);
    EXPECT_EQ(events.back(), "try Fireball @0");
    // The new entry has the same text as the first one, so only the size proves that the second
    // tap got through.
    EXPECT_EQ(events.size(), before.size() + 1);
}

TEST_F(AbilityIcons, DisabledIconsHearNoGestures) {
    Fire* fire = Icon<Fire>();
    fire->GetSceneObject()->SetActive(false);
    // Raised while the icon is inactive, this tap is lost and not saved up. Only the tap after
    // reactivation is recorded.
    Detector(fire).OnTap()();
    fire->GetSceneObject()->SetActive(true);
    Detector(fire).OnTap()();
    EXPECT_EQ(events, (std::vector<std::string>{"try Fireball @0"}));
}

class Monster : public test::NullMonster {};
class MonsterPart : public Character, public IMonsterPart {
public:
    // The reference reads null once the monster is destroyed, so a part that outlives its monster
    // reports no owner.
    engine::Ref<Monster> monster;
    IMonster* GetOwnerMonster() const override { return monster.Get(); }
};
class Arrow : public SpendableAbility {
public:
    std::string SpendableId() const override { return BowArrowId; }
};

TEST(SpendableAbilityTest, HitsAreCreditedToTheMonsterBehindThem) {
    engine::Engine e(engine::test::QuietOptions());
    auto* monster = engine::SceneObject::Create("Demon")->AddComponent<Monster>();
    auto* part = engine::SceneObject::Create("DemonChild")->AddComponent<MonsterPart>();
    part->monster = monster;
    // A plain interactable is neither a monster nor a part of one, so a hit on it is credited to
    // nobody, just as a null hit is.
    auto* prop = engine::SceneObject::Create("Barrel")->AddComponent<Interactable>();
    EXPECT_EQ(SpendableAbility::GetMonster(monster), monster);
    EXPECT_EQ(SpendableAbility::GetMonster(part), monster);
    EXPECT_EQ(SpendableAbility::GetMonster(prop), nullptr);
    EXPECT_EQ(SpendableAbility::GetMonster(nullptr), nullptr);
    engine::Destroy(monster->GetSceneObject());
    // The part still exists, but its monster is gone. The lookup gives null in the same frame,
    // with no step needed.
    EXPECT_EQ(SpendableAbility::GetMonster(part), nullptr);
}

TEST(SpendableAbilityTest, EachUseRecordsItsOwner) {
    engine::Engine e(engine::test::QuietOptions());
    auto* arrow = engine::SceneObject::Create("Arrow")->AddComponent<Arrow>();
    auto* player = engine::SceneObject::Create("Player")->AddComponent<Character>();
    auto* nira = engine::SceneObject::Create("Nira")->AddComponent<Character>();
    EXPECT_EQ(arrow->GetOwner(), nullptr);
    arrow->Execute(player);
    EXPECT_EQ(arrow->GetOwner(), player);
    // The overload with positions must record the owner too, and the latest user replaces the
    // earlier one.
    arrow->Execute(nira, {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(arrow->GetOwner(), nira);

    auto* factory = engine::SceneObject::Create("Icons")->AddComponent<SpendableAbilityIconFactory>();
    // The factory has been given no entries, so both overloads return null for the id.
    EXPECT_EQ(factory->GetNewInstance(arrow->SpendableId()), nullptr);
    EXPECT_EQ(factory->GetNewInstance(arrow->SpendableId(), nullptr), nullptr);
}

}  // namespace
}  // namespace location
