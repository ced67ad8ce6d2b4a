#pragma once
#include <string>
#include <utility>
#include <vector>

#include "backend/legacy/ILegacySpinner.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"

namespace backend {
struct DatabaseManagerConfig;
}
namespace engine {
class Text;
}

namespace core {

class LoadingSpinnerUI;

// Shows one shared spinner while any named context still needs it, counting requests per
// context. In development builds with the spinner trace switched on, a label lists the open
// contexts and their counts.
class SpinnerManager : public Singleton<SpinnerManager>, public backend::ILegacySpinner {
public:
    static constexpr const char* TemplateName = "SpinnerManager";
    // Registers the builder of the laid-out manager (its canvas, spinner and trace label) under
    // `TemplateName` in the current engine.
    static void RegisterTemplate();

    SpinnerManager() = default;
    // Defined where the referenced types are complete (clones copy the references).
    SpinnerManager(const SpinnerManager& other);

    // Laid out with the manager.
    engine::Ref<LoadingSpinnerUI> _spinner;
    // The context trace; destroyed unless the build is a development one with the trace on.
    engine::Ref<engine::Text> text_contexts;

    // One more request of `context`; shows the spinner (restarting its text cycle).
    void Show(const std::string& context);
    // One request of `context` fewer; the spinner hides once no context is left (also when
    // `context` was not open).
    void Hide(const std::string& context) override;
    // Closes `context` whatever its count; an empty context closes every one.
    void ForceHide(const std::string& context);

    // The registered manager is also the legacy data manager's spinner.
    void WhenCreated() override;
    void WhenDestroyed() override;

    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool value) { _isVisible = value; }

    // Follow the legacy data manager's build type while enabled.
    void OnEnabled();
    void OnDisabled();
    void DoSetBuildType(backend::DatabaseManagerConfig& config);
    // One line "context: count" per open context, in the order they were opened.
    void RefreshContextDisplay();

    // The open contexts and their counts, in the order they were opened.
    const std::vector<std::pair<std::string, int>>& Contexts() const { return contexts; }

    void WhenEnabled() override { OnEnabled(); }
    void WhenDisabled() override { OnDisabled(); }
    void WhenStarted() override;

private:
    void DestroyTrace();
    std::vector<std::pair<std::string, int>>::iterator Find(const std::string& context);
    void HideSpinner();

    bool _isVisible = false;
    std::vector<std::pair<std::string, int>> contexts;
};

}  // namespace core
