/*
 * Uses the icon on a tap and passes prompt requests on to the icon's prompt, doing nothing when
 * there is none. The tap listener is added on enabling and removed on disabling.
 */
#include "location/core/SpendableAbilityIconTap.h"

#include "location/core/DetectTouch.h"

namespace location {

void SpendableAbilityIconTap::ShowTapPrompt() {
    if (ITapPrompt* prompt = PromptTap()) prompt->ShowTapPrompt();
}

void SpendableAbilityIconTap::HideTapPrompt() {
    if (ITapPrompt* prompt = PromptTap()) prompt->HideTapPrompt();
}

void SpendableAbilityIconTap::WhenEnabled() {
    if (DetectTouch* detector = GetComponent<DetectTouch>())
        detector->OnTap() += engine::Bind(this, &SpendableAbilityIconTap::DoTap);
}

void SpendableAbilityIconTap::WhenDisabled() {
    if (DetectTouch* detector = GetComponent<DetectTouch>())
        detector->OnTap() -= engine::Bind(this, &SpendableAbilityIconTap::DoTap);
}

void SpendableAbilityIconTap::DoTap() {
    ExecuteTried();
    // The prompt goes away whatever the outcome of the request.
    HideTapPrompt();
}

}  // namespace location
