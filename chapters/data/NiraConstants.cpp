/*
 * Translates between backend spendable ids and ability type names by scanning one small table from
 * the top, in either direction. The first match wins, so ids and type names must both stay unique
 * for the two lookups to mirror each other. A miss is logged and answered with the empty string,
 * which callers have to handle.
 */
#include "chapters/data/NiraConstants.h"

#include "engine/core/Log.h"

namespace chapters {

// Built on the first call and kept until the program ends, so the returned reference can be held.
const std::vector<std::pair<std::string, std::string>>& NiraConstants::SpendableAbilities::ReferenceTable() {
    // Never changes after it is built, so one table serves every engine.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", Offensive::Fireball},
        {"108fc22f-f1a0-408c-b394-1debe1078661", Defensive::Shield},
        {"4add3a2f-793d-4135-9216-d3c093af9e25", Tool::Lens},
        {"47d4245b-fab2-4643-8282-e2c7cfdaca8f", Offensive::BowArrow},
        {"a97b8370-c547-448d-8983-cc6b3dffe0a5", Offensive::Chakra},
        {"61983326-4221-46e7-8095-ec17abb97d71", Offensive::LightningBolt},
        {"0a25c64a-a3ae-4cf9-84ca-7076d5c27121", Offensive::Iceball},
    };
    return table;
}

std::string NiraConstants::SpendableAbilities::GetSpendableTypeFromSpendableId(const std::string& spendableId) {
    for (const auto& [id, type] : ReferenceTable())
        if (id == spendableId) return type;
    engine::Debug::LogWarning("NiraConstants does not contain spendable ability id: " + spendableId);
    return {};
}

std::string NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(const std::string& spendableType) {
    for (const auto& [id, type] : ReferenceTable())
        if (type == spendableType) return id;
    engine::Debug::LogWarning("NiraConstants does not contain spendable ability type: " + spendableType);
    return {};
}

}  // namespace chapters
