/*
 * Works out a challenge's local start, local end and short description on first request and keeps
 * them in mutable members, so that const getters can fill them. Once a value is filled, later
 * calls return it without looking at the text they are given.
 */
#include "backend/payloads/ChallengeTextCache.h"

#include "backend/payloads/PayloadClock.h"
#include "engine/core/Log.h"

namespace backend {

namespace {

using engine::compat::DateTime;

// Parsed and converted to UTC; on failure the fallback (already UTC). Then local time.
DateTime ParseOr(const std::string& text, DateTime fallbackUtc) {
    DateTime parsed;
    if (engine::compat::TryParseIso8601(text, parsed)) return parsed.ToUniversalTime().ToLocalTime();
    engine::Debug::LogError("Couldn't parse Date: " + text + " - String '" + text +
                            "' was not recognized as a valid DateTime.");
    return fallbackUtc.ToLocalTime();
}

}  // namespace

DateTime ChallengeTextCache::StartedAt(const std::string& text) const {
    // A fallback is kept like a parsed time, so a bad text is logged once and "now" stays the
    // moment of the first call.
    if (!_startedAt) _startedAt = ParseOr(text, WallClockUtcNow());
    return *_startedAt;
}

DateTime ChallengeTextCache::EndsAt(const std::string& text) const {
    if (!_endsAt) _endsAt = ParseOr(text, WallClockUtcNow().AddDays(1));
    return *_endsAt;
}

const std::string& ChallengeTextCache::ShortDescription(const std::string& description) const {
    if (!_shortDescription.empty()) return _shortDescription;
    size_t cut = description.find(" (");
    // "Run far (any map)" gives "Run far", while " (any map)" is kept whole, since cutting at 0
    // would leave nothing.
    _shortDescription = cut != std::string::npos && cut >= 1 ? description.substr(0, cut) : description;
    return _shortDescription;
}

}  // namespace backend
