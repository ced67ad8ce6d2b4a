/*
 * Turns an HTTP status code into its name by binary search in a constant table, and falls back to
 * the decimal number for codes the table lacks.
 */
#include "engine/compat/HttpStatus.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine::compat {

namespace {

// Entries must stay in ascending order of code, each code once, because HttpStatusName searches by
// bisection; an entry out of place could hide itself or its neighbours. A new code goes in at its
// sorted position, not at the end.
constexpr std::pair<int, const char*> kNames[] = {
    {100, "Continue"},
    {101, "SwitchingProtocols"},
    {102, "Processing"},
    {103, "EarlyHints"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "NonAuthoritativeInformation"},
    {204, "NoContent"},
    {205, "ResetContent"},
    {206, "PartialContent"},
    {207, "MultiStatus"},
    {208, "AlreadyReported"},
    {226, "IMUsed"},
    {300, "Ambiguous"},
    {301, "Moved"},
    {302, "Redirect"},
    {303, "RedirectMethod"},
    {304, "NotModified"},
    {305, "UseProxy"},
    {306, "Unused"},
    {307, "RedirectKeepVerb"},
    {308, "PermanentRedirect"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {402, "PaymentRequired"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {406, "NotAcceptable"},
    {407, "ProxyAuthenticationRequired"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "LengthRequired"},
    {412, "PreconditionFailed"},
    {413, "RequestEntityTooLarge"},
    {414, "RequestUriTooLong"},
    {415, "UnsupportedMediaType"},
    {416, "RequestedRangeNotSatisfiable"},
    {417, "ExpectationFailed"},
    {421, "MisdirectedRequest"},
    {422, "UnprocessableEntity"},
    {423, "Locked"},
    {424, "FailedDependency"},
    {426, "UpgradeRequired"},
    {428, "PreconditionRequired"},
    {429, "TooManyRequests"},
    {431, "RequestHeaderFieldsTooLarge"},
    {451, "UnavailableForLegalReasons"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
    {505, "HttpVersionNotSupported"},
    {506, "VariantAlsoNegotiates"},
    {507, "InsufficientStorage"},
    {508, "LoopDetected"},
    {510, "NotExtended"},
    {511, "NetworkAuthenticationRequired"},
};

}  // namespace

std::string HttpStatusName(int code) {
    auto it = std::lower_bound(std::begin(kNames), std::end(kNames), code,
                               [](const auto& entry, int c) { return entry.first < c; });
    // lower_bound gives the first entry not less than code, which need not be equal: 418 lands on
    // 421, and 600 on the end. Testing for the end first keeps the dereference inside the table.
    if (it != std::end(kNames) && it->first == code) {
        return it->second;
    }
    return std::to_string(code);
}

}  // namespace engine::compat
