/*
 * Joins the two parser groups into one table, built on first use, and finds entries in it by exact
 * name.
 */
#include "backend/payloads/PayloadParsers.h"

#include <vector>

#include "backend/payloads/PayloadParserGroups.h"

namespace backend {

std::span<const PayloadParser> PayloadParsers() {
    static const std::vector<PayloadParser> parsers = [] {
        std::vector<PayloadParser> all;
        for (auto group : {detail::GamePayloadParsers(), detail::AccountPayloadParsers()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return parsers;
}

const PayloadParser* FindPayloadParser(std::string_view name) {
    // The first match wins, games before accounts. The pointer stays valid because the table is
    // never changed once built.
    for (const auto& parser : PayloadParsers())
        if (parser.name == name) return &parser;
    return nullptr;
}

}  // namespace backend
