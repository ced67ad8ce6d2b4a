#pragma once
#include <string>

#include "engine/crypto/Guid.h"

namespace backend {

// The id of one record the backend is to take once (a play's result, a purchase, a batch). It goes
// with every send of that record (the request's own retries, the player's retry, a resend after a
// restart) as the request header "Idempotency-Key": the backend keeps the first outcome for an id
// and answers a repeat with it instead of taking the record again. A header rather than a body key,
// so the records keep exactly the keys the backend reads.
inline constexpr const char* kClientIdHeader = "Idempotency-Key";

// A fresh id: a random GUID in its 36-character text form.
inline std::string NewClientId() { return engine::crypto::Guid::NewGuid().ToString(); }

}  // namespace backend
