#pragma once
#include <string>

#include "location/core/SpendableAbilityIconFactory.h"

namespace chapters {

// Makes the chapter bar's icon of a spendable id: one new instance of the template registered under
// the key of the id's ability type. An id without a type (unknown, or the health potion) makes none.
class NiraSpendableAbilityIconFactory : public location::SpendableAbilityIconFactory {
public:
    engine::SceneObject* GetNewInstance(const std::string& spendableId) override;
    engine::SceneObject* GetNewInstance(const std::string& spendableId, engine::Transform* parent) override;
};

}  // namespace chapters
