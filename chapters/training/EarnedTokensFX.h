#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Renderer;
class Texture;
class Transform;
}  // namespace engine

namespace chapters {

// The token icon over a target that crossed a threshold: it faces the camera, rises one unit in
// two seconds, fades out over the second and is then removed.
class EarnedTokensFX : public engine::Component {
public:
    static constexpr float _maximumAge = 2.0f;
    static constexpr float _floatDistance = 1.0f;

    engine::Ref<engine::Renderer> _renderer;

    void Show(std::shared_ptr<engine::Texture> texture);
    const std::shared_ptr<engine::Material>& Material() const { return _material; }

protected:
    void EachLateFrame() override;

private:
    bool _shown = false;
    engine::Vector3 vUp{};
    std::shared_ptr<engine::Material> _material;
    engine::Color _color{};
    double _timeBirth = 0;
    engine::Ref<engine::Transform> _camTrans;
};

}  // namespace chapters
