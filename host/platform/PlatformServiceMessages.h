/*
 * Turns a typed record into an outgoing host message and hands it to SendHostMessage, with the
 * JSON written only when the message's writer is called. Analytics events take one extra step:
 * they are wrapped in a PayloadMessageAnalytic and sent by the same path.
 */
#pragma once
// The sending templates of IPlatformService. Pulls in the JSON writer: include from .cpp files.
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "host/analytics/EventPayload.h"
#include "host/messages/HostMessageJson.h"
#include "host/messages/PayloadMessageAnalytic.h"
#include "host/platform/IPlatformService.h"

namespace host {

template <class T>
void IPlatformService::SendPayloadMessage(const T& record) {
    static_assert(std::is_base_of_v<PayloadMessage, T>, "host messages derive from PayloadMessage");
    // The writer captures record by reference, so it must not be called after record is gone.
    OutgoingHostMessage message{record, engine::FullTypeName(typeid(T)),
                                [&record](bool indented) { return WriteHostMessage(record, indented); }};
    SendHostMessage(message);
}

template <class T>
void IPlatformService::SendPayloadAnalytic(const T& event) {
    static_assert(std::is_base_of_v<EventPayload, T>, "analytics events derive from EventPayload");
    PayloadMessageAnalytic<T> message;
    message.eventName = event.eventName();
    message.properties = event;
    SendPayloadMessage(message);
}

}  // namespace host
