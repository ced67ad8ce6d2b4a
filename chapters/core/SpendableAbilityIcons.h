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

}  // namespace chapters
