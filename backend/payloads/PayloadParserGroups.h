#pragma once
// The parsers of PayloadParsers(), in two files so that no one compiler job instantiates the JSON
// reader and writer for every record.
#include <span>

#include "backend/payloads/PayloadParsers.h"

namespace backend::detail {

// App data, game definitions, player state, transactions and their answers.
std::span<const PayloadParser> GamePayloadParsers();
// Account, avatar, market, leaderboards, translations.
std::span<const PayloadParser> AccountPayloadParsers();

}  // namespace backend::detail
