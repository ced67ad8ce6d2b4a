/*
 * Ties each spendable ability to an icon class, and a spendable id to that class. The classes
 * differ in their tap or hold base and in the ability type they report. VisitSpendableAbilityIcon
 * compares an id's type with the same constants and hands the matching class to the visitor as a
 * template argument. A further ability needs a class here, a branch in that function and a key in
 * NiraSpendableAbilityIconFactory's list.
 */
#pragma once
#include <string>

#include "chapters/data/NiraConstants.h"
#include "location/core/SpendableAbilityIconHold.h"
#include "location/core/SpendableAbilityIconTap.h"

namespace chapters {

// The chapter bar's icon kinds: each only names the ability it triggers. The bow is held, every
// other ability tapped.
class SpendableAbilityIconFireball : public location::SpendableAbilityIconTap {
public:
    // This has to be the constant that VisitSpendableAbilityIcon tests for this class, or the icon
    // would trigger another ability than its id stands for.
    std::string SpendableAbilityType() const override { return NiraConstants::SpendableAbilities::Offensive::Fireball; }
};

class SpendableAbilityIconShield : public location::SpendableAbilityIconTap {
public:
    std::string SpendableAbilityType() const override { return NiraConstants::SpendableAbilities::Defensive::Shield; }
};

class SpendableAbilityIconLens : public location::SpendableAbilityIconTap {
public:
    std::string SpendableAbilityType() const override { return NiraConstants::SpendableAbilities::Tool::Lens; }
};

class SpendableAbilityIconBowArrow : public location::SpendableAbilityIconHold {
public:
    std::string SpendableAbilityType() const override { return NiraConstants::SpendableAbilities::Offensive::BowArrow; }
};

class SpendableAbilityIconChakra : public location::SpendableAbilityIconTap {
public:
    std::string SpendableAbilityType() const override { return NiraConstants::SpendableAbilities::Offensive::Chakra; }
};

class SpendableAbilityIconLightningBolt : public location::SpendableAbilityIconTap {
public:
    std::string SpendableAbilityType() const override {
        return NiraConstants::SpendableAbilities::Offensive::LightningBolt;
    }
};

class SpendableAbilityIconIceball : public location::SpendableAbilityIconTap {
public:
    std::string SpendableAbilityType() const override { return NiraConstants::SpendableAbilities::Offensive::Iceball; }
};

// Calls `visit.template operator()<Icon>()` with the bar's icon class of the spendable id's ability
// type; false, without a call, for an id whose type has no icon (unknown, or the health potion).
template <class Visit>
bool VisitSpendableAbilityIcon(const std::string& spendableId, Visit&& visit) {
    using Abilities = NiraConstants::SpendableAbilities;
    // Ids are reduced to their type first, so different ids of one type get the same icon class.
    const std::string type = Abilities::GetSpendableTypeFromSpendableId(spendableId);
    // The class must be known at compile time, hence a chain of branches and not a lookup table.
    // At most one branch runs, so the visitor is called once or not at all.
    if (type == Abilities::Offensive::Fireball)
        visit.template operator()<SpendableAbilityIconFireball>();
    else if (type == Abilities::Defensive::Shield)
        visit.template operator()<SpendableAbilityIconShield>();
    else if (type == Abilities::Tool::Lens)
        visit.template operator()<SpendableAbilityIconLens>();
    else if (type == Abilities::Offensive::BowArrow)
        visit.template operator()<SpendableAbilityIconBowArrow>();
    else if (type == Abilities::Offensive::Chakra)
        visit.template operator()<SpendableAbilityIconChakra>();
    else if (type == Abilities::Offensive::LightningBolt)
        visit.template operator()<SpendableAbilityIconLightningBolt>();
    else if (type == Abilities::Offensive::Iceball)
        visit.template operator()<SpendableAbilityIconIceball>();
    else
        return false;
    // Reached only after the visitor has been called; its own result is not looked at.
    return true;
}

}  // namespace chapters
