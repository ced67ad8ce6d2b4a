#pragma once
#include <string>

#include "engine/json/OrderedMap.h"

namespace backend {

// Counts keyed by a backend id (spendable, collectible, group id), walked in the order received.
using IdCounts = engine::OrderedMap<std::string, int>;

// Per monster id: {"spawned": count, "killed": count}, the counts as decimal texts.
using AccomplishmentCounts = engine::OrderedMap<std::string, engine::OrderedMap<std::string, std::string>>;

}  // namespace backend
