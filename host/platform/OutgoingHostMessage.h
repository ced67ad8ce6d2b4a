#pragma once
#include <functional>
#include <string>

#include "host/messages/PayloadMessage.h"

namespace host {

// One host message on its way out, before it is written: the record (the editor answers some
// records itself), the full name of the record's type (for the log line) and the writer of the
// envelope's JSON text, compact or indented. Valid only during the send that made it.
struct OutgoingHostMessage {
    const PayloadMessage& record;
    std::string typeName;
    std::function<std::string(bool indented)> write;
};

}  // namespace host
