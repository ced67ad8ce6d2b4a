/*
 * Keeps the registered sender and the three done events together in the current engine's registry.
 * Listeners and the code that raises an event reach the same stored delegate through the returned
 * references.
 */
#include "backend/legacy/ILegacyTransactionSender.h"

#include "engine/core/Engine.h"

namespace backend {

namespace {
struct SenderStatics {
    ILegacyTransactionSender* current = nullptr;
    // The events sit beside the sender pointer, not inside the sender, so replacing the sender
    // leaves the attached listeners in place.
    ILegacyTransactionSender::SpendableDone spendableDone;
    ILegacyTransactionSender::CollectibleDone collectibleDone;
    ILegacyTransactionSender::ThresholdDone thresholdDone;
};
SenderStatics& Statics() {
    return engine::Engine::Current().GetRegistry().Get<SenderStatics>();
}
}  // namespace

ILegacyTransactionSender* ILegacyTransactionSender::Current() {
    // Tolerates a missing engine, unlike the accessors that go through Statics().
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<SenderStatics>().current : nullptr;
}
void ILegacyTransactionSender::SetCurrent(ILegacyTransactionSender* sender) {
    Statics().current = sender;
}

ILegacyTransactionSender::SpendableDone& ILegacyTransactionSender::OnSendSpendableTransactionDone() {
    return Statics().spendableDone;
}
ILegacyTransactionSender::CollectibleDone& ILegacyTransactionSender::OnSendCollectibleTransactionDone() {
    return Statics().collectibleDone;
}
ILegacyTransactionSender::ThresholdDone& ILegacyTransactionSender::OnSendThresholdUpdateDone() {
    return Statics().thresholdDone;
}

}  // namespace backend
