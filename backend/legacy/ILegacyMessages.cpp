/*
 * Forwards show and hide calls to the message manager registered with the current engine, looked
 * up afresh at each call.
 */
#include "backend/legacy/ILegacyMessages.h"

#include "engine/core/Engine.h"

namespace backend {

namespace {
struct MessagesStatics {
    ILegacyMessages* current = nullptr;
};
}  // namespace

ILegacyMessages* ILegacyMessages::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<MessagesStatics>().current : nullptr;
}

void ILegacyMessages::SetCurrent(ILegacyMessages* messages) {
    engine::Engine::Current().GetRegistry().Get<MessagesStatics>().current = messages;
}

void ILegacyMessages::Show(int type, bool forceShow) {
    if (ILegacyMessages* m = Current()) m->ShowMessage(type, true, 0.25f, forceShow, false, 5.0f, 35);
}

void ILegacyMessages::ShowText(const std::string& customText) {
    // The two values after the fade are forceShow and autoHide, both true here; Show passes its
    // caller's choice and false.
    if (ILegacyMessages* m = Current()) m->ShowCustomText(customText, true, 0.25f, true, true, 5.0f, 35);
}

void ILegacyMessages::Hide(int type) {
    if (ILegacyMessages* m = Current()) m->HideMessage(type);
}

}  // namespace backend
