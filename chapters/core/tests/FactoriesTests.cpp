/*
 * Checks that factories build objects from registered templates, that pools number and parent what
 * they build, and that the chapter's own templates come out fully wired. The fixture holds one
 * engine and one root object; templates are registered in the engine under a key, factories on the
 * root map a type name to such a key, and pools draw on a factory. A template therefore has to be
 * registered, and its factory assigned to the pool, before objects are asked for. A separate test
 * moves a player by hand and steps the engine to see when a footstep is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/BubbleMessageFactory.h"
#include "chapters/core/ChapterTemplates.h"
#include "chapters/core/DemonFactory.h"
#include "chapters/core/DemonFactoryPool.h"
#include "chapters/core/MonkeySoldierFactory.h"
#include "chapters/core/MonkeySoldierFactoryPool.h"
#include "chapters/core/Nira.h"
#include "chapters/core/NiraFactory.h"
#include "chapters/core/Player.h"
#include "chapters/core/PlayerFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/AnimatorController.h"
#include "host/log/DeveloperLog.h"

namespace chapters::factories_tests {

// Each template marks its object with a child named after the template, so a test can tell
// which template an object was made from after the pool renamed it.
void RegisterMarked(engine::Engine& e, const std::string& key) {
    // The key is captured by value because the template function can run long after this call has
    // returned and its reference has gone. Key "A" gives a child called "MadeA".
    e.GetTemplates().Register(key, [key](engine::SceneObject& root) {
        engine::SceneObject::Create("Made" + key)->GetTransform()->SetParent(root.GetTransform(), false);
    });
}

// Looks at the first child alone, so the marker has to be the first thing parented to the object.
// An object without children yields an empty string rather than an access past the end.
std::string MadeFrom(engine::SceneObject* object) {
    return object->GetTransform()->ChildCount() ? object->GetTransform()->GetChild(0)->GetSceneObject()->Name() : "";
}

class Factories : public ::testing::Test {
public:
    // Has to stay above root: members are initialised in declaration order, and Create is given no
    // engine, so one must already exist when root is made.
    engine::Engine e{engine::test::QuietOptions()};
    engine::SceneObject* root = engine::SceneObject::Create("ChapterArena");

    template <class F>
    F* MakeFactory(const std::vector<std::pair<std::string, std::string>>& entries) {
        // Each call adds another component to the same root, so several factories of one type can
        // sit side by side with different entries.
        auto* factory = root->AddComponent<F>();
        for (auto& [type, key] : entries) factory->Templates.push_back({type, key});
        return factory;
    }

    std::vector<engine::SceneObject*> Pooled(location::FactoryPool* pool, int n) {
        std::vector<engine::SceneObject*> objects;
        // Takes objects out one by one and keeps that order, which the name checks rely on. The
        // caller passes an n that the pool can supply.
        for (int i = 0; i < n; ++i) objects.push_back(pool->RemoveFromPool());
        return objects;
    }
};

TEST_F(Factories, AFilteredDemonPoolNamesItsObjectsInOrderAndMixesTheFilter) {
    RegisterMarked(e, "A");
    RegisterMarked(e, "B");
    // Registered and offered by the factory but left out of the filter: a pool that ignored its
    // filter could produce "MadeDemonTemplate" and fail the check below.
    RegisterMarked(e, "DemonTemplate");
    auto* pool = root->AddComponent<DemonFactoryPool>();
    pool->demonFactory = MakeFactory<DemonFactory>({{"A", "A"}, {"B", "B"}, {"Demon", "DemonTemplate"}});
    pool->SetFilter({"A", "B"});
    pool->PoolObjects(root->GetTransform(), 5);
    ASSERT_EQ(pool->PooledObjectsCount(), 5);
    int i = 0;
    for (engine::SceneObject* o : Pooled(pool, 5)) {
        // The counter is raised before use, so names run from Demon1 to Demon5 whichever template
        // was picked.
        EXPECT_EQ(o->Name(), "Demon" + std::to_string(++i));
        EXPECT_TRUE(MadeFrom(o) == "MadeA" || MadeFrom(o) == "MadeB") << MadeFrom(o);
        EXPECT_EQ(o->GetTransform()->Parent(), root->GetTransform());
        // Objects leave the pool still inactive; switching them on is up to whoever takes them.
        EXPECT_FALSE(o->ActiveSelf());
    }
}

TEST_F(Factories, PoolsWithoutAFilterUseTheirOwnKeyAndGrowOnlyToTheCount) {
    RegisterMarked(e, "DemonTemplate");
    RegisterMarked(e, "SoldierTemplate");
    auto* demons = root->AddComponent<DemonFactoryPool>();
    demons->demonFactory = MakeFactory<DemonFactory>({{"Demon", "DemonTemplate"}});
    demons->SetFilter({});  // set but empty: no filter
    auto* soldiers = root->AddComponent<MonkeySoldierFactoryPool>();
    soldiers->monkeySoldierFactory = MakeFactory<MonkeySoldierFactory>({{"MonkeySoldier", "SoldierTemplate"}});

    soldiers->PoolObjects(root->GetTransform(), 3);
    // The argument is a total, not an amount to add: going from 3 to 5 continues the numbering
    // with MonkeySoldier4 and MonkeySoldier5, and the later request for 2 is already met.
    soldiers->PoolObjects(root->GetTransform(), 5);
    soldiers->PoolObjects(root->GetTransform(), 2);
    demons->PoolObjects(root->GetTransform(), 2);

    std::vector<std::string> names;
    for (engine::SceneObject* o : Pooled(soldiers, 5)) names.push_back(o->Name() + "/" + MadeFrom(o));
    for (engine::SceneObject* o : Pooled(demons, 2)) names.push_back(o->Name() + "/" + MadeFrom(o));
    EXPECT_EQ(names, (std::vector<std::string>{"MonkeySoldier1/MadeSoldierTemplate", "MonkeySoldier2/MadeSoldierTemplate",
                                               "MonkeySoldier3/MadeSoldierTemplate", "MonkeySoldier4/MadeSoldierTemplate",
                                               "MonkeySoldier5/MadeSoldierTemplate", "Demon1/MadeDemonTemplate",
                                               "Demon2/MadeDemonTemplate"}));
}

TEST_F(Factories, ComponentAndObjectFactoriesHandBackWhatTheirTemplateMakes) {
    e.GetTemplates().Register("PlayerTemplate", [](engine::SceneObject& o) { o.AddComponent<Player>(); });
    e.GetTemplates().Register("Plain", [](engine::SceneObject&) {});
    auto* players = MakeFactory<PlayerFactory>({{"Player", "PlayerTemplate"}});
    // The type is found here, but the object its template makes has no Player component, so the
    // factory has nothing to return and gives null.
    auto* wrongPlayers = MakeFactory<PlayerFactory>({{"Player", "Plain"}});
    auto* bubbles = MakeFactory<BubbleMessageFactory>({{"BubbleMessage", "Plain"}});
    // Here the lookup itself fails, since no entry has the type BubbleMessage; the result is null
    // too.
    auto* noBubbles = MakeFactory<BubbleMessageFactory>({{"Other", "Plain"}});

    Player* player = players->GetNewInstance(root->GetTransform());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetTransform()->Parent(), root->GetTransform());
    EXPECT_EQ(wrongPlayers->GetNewInstance(), nullptr);
    engine::SceneObject* bubble = bubbles->GetNewInstance(root->GetTransform());
    ASSERT_NE(bubble, nullptr);
    // Without a pool to rename it, the object keeps the key of its template as its name.
    EXPECT_EQ(bubble->Name(), "Plain");
    EXPECT_EQ(noBubbles->GetNewInstance(root->GetTransform()), nullptr);
}

TEST_F(Factories, ThePlayerSoundsAStepOnlyAfterMovingFarEnoughOverTheGround) {
    auto* player = engine::SceneObject::Create("Player")->AddComponent<Player>();
    auto clip = engine::AudioClip::Create("Step", 10, 1, 1000);
    player->_sfxFootstep = {clip};
    player->_audioSource = player->GetSceneObject()->AddComponent<engine::AudioSource>();
    engine::Transform* t = player->GetTransform();
    struct Leg {
        engine::Vector3 step;
        std::vector<bool> sounds;
    };
    // With 0.3 a frame, 0.3 from the last sounded spot is too little and 0.6 is enough, so every
    // second frame sounds. The vertical leg climbs 1.5 in total and stays silent, as height does
    // not count.
    const Leg legs[] = {
        {{0.3f, 0, 0}, {false, true, false, true}},
        {{0, 0.5f, 0}, {false, false, false}},
    };
    for (const Leg& leg : legs) {
        std::vector<bool> sounded;
        for (size_t i = 0; i < leg.sounds.size(); ++i) {
            engine::Vector3 before = player->lastPos;
            t->SetPosition(t->Position() + leg.step);
            e.Step();
            // The sound is not listened to; a change of lastPos is taken as the sign that a step
            // was counted.
            sounded.push_back(!(player->lastPos == before));
        }
        EXPECT_EQ(sounded, leg.sounds);
    }
}


TEST_F(Factories, TheChapterTemplatesMakeAWiredHeroineAndABreakableProp) {
    auto graph = engine::AnimatorController::FromJson(
        R"({"parameters": [ {"name": "Walk", "type": "bool"} ], "layers": [ {"states": [ {"name": "Idle"} ]} ]})");
    // Stops the test here on bad JSON, because the next line dereferences the result.
    ASSERT_TRUE(graph);
    RegisterChapterTemplates({std::make_shared<const engine::AnimatorController>(*graph)});
    auto* factory = MakeFactory<NiraFactory>({{"Nira", "Nira"}});
    Nira* nira = factory->GetNewInstance(root->GetTransform());
    ASSERT_NE(nira, nullptr);
    EXPECT_TRUE(nira->animator);
    EXPECT_TRUE(nira->InteractableDetector());
    nira->PlayWalkAnimation();
    EXPECT_TRUE(nira->animator->GetBool("Walk"));
    // Her bubble sits over the template's own head joint, with nothing reported missing.
    std::vector<std::string> warnings;
    // Subscribed before the bubble is shown, so a warning raised while it is being placed is
    // caught.
    host::DeveloperLog::OnWarning() += [&](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
    nira->ShowMessageBubble("hello");
    engine::Transform* head = nira->GetTransform()->Find(Nira::HEAD_JOINT_PATH);
    engine::Transform* bubble = nira->GetTransform()->Find("BubbleMessage");
    ASSERT_TRUE(head && bubble);
    EXPECT_EQ(bubble->Position(), head->Position() + engine::Vector3(0, Nira::BUBBLE_MESSAGE_OFFSET_Y, Nira::BUBBLE_MESSAGE_OFFSET_Z));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    auto* prop = engine::InstantiateTemplate("BreakableProp")->GetComponent<BreakableFXController>();
    ASSERT_NE(prop, nullptr);
    // The pieces are counted after a frame has run, not straight after instantiation.
    e.Step();
    EXPECT_EQ(prop->pieces.size(), 4u);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace chapters::factories_tests
