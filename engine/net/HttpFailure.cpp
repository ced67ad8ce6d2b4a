/*
 * Gives each failure kind a name, viewing string literals, so the result stays valid for the
 * program's life.
 */
#include "engine/net/HttpFailure.h"

namespace engine::net {

std::string_view HttpFailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None:
            return "None";
        case HttpFailure::Cancelled:
            return "Cancelled";
        case HttpFailure::TimedOut:
            return "TimedOut";
        case HttpFailure::ConnectFailed:
            return "ConnectFailed";
        case HttpFailure::TransferFailed:
            return "TransferFailed";
        case HttpFailure::TlsFailed:
            return "TlsFailed";
        case HttpFailure::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators.
    return "Other";
}

}  // namespace engine::net
