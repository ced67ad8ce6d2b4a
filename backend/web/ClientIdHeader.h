#pragma once
#include <string>

#include "backend/payloads/ClientId.h"
#include "backend/web/IWebService.h"

namespace backend {

// Adds the record's "Idempotency-Key" header; nothing for an empty id.
inline void AddClientIdHeader(IWebService& webService, const std::string& clientId) {
    if (!clientId.empty()) webService.AddRequestHeader(kClientIdHeader, clientId);
}

}  // namespace backend
