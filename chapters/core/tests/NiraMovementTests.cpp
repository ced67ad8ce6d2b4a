/*
 * Feeds collision entries and exits to the component that picks the heroine's next demon, and
 * checks which demon it announces and what it warns about. The fixture records both in lists, in
 * order of arrival. A second component, which picks random stroll targets after a delay, is tested
 * on objects of its own by stepping frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/core/NiraMovementDemon.h"
#include "chapters/core/NiraMovementRandom.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "location/core/tests/NullMonster.h"
#include "engine/core/tests/TestEngine.h"
#include "host/log/DeveloperLog.h"
#include "location/core/Character.h"
#include "location/core/IMonster.h"

namespace chapters::nira_movement_tests {

// Stand-ins named as the demon's classes are: the driver matches the hit part by its exact type.
class DemonChild : public location::Character {};
// Derives from the matched type without being it, so a check by dynamic_cast would wrongly accept
// it.
class SubDemonChild : public DemonChild {};
class FakeDemon : public location::test::NullMonster {};

class Movement : public ::testing::Test {
public:
    // Must stay the first member: members are initialized in order of declaration, and the
    // driver's initializer already creates a scene object.
    engine::Engine e{engine::test::QuietOptions()};
    NiraMovementDemon* driver = engine::SceneObject::Create("Nira")->AddComponent<NiraMovementDemon>();
    std::vector<std::string> announced;
    std::vector<std::string> warnings;

    Movement() {
        host::DeveloperLog::OnWarning() += [this](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
        driver->Setup();
        // The driver hands over the transform of the hit part, so the demon's name is read from
        // its parent.
        driver->OnTargetTransformSelected = [this](engine::Transform* t) {
            announced.push_back(t->Parent()->GetSceneObject()->Name());
        };
    }

    // Builds the two levels the driver expects: the monster on the named object and the hit part
    // on a child. The child is what gets passed to the collision calls.
    DemonChild* MakeDemon(const std::string& name, engine::Vector3 position) {
        engine::SceneObject* demon = engine::SceneObject::Create(name);
        demon->AddComponent<FakeDemon>();
        demon->GetTransform()->SetPosition(position);
        engine::SceneObject* part = engine::SceneObject::Create("Hit");
        part->GetTransform()->SetParent(demon->GetTransform(), false);
        return part->AddComponent<DemonChild>();
    }
};

// The first entry is announced at once; later ones wait for FindNextTarget, even when they are
// nearer. Near and Tie both lie 2 units away, at z = 2 and z = -2.
TEST_F(Movement, TheFirstDemonIsAnnouncedThenTheNearestAfterAKill) {
    DemonChild* far = MakeDemon("Far", {0, 0, 5});
    DemonChild* near = MakeDemon("Near", {0, 0, 2});
    DemonChild* tie = MakeDemon("Tie", {0, 0, -2});
    driver->DoEnterCollisionInteractableDetector(far);
    driver->DoEnterCollisionInteractableDetector(near);
    driver->DoEnterCollisionInteractableDetector(tie);
    EXPECT_EQ(announced, (std::vector<std::string>{"Far"}));

    driver->DoExitCollisionInteractableDetector(far);
    driver->FindNextTarget();  // Near and Tie are as far: the earlier arrival wins
    EXPECT_EQ(announced, (std::vector<std::string>{"Far", "Near"}));
    // Near is destroyed with no exit call, so the driver has to pass over a demon that vanished
    // while listed.
    engine::DestroyImmediate(near->GetTransform()->Parent()->GetSceneObject());
    driver->FindNextTarget();
    EXPECT_EQ(announced, (std::vector<std::string>{"Far", "Near", "Tie"}));
}

TEST_F(Movement, RepeatedEntriesAndUnknownExitsAreWarnedAndOtherPartsIgnored) {
    DemonChild* demon = MakeDemon("Demon1", {0, 0, 1});
    engine::SceneObject* other = engine::SceneObject::Create("Sub");
    other->AddComponent<FakeDemon>();
    auto* sub = other->AddComponent<SubDemonChild>();
    driver->DoEnterCollisionInteractableDetector(sub);
    EXPECT_FALSE(driver->IsDemonNearby());

    driver->DoEnterCollisionInteractableDetector(demon);
    // The repeated entry adds nothing to the list but is announced again.
    driver->DoEnterCollisionInteractableDetector(demon);
    EXPECT_EQ(driver->demons.size(), 1u);
    EXPECT_EQ(announced, (std::vector<std::string>{"Demon1", "Demon1"}));
    DemonChild* stranger = MakeDemon("Demon2", {0, 0, 1});
    driver->DoExitCollisionInteractableDetector(stranger);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"Failed to add demon: Already exists. Demon1",
                                        "Failed to delete demon: Not Found: Demon2 -> 1"}));
}

TEST_F(Movement, StrollTargetsLieInFrontWithinTwoUnitsAndEachDelayedCallAnnounces) {
    const engine::Vector3 straight = NiraMovementRandom::LocalTarget(0, 2);
    EXPECT_NEAR(straight.x, 0, 1e-6f);
    EXPECT_NEAR(straight.z, 2, 1e-6f);

    engine::SceneObject* root = engine::SceneObject::Create("Root");
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    parent->GetTransform()->SetParent(root->GetTransform(), false);
    engine::SceneObject* nira = engine::SceneObject::Create("Nira");
    nira->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* stroll = nira->AddComponent<NiraMovementRandom>();
    std::vector<engine::Vector3> targets;
    stroll->OnTargetSelected = [&](engine::Vector3 p, engine::Quaternion) { targets.push_back(p); };
    stroll->StartFindNextTarget(nira->GetTransform());
    for (int i = 0; i < 10; ++i) e.Step();
    // The second call comes 10 frames after the first and must neither cancel nor restart it. At
    // frame 35 the first has announced and the second, 25 frames old, has not; by frame 50 both
    // have.
    stroll->StartFindNextTarget(nira->GetTransform());
    for (int i = 0; i < 25; ++i) e.Step();
    EXPECT_EQ(targets.size(), 1u);
    for (int i = 0; i < 15; ++i) e.Step();
    ASSERT_EQ(targets.size(), 2u);
    // The targets are random, so only their bounds are checked, with a small allowance for
    // rounding.
    for (const engine::Vector3& t : targets) {
        EXPECT_LE(t.Magnitude(), 2.0001f);
        EXPECT_GE(t.z, -1e-5f);
    }
}

}  // namespace chapters::nira_movement_tests
