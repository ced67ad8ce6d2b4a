#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chapters/scene/postgame/ITumbraOutroUIScreen.h"
#include "devtools/tests/TumbraOutroData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace chapters {
class CollectibleCollectionFlowUITumbra;
}

namespace devtools {

// Plays the chapter game's post-game flow from test data, one screen per asset in the list's
// order, as a win or a loss. The flow's choices are only logged.
class TumbraPostgameFlowUITest : public engine::Component {
public:
    static constexpr const char* SceneName = "TumbraPostgameFlowUITest";
    // The flow panel's template: a canvas with the chapter game's post-game flow.
    static constexpr const char* FlowTemplate = "TumbraPostgameFlowUITestFlow";
    static void Register();

    std::string uiTemplate = FlowTemplate;  // template key
    std::vector<std::shared_ptr<TumbraOutroData>> parameters;
    bool didWin = true;
    engine::Ref<chapters::CollectibleCollectionFlowUITumbra> collectionFlow;

    // Builds the flow when needed, queues one screen per asset and runs the flow.
    void Show();
    // The screen record an asset describes; none for an asset of another kind.
    static std::shared_ptr<chapters::ITumbraOutroUIData> GetData(const TumbraOutroData* asset);

    void OutroFinished(const std::string& value);
    void PlayNowFromTraining(const std::string& value);
    void ReturnToHomepage(const std::string& value);
    void PlayAgain(const std::string& value);
    void KeepTraining(const std::string& value);
    void GoToTraining(const std::string& value);
};

}  // namespace devtools
