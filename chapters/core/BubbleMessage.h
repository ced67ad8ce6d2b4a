#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace chapters {

// A speech bubble in the world that always faces the camera it was made under.
class BubbleMessage : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;

protected:
    void WhenCreated() override;
    void EachFrame() override;
};

}  // namespace chapters
