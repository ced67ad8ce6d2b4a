#pragma once
#include <optional>
#include <string>

namespace host {
struct TappedButtonInTumbraPayload;
}

namespace chapters {

// Sends the event as given, with the app's current game session and selected game filled in;
// nothing without a platform service.
void SendTappedButtonInTumbra(host::TappedButtonInTumbraPayload payload);

// Sends a "tappedButtonInTumbra" event through the app controller's platform service, with the
// app's current game session and selected game; nothing without a platform service.
void SendTappedButtonInTumbra(const std::string& screen, const std::string& button,
                              const std::optional<std::string>& collectibleId = std::nullopt);

}  // namespace chapters
