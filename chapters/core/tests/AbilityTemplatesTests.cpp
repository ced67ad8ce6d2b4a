/*
 * Checks that the registered ability templates build objects with the expected components, and
 * then follows one iceball from its template to its burst. The templates have to be registered
 * with a running engine before a key is instantiated.
 */
#include <gtest/gtest.h>

#include <string>

#include "chapters/core/Player.h"
#include "chapters/core/abilities/AbilityTemplates.h"
#include "chapters/core/abilities/ArrowFXController.h"
#include "chapters/core/abilities/BowFXController.h"
#include "chapters/core/abilities/ChakraFXController.h"
#include "chapters/core/abilities/Iceball.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/core/tests/CharacterFixtures.h"
#include "engine/core/Templates.h"
#include "engine/render/LineRenderer.h"

namespace chapters {
namespace {

// A key that yields no object gives false instead of a crash, and so does an object without a T on
// itself.
template <class T>
bool Makes(const std::string& key) {
    engine::SceneObject* o = engine::InstantiateTemplate(key);
    return o && o->GetComponent<T>() != nullptr;
}

TEST(AbilityTemplates, EveryKeyBuildsItsComponentAndAnIceballFromItsTemplateEndsInItsBurst) {
    engine::Engine e(engine::test::QuietOptions());
    RegisterAbilityTemplates();
    EXPECT_TRUE(Makes<Fireball>("Fireball"));
    EXPECT_TRUE(Makes<ArrowFXController>("Arrow"));
    EXPECT_TRUE(Makes<engine::LineRenderer>("ArrowTrajectory"));
    EXPECT_TRUE(Makes<BowFXController>("BowArrow"));
    EXPECT_TRUE(Makes<ShieldFXController>("Shield"));
    EXPECT_TRUE(Makes<LensFXController>("Lens"));
    EXPECT_TRUE(Makes<ChakraFXController>("Chakra"));
    // Tested for existence alone, with no component asked for.
    EXPECT_NE(engine::InstantiateTemplate("FireballDeathFX"), nullptr);

    auto* player = engine::SceneObject::Create("Player")->AddComponent<Player>();
    Iceball* iceball = engine::InstantiateTemplate("Iceball")->GetComponent<Iceball>();
    ASSERT_NE(iceball, nullptr);
    // The Ref turns false when its object is destroyed, so it can be tested after the flight, when
    // the raw pointer may dangle.
    engine::Ref<Iceball> alive = iceball;
    iceball->Execute(player, {0, 0, 0}, {0, 0, 1});
    // Half a second has to cover the flight of one unit and the iceball's end.
    e.StepSeconds(0.5);
    EXPECT_FALSE(alive);
    EXPECT_NE(engine::SceneObject::Find("Impact"), nullptr);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace chapters
