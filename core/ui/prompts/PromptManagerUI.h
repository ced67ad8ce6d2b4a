#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace core {

class PromptUI;
class PromptSafeAwareLocationUI;
class PromptSafeLocationUI;
class PromptDangerousAreasUI;
class PromptPrivatePropertyUI;
class PromptDrivingUI;
class PromptDeviceLocationPermissionUI;
class PromptAppLocationPermissionUI;
class PromptNoConnectionUI;
class PromptLocationPermissionDeniedUI;
class PromptCameraPermissionDeniedUI;
class PromptCameraPermissionDontAskUI;
class WarningPromptsUI;

// The app-wide prompt manager, laid out on its own canvas with the eleven prompts and the two
// shared message boxes as children. The app controller sets it up once at start-up: every prompt
// is set up (hidden) and registered under its key in the order of the fields, the warning prompts
// are made on the manager's object, and both boxes are set up and hidden. A laid-out part that is
// missing, or a key taken twice, is logged and skipped.
class PromptManagerUI : public ComponentSetup, public virtual IPromptManagerUI {
public:
    // Above every other canvas of the app, the loading screen's (1000) included, so that a
    // start-up prompt is seen and answered while the loading screen is still up.
    static constexpr int CanvasSortingOrder = 1100;
    static constexpr const char* TemplateName = "PromptManagerUI";

    PromptManagerUI() = default;
    PromptManagerUI(const PromptManagerUI& other);

    // Registers the manager's template ("PromptManagerUI") with the current engine.
    static void RegisterTemplate();
    // The template's builder: the canvas, every prompt, both boxes and the manager on `root`.
    static void BuildLayout(engine::SceneObject& root);

    void Setup() override;
    // Drops the registrations and the references to the warning prompts and both boxes; the
    // prompts themselves clean up when destroyed.
    void Cleanup() override;

    using IPromptManagerUI::GetPrompt;
    MessageBoxUI* GetMessageBoxUI() const override;
    MessageBoxYesNoUI* GetMessageBoxYesNoUI() const override;
    IPromptUI* GetPrompt(const std::string& key) const override;
    bool IsPromptVisible() const override;
    void HideAll() override;
    IWarningPromptsUI* GetWarningPrompts() const override;

protected:
    virtual void MessageBoxCleanup();
    virtual void MessageBoxSetup();
    virtual void MessageBoxYesNoCleanup();
    virtual void MessageBoxYesNoSetup();
    virtual void WarningPromptsCleanup();
    virtual void WarningPromptsSetup();

private:
    struct Registration {
        std::string key;
        engine::Ref<PromptUI> prompt;
    };

    void PromptAdd(PromptUI* prompt, const char* field);

    engine::Ref<PromptSafeAwareLocationUI> uiPromptSafeAwareLocation;
    engine::Ref<PromptSafeLocationUI> uiPromptSafeLocation;
    engine::Ref<PromptDangerousAreasUI> uiPromptDangerousAreas;
    engine::Ref<PromptPrivatePropertyUI> uiPromptPrivateProperty;
    engine::Ref<PromptDrivingUI> uiPromptDriving;
    engine::Ref<PromptDeviceLocationPermissionUI> uiPromptDeviceLocationPermission;
    engine::Ref<PromptAppLocationPermissionUI> uiPromptAppLocationPermission;
    engine::Ref<PromptNoConnectionUI> uiPromptNoConnection;
    engine::Ref<PromptLocationPermissionDeniedUI> uiPromptLocationPermissionDenied;
    engine::Ref<PromptCameraPermissionDeniedUI> uiPromptCameraPermisisonDenied;
    engine::Ref<PromptCameraPermissionDontAskUI> uiPromptCameraPermisisonDontAsk;
    engine::Ref<MessageBoxUI> _messageBoxUI;
    engine::Ref<MessageBoxYesNoUI> _messageBoxYesNoUI;
    engine::Ref<WarningPromptsUI> uiWarningPrompts;
    // In registration order; none before set-up and after clean-up.
    std::optional<std::vector<Registration>> prompts;
};

}  // namespace core
