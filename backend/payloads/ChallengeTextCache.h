#pragma once
#include <optional>
#include <string>

#include "engine/compat/DateTime.h"

namespace backend {

// The derived values a challenge record computes once from its texts: start and end in the
// device's local time and the short description. Shared by the running and previous challenge.
class ChallengeTextCache {
public:
    // The text read as a date and time, in local time. A text that does not parse logs
    // "Couldn't parse Date: <text> - <reason>" and gives now (start) or now plus one day (end).
    engine::compat::DateTime StartedAt(const std::string& text) const;
    engine::compat::DateTime EndsAt(const std::string& text) const;
    // The description up to its first " (" when that is not at its start; empty (and not cached)
    // for an empty description.
    const std::string& ShortDescription(const std::string& description) const;

private:
    mutable std::optional<engine::compat::DateTime> _startedAt;
    mutable std::optional<engine::compat::DateTime> _endsAt;
    mutable std::string _shortDescription;
};

}  // namespace backend
