#pragma once
// Writing host messages as JSON text. Pulls in the JSON library: include from .cpp files only.
#include <string>

#include "engine/json/JsonRecord.h"
#include "host/messages/PayloadSendMessage.h"

namespace host {

// The envelope of `record` as the host receives it: compact on the devices, indented in the
// editor; unset texts and arrays as null; invalid UTF-8 replaced.
template <class T>
std::string WriteHostMessage(const T& record, bool indented = false) {
    engine::json::WriteOptions options;
    options.indented = indented;
    options.writeNulls = true;
    return engine::json::Write(PayloadSendMessage<T>(record), options);
}

}  // namespace host
