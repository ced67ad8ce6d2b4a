#pragma once
#include <string>

#include "core/ComponentSetup.h"
#include "core/ui/loading/ILoadingUI.h"
#include "engine/core/Ref.h"

namespace selector {

// The loading mini-game of the build scene "Main" as far as the app core drives it: its texts and
// the progress it shows on the app's loading screen. The game itself (its play, its dialogs, its
// back handling) belongs to the game selector's subsystem, which builds on this type.
class LoadingGame : public core::ComponentSetup {
public:
    std::string messageDownloading;
    std::string messageDownloadComplete;
    std::string messageDownloadError;
    std::string dialogMessageDownloadComplete;
    std::string dialogMessageDownloadError;
    // The display name of the game being loaded.
    std::string gameDisplayName;

    // Takes the app controller's loading screen.
    void Setup() override;
    void Cleanup() override;

    // From the start of a loading phase until its end.
    bool IsLoading() const { return _isLoading; }
    // The progress last shown, 0 to 1.
    float DisplayedProgress() const { return _displayedProgress; }

protected:
    // Shows the progress on the loading screen's bar (nothing while the bar is off).
    virtual void ShowProgress(float progress);

    engine::Ref<core::ILoadingUI> _uiLoading;
    bool _isLoading = false;
    float _displayedProgress = 0;
};

}  // namespace selector
