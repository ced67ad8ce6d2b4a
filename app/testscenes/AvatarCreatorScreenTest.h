#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace avatar {
class AvatarCollection;
class AvatarCreatorUI;
}  // namespace avatar

namespace app::testscenes {

// "AvatarCreatorScreenTest": the avatar creator's screen over a wardrobe with an on-screen and an
// offscreen avatar and 512 thumbnail cameras, on the catalogue of the "AvatarParts" label (the
// worn parts first), dressed in the player's saved record as the avatar data manager holds it.
// A readout under the part strip names the selected part tile, for the road's `texts`.
class AvatarCreatorScreenTest : public engine::Component {
public:
    static constexpr const char* SceneName = "AvatarCreatorScreenTest";
    static void Register();

    engine::Ref<avatar::AvatarCreatorUI> screen;
    engine::Ref<engine::Text> selection;

protected:
    void WhenStarted() override;
    void EachLateFrame() override;

private:
    engine::Routine Load();

    std::shared_ptr<avatar::AvatarCollection> _catalogue;
};

}  // namespace app::testscenes
