// Each host message's envelope writer, compiled once here for every file that sends the message
// (they see only the declarations in host/platform/IPlatformService.h).
#include "host/messages/PayloadLoadingGame.h"
#include "host/messages/PayloadLoadingGameCompleted.h"
#include "host/messages/PayloadLoadingGameError.h"
#include "host/messages/PayloadLoadingGameProgress.h"
#include "host/messages/PayloadLoadingGameStarted.h"
#include "host/messages/PayloadMessageARSupported.h"
#include "host/messages/PayloadMessageBugfender.h"
#include "host/messages/PayloadMessageEngineLoad.h"
#include "host/messages/PayloadMessageEngineReady.h"
#include "host/messages/PayloadMessageError.h"
#include "host/messages/PayloadMessageGameSpawn.h"
#include "host/messages/PayloadMessageGameStatus.h"
#include "host/messages/PayloadMessageNetworkEvent.h"
#include "host/messages/PayloadMessageRecord.h"
#include "host/messages/PayloadMessageRedoAvatarRecord.h"
#include "host/messages/PayloadMessageShare.h"
#include "host/messages/PayloadMessageTotalGameTime.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/messages/PayloadSaveAvatarMessage.h"
#include "host/platform/PlatformServiceMessages.h"

namespace host {

// Each of these lines is an explicit instantiation definition, which emits the code for one record
// type into this object file. A type that is sent but instantiated nowhere still compiles and then
// fails at link time, so a new message needs its own line. The type named is the static one: the
// envelope copies the record into a member of type T, so a derived loading record passed as
// PayloadLoadingGame is sliced and loses its fields.
template void IPlatformService::SendPayloadMessage<PayloadLoadingGame>(const PayloadLoadingGame&);
// The four derived loading records share type 14; Message, "0" to "3", is what tells them apart.
template void IPlatformService::SendPayloadMessage<PayloadLoadingGameCompleted>(const PayloadLoadingGameCompleted&);
template void IPlatformService::SendPayloadMessage<PayloadLoadingGameError>(const PayloadLoadingGameError&);
template void IPlatformService::SendPayloadMessage<PayloadLoadingGameProgress>(const PayloadLoadingGameProgress&);
template void IPlatformService::SendPayloadMessage<PayloadLoadingGameStarted>(const PayloadLoadingGameStarted&);
template void IPlatformService::SendPayloadMessage<PayloadMessageARSupported>(const PayloadMessageARSupported&);
template void IPlatformService::SendPayloadMessage<PayloadMessageBugfender>(const PayloadMessageBugfender&);
// This record and PayloadMessageEngineReady both go out as type 7, with Message "0" here and "2"
// there.
template void IPlatformService::SendPayloadMessage<PayloadMessageEngineLoad>(const PayloadMessageEngineLoad&);
template void IPlatformService::SendPayloadMessage<PayloadMessageEngineReady>(const PayloadMessageEngineReady&);
template void IPlatformService::SendPayloadMessage<PayloadMessageError>(const PayloadMessageError&);
template void IPlatformService::SendPayloadMessage<PayloadMessageGameSpawn>(const PayloadMessageGameSpawn&);
template void IPlatformService::SendPayloadMessage<PayloadMessageGameStatus>(const PayloadMessageGameStatus&);
template void IPlatformService::SendPayloadMessage<PayloadMessageNetworkEvent>(const PayloadMessageNetworkEvent&);
template void IPlatformService::SendPayloadMessage<PayloadMessageRecord>(const PayloadMessageRecord&);
// JsonFields is empty for this record, so the type number 13 in the envelope is all the
// information it carries.
template void IPlatformService::SendPayloadMessage<PayloadMessageRedoAvatarRecord>(const PayloadMessageRedoAvatarRecord&);
template void IPlatformService::SendPayloadMessage<PayloadMessageShare>(const PayloadMessageShare&);
template void IPlatformService::SendPayloadMessage<PayloadMessageTotalGameTime>(const PayloadMessageTotalGameTime&);
template void IPlatformService::SendPayloadMessage<PayloadMessageUI>(const PayloadMessageUI&);
// Goes out as type 9 like PayloadMessageUI, with Message preset to "7". A PayloadMessageUI given
// "7" would carry the same two codes but different fields.
template void IPlatformService::SendPayloadMessage<PayloadSaveAvatarMessage>(const PayloadSaveAvatarMessage&);

}  // namespace host
