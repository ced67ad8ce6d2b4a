#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine::debugconsole {
class OptionContainer;
}

namespace devtools {

// A game scene's own console pages: once the legacy backend facade knows its base URL, a build
// whose configured type is not Production adds the variant's pages (CreateOptionsCr). The first
// unload of any scene after its creation destroys the component, which takes out exactly the
// pages it added and the handlers it gave the shared account page.
class DebugConsoleGame : public engine::Component {
public:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    // Handler of the scene manager's scene-unloaded event, whichever scene it was.
    void DoSceneUnloaded(engine::Scene scene);

    const std::vector<std::shared_ptr<engine::debugconsole::OptionContainer>>& OptionsContainers() const {
        return _optionsContainers;
    }

protected:
    // Adds the variant's pages (through AddTool) once its game is ready.
    virtual engine::Routine CreateOptionsCr() = 0;
    // Waits, with no time limit, for the facade and its base URL; in a Production build switches
    // the console's trigger off and destroys this component's object instead of ending.
    engine::Routine WaitForBuildType();
    // Records the page and adds it to the console.
    void AddTool(std::shared_ptr<engine::debugconsole::OptionContainer> page);
    // Deletes every key of the preferences store and saves it at once.
    static void DeleteAllPreferences();

    std::vector<std::shared_ptr<engine::debugconsole::OptionContainer>> _optionsContainers;

private:
    engine::Routine Run();
};

}  // namespace devtools
