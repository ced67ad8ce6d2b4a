#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace core {
class CanvasFader;
}
namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace chapters {

// The level-up tutorial panel: a title, an instruction and, when it tracks a target in the world,
// an arrow turned towards that target.
class NiraLevelTutorialPanel : public engine::Component {
public:
    engine::Ref<core::CanvasFader> fader;
    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::Text> text_Instruction;
    engine::Ref<engine::Transform> transform_Arrow;
    engine::Ref<engine::Transform> _worldCam;
    engine::Ref<engine::Transform> _trackingTarget;
    engine::Vector3 vDiff{};

    void Init(engine::Transform* camera, engine::Transform* trackingTarget, const std::string& title,
              const std::string& instruction);
    void Init(const std::string& title, const std::string& instruction);
    void Show();
    void Hide();

protected:
    void WhenCreated() override { SetEnabled(false); }
    void EachFrame() override;
};

}  // namespace chapters
