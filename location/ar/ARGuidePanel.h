#pragma once
#include <array>
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace location {

// The AR placement's guide: one group per step (a panel object, its localized text and an
// optional button), of which `Render` shows one.
class ARGuidePanel : public core::TweenFadeUI {
public:
    enum class Guide { Scan = 1, ScanComplete = 2, Place = 3, Start = 4, Lights = 5 };

    struct Group {
        engine::Ref<engine::SceneObject> panel;
        engine::Ref<engine::Text> text;
        std::string textKey;
        std::string placeholder;
        engine::Ref<engine::Button> button;
    };

    // A hidden panel with the scan, place, start (its button "ButtonStart") and low-light guides.
    static ARGuidePanel* Create(engine::Transform* parent);

    // Deactivates every direct child, then shows the guide's group with its text; its button
    // (when there is one) calls `onConfirm`.
    void Render(Guide guide, engine::Delegate<void()> onConfirm = {});
    // An immediate hide.
    void Hide() override;
    // The group of a guide; an empty record for any other value.
    const Group& GroupForGuide(Guide guide) const;
    void SetGroup(Guide guide, Group group);

private:
    std::array<Group, 5> _groups;
};

}  // namespace location
