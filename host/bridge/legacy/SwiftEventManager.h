#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ui/legacy/ILegacyHostBridge.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "host/bridge/ISwiftEventManager.h"
#include "host/bridge/legacy/SwiftMessage.h"
#include "host/crash/ILegacyLogSender.h"
#include "host/platform/AndroidJavaClass.h"
#include "host/platform/AndroidJavaObject.h"

namespace host {

// The older bridge to the host: the host's legacy commands (among them Spawn, which starts a game
// of the legacy kind), the commands the current bridge passes on, and the legacy host messages,
// sent through the platform service so every platform variant hands them over as it hands over
// the current ones. At most one is registered; a second removes its object at creation. The base
// lives on the object "SwiftEventManager", kept across scene loads.
//
// The services of higher layers (the legacy game spawner, the AR controller, the joystick, the
// video recorders) are reached through IGameSpawnManager, IARController, IJoystickManager and
// IRecordersManager, found in the loaded scenes; without one, its step does nothing.
// Main thread only.
class SwiftEventManager : public engine::Component,
                          public ISwiftEventManager,
                          public ILegacyLogSender,
                          public core::ILegacyHostBridge {
public:
    static constexpr const char* ObjectName = "SwiftEventManager";

    // The registered bridge; null when none is, or it was destroyed.
    static SwiftEventManager* Instance();
    static engine::Delegate<void()>& OnShowMapView();
    static engine::Delegate<void(bool)>& OnUpdateImpulsePurchasePayment();

    // On Android, the host's callback class and the object its static accessor gave at start.
    const std::optional<AndroidJavaClass>& androidRenderCallbackClass() const {
        return _androidRenderCallbackClass;
    }
    const std::shared_ptr<AndroidJavaObject>& m_androidRenderCallbackObject() const {
        return _androidRenderCallbackObject;
    }

    void WhenCreated() override;
    // Opens the host's callback object (Android), then the legacy Load message ("0").
    void WhenStarted() override;
    void WhenDestroyed() override;
    // The host's legacy calls by method name; false for a name that is no command.
    bool HandleMessage(std::string_view method, std::string_view argument) override;

    // Legacy host commands.
    void SetInternetConnection(const std::string& connected);
    void SendUsername(const std::string& userName) override;
    // Not empty: its first two letters, lower-cased, become the current language.
    void SendLanguage(const std::string& languageCode) override;
    // To the legacy data manager. Never logged.
    void SetAuthToken(const std::string& authToken) override;
    void SendBundleId(const std::string& bundleId) override;
    // The legacy data manager reloads the player's game data.
    void UpdatePlayerState() override;
    // Raises OnUpdateImpulsePurchasePayment with the parsed flag; other text is logged.
    void UpdateImpulsePurchase(const std::string& success) override;
    // A whole number of 0 or more becomes the legacy player data's coin count; other text is
    // ignored.
    void UpdatePlayerCoins(const std::string& count) override;
    // Base: the JSON goes to the legacy game spawner.
    virtual void Spawn(const std::string& json);
    // resetGroundPlane: "true" or "false" in any case; other text counts as false.
    void CleanupScene(const std::string& resetGroundPlane) override;
    virtual void CleanupGame();
    // Signed in: CleanupGame, then OnShowMapView; a guest: CleanupScene("True"). Either way the
    // time after the edit start is the tracked time.
    void ShowMapsView() override;

    // Builds the legacy message of `type` (EngineSwiftMessage::Make), drops its empty "Message"
    // members that follow a comma, and hands the compact text to the platform service.
    void SendEngineSwiftMessage(SwiftMessage type, const std::string& message = {},
                                const std::string& value = {}, const std::string& id = {},
                                const std::string& gameId = {}, const std::string& role = {},
                                bool state = false, const std::string& gameSessionId = {});
    // The iOS log connector's line as message type 11. A line written while a legacy message is
    // being handed over is dropped: the hand-over's own log line would come back here without end.
    void SendLogLine(const PayloadMessageBugfender& line) override;
    // The "spentTimeInGame" event of the legacy game session.
    static void AnalyticGameSessionEnd();

protected:
    // Becomes the registered bridge, or destroys its own object when another one is registered.
    // True when it registered.
    bool Register();
    void OpenAndroidCallbackObject();
    // The legacy game state change, behind the host bridge's navigation queue.
    static void GoToAppState(const std::string& stateKey);

    // The clean-up steps.
    static bool ParseResetFlag(const std::string& text);
    static void ClearLastCollectibleTransaction();
    static void StopAR();
    static void CleanupGameSpawner();
    static void ClearAllMessages();
    static void ClearBackground();
    static void ClearWarningPanels();
    static void HideSpinner();
    static void HideJoystick();
    static void ClearRecorders();
    static void ReclaimMemory();
    static void StopLoadingAnimation();

private:
    std::optional<AndroidJavaClass> _androidRenderCallbackClass;
    std::shared_ptr<AndroidJavaObject> _androidRenderCallbackObject;
    bool _isSending = false;
};

}  // namespace host
