#pragma once
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/PayloadTypes.h"

namespace backend {

// The legacy data manager's look-ups over the current game's item tables that the requirement
// checks of the legacy player-data store read. The manager registers itself with SetCurrent;
// with none registered the checks see no requirements and no groups.
class ILegacyItemTables {
public:
    virtual ~ILegacyItemTables() = default;

    // The collectible's own required spendables when it has any, else those of its
    // multi-spendable requirement; none for an unknown collectible or when it has neither.
    virtual std::optional<IdCounts> GetSpendablesRequired(const std::string& collectibleId) const = 0;
    // Group id -> total required of the collectible's multi-spendable requirement; none without one.
    virtual std::optional<IdCounts> GetMultiSpendableTypesRequired(
        const std::string& collectibleId) const = 0;
    // The spendable ids of a group; null when the game defines no such group.
    virtual const std::vector<std::string>* GetMultiSpendableTypeDefinitionById(
        const std::string& id) const = 0;

    // The registered tables of the current engine; null when none.
    static ILegacyItemTables* Current();
    static void SetCurrent(ILegacyItemTables* tables);
};

}  // namespace backend
