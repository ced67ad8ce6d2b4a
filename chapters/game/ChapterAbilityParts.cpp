/*
 * Builds the abilities a chapter asks for and writes each into its own field of the gameplay. The
 * shared templates are filled in first, because the effects are instantiated from templates.
 * Shield, bow and chakra take one path, an ability on a new object with its effect below it; the
 * iceball is put together from components, and the bolt comes whole from its template.
 */
#include "chapters/game/ChapterAbilityParts.h"

#include "chapters/core/DemonTemplates.h"
#include "chapters/core/IceballFactory.h"
#include "chapters/core/NiraLocationGameplay.h"
#include "chapters/core/abilities/BowFXController.h"
#include "chapters/core/abilities/BowSpendableAbility.h"
#include "chapters/core/abilities/ChakraFXController.h"
#include "chapters/core/abilities/ChakraSpendableAbility.h"
#include "chapters/core/abilities/IceballSpendableAbility.h"
#include "chapters/core/abilities/LightningBoltSpendableAbility.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/core/abilities/ShieldSpendableAbility.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/game/ChapterObjectParts.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "location/core/TargetFinder.h"

namespace chapters {

namespace {

using Types = NiraConstants::FactoryTypes::Spendables;

// An ability object with the effect made from `effectTemplate` under it.
template <class Ability, class Effect>
Ability* WithEffect(engine::Transform* parent, const char* name, const char* effectTemplate) {
    // The ability is made and returned even when no effect can be made from the key; FXController
    // then keeps its default.
    engine::SceneObject* object = ChapterChild(parent, name);
    auto* ability = object->AddComponent<Ability>();
    if (engine::SceneObject* fx =
            engine::Engine::Current().GetTemplates().Instantiate(effectTemplate, object->GetTransform()))
        ability->FXController = fx->template GetComponent<Effect>();
    return ability;
}

}  // namespace

void AddChapterAbilities(NiraLocationGameplay& gameplay, engine::Transform* parent,
                         std::initializer_list<ChapterAbility> abilities) {
    RegisterChapterSharedTemplates();
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // An ability named twice is built twice, and the gameplay keeps the later one.
    for (ChapterAbility ability : abilities) {
        switch (ability) {
            case ChapterAbility::Iceball: {
                engine::SceneObject* ice = ChapterChild(parent, "Iceball");
                auto* iceballs = ice->AddComponent<IceballFactory>();
                // The factory maps a type to a template key; for the iceball both are the same
                // string.
                iceballs->Templates = {{Types::Iceball, Types::Iceball}};
                auto* iceball = ice->AddComponent<IceballSpendableAbility>();
                iceball->iceballFactory = iceballs;
                // Finder and factory share the ability's object, so they live and go with it.
                iceball->TargetFinder = ice->AddComponent<location::TargetFinder>();
                gameplay.weapon_Iceball = iceball;
                break;
            }
            case ChapterAbility::Shield:
                gameplay.shieldSpendableAbility =
                    WithEffect<ShieldSpendableAbility, ShieldFXController>(parent, "Shield", Types::Shield);
                break;
            case ChapterAbility::BowArrow:
                gameplay.weapon_Bow =
                    WithEffect<BowSpendableAbility, BowFXController>(parent, "Bow", Types::BowArrow);
                break;
            case ChapterAbility::Chakra:
                gameplay.weapon_Chakra =
                    WithEffect<ChakraSpendableAbility, ChakraFXController>(parent, "Chakra", Types::Chakra);
                break;
            case ChapterAbility::LightningBolt: {
                // The bolt's template is the ability with its effect.
                if (!templates.Has(Types::LightningBolt)) RegisterLightningBoltTemplate();
                // The ability is already on the template's root, so it is looked up here, not
                // added. When nothing is made, the gameplay's field stays as it was.
                if (engine::SceneObject* bolt = templates.Instantiate(Types::LightningBolt, parent))
                    gameplay.weapon_LightningBolt = bolt->GetComponent<LightningBoltSpendableAbility>();
                break;
            }
        }
    }
}

}  // namespace chapters
