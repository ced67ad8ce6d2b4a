/*
 * Maps a response's status code to its name.
 */
#include "engine/net/HttpResponse.h"

#include "engine/compat/HttpStatus.h"

namespace engine::net {

std::string HttpResponse::StatusName() const {
    // Tests status, not `failure`: a transfer stalled after a 200 still gets a name.
    return status > 0 ? compat::HttpStatusName(status) : std::string();
}

}  // namespace engine::net
