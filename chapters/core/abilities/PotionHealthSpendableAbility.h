#pragma once
#include <string>

#include "location/core/SpendableAbility.h"

namespace chapters {

// Names the health potion's spendable id for the chapter's potion rescue; no behaviour of its own.
class PotionHealthSpendableAbility : public location::SpendableAbility {
public:
    static constexpr const char* PotionHealthSpendableId = "09249828-5a24-42d7-88ba-6b93c8ee59c5";
    std::string SpendableId() const override { return PotionHealthSpendableId; }
};

}  // namespace chapters
