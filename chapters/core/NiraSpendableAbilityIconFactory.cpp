#include "chapters/core/NiraSpendableAbilityIconFactory.h"

#include "chapters/data/NiraConstants.h"
#include "engine/core/SceneObject.h"

namespace chapters {

engine::SceneObject* NiraSpendableAbilityIconFactory::GetNewInstance(const std::string& spendableId) {
    return GetNewInstance(spendableId, nullptr);
}

engine::SceneObject* NiraSpendableAbilityIconFactory::GetNewInstance(const std::string& spendableId,
                                                                     engine::Transform* parent) {
    using Types = NiraConstants::FactoryTypes::Spendables;
    // One instance, under the key of the id's own type: the seven keys are a dispatch, not seven
    // instances. An id without a type answers nothing (its lookup warned).
    const std::string type = NiraConstants::SpendableAbilities::GetSpendableTypeFromSpendableId(spendableId);
    for (const char* key : {Types::Fireball, Types::Shield, Types::Lens, Types::BowArrow, Types::Chakra,
                            Types::LightningBolt, Types::Iceball})
        if (type == key) return dynamic_cast<engine::SceneObject*>(GetInstance(key, parent));
    return nullptr;
}

}  // namespace chapters
