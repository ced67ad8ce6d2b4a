#pragma once
#include <string>

namespace engine::compat {

// The name the runtime prints for an HTTP status code (its HttpStatusCode member), e.g.
// 404 -> "NotFound". Where the enum has two names for one code, the one the runtime's ToString
// gives is used: 300 "Ambiguous", 301 "Moved", 302 "Redirect", 303 "RedirectMethod",
// 307 "RedirectKeepVerb". A code without a member prints as its number ("418").
std::string HttpStatusName(int code);

}  // namespace engine::compat
