#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "session/ui/ItemCollectedSequenceUI.h"

namespace engine {
class Texture2D;
class Transform;
}  // namespace engine

namespace devtools {

// Plays the collected-item message sequence with the scene's picture and messages at each
// `ShowSequence`; it logs "SEQUENCE COMPLETED!" whenever a run has ended.
class ItemCollectedSequenceTest : public engine::Component {
public:
    static constexpr const char* SceneName = "ItemCollectedSequenceTest";
    static void Register();
    // The sequence panel as the test scene lays it out: its own canvas group and scaler, the
    // item's picture and the message.
    static session::ItemCollectedSequenceUI* CreateSequenceTemplate(engine::Transform* parent);

    // Set in the test scene.
    engine::Ref<session::ItemCollectedSequenceUI> UIItemCollectedSequenceTemplate;
    std::shared_ptr<engine::Texture2D> itemImage;
    std::vector<std::string> messages;

    engine::Ref<session::ItemCollectedSequenceUI> _uiItemCollectedSequence;

    void ShowSequence();

protected:
    void WhenStarted() override;

private:
    void DoSequenceCompleted();
};

}  // namespace devtools
