#pragma once
#include <string_view>

namespace engine::net {

// Why an exchange ended without a complete answer. `None` means an answer arrived, whatever its
// status; the status tells success from an HTTP error.
enum class HttpFailure {
    None,
    Cancelled,       // a cancellation was requested (token, or the client disposed)
    TimedOut,        // the time-out elapsed
    ConnectFailed,   // no connection: refused, unreachable, name not resolved
    TransferFailed,  // the connection broke mid-exchange: reset, dropped, short body
    TlsFailed,       // the TLS handshake or the certificate check failed
    Other,           // anything else: malformed URL, unsupported scheme, local file error
};

std::string_view HttpFailureName(HttpFailure failure);

}  // namespace engine::net
