#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture, Int };

// A property a shader declares, with the value a material reads before anything is set.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;  // floats and ints in x; colours as (r, g, b, a)
};

// A shader is only a name, the properties it declares and its render queue: nothing compiles;
// the software renderer keys its passes on the name. The per-engine registry knows the built-ins
// "Standard" (flat-shaded: each face lit by its angle to the viewer), "Unlit/Texture",
// "Unlit/Color", "UI/Default", "Sprites/Default", "Hidden/Recording/BlitCopyDiscard" (see
// Graphics::Blit) and "UI/CameraFeed" (a device camera picture shown upright: the picture is
// turned clockwise by "_Rotation" radians about its centre, and flipped vertically when "_Scale"
// is 1; -1 leaves it as it is) plus whatever content registers.
class Shader : public Object {
public:
    // Render queues of the usual passes.
    static constexpr int QueueBackground = 1000;
    static constexpr int QueueGeometry = 2000;
    static constexpr int QueueAlphaTest = 2450;
    static constexpr int QueueTransparent = 3000;
    static constexpr int QueueOverlay = 4000;

    Shader(std::string name, std::vector<ShaderProperty> properties = {}, int renderQueue = QueueGeometry,
           bool supported = true);

    // The registered shader of that name, or null.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Registers (or replaces) a shader; returns it.
    static std::shared_ptr<Shader> Register(std::string name, std::vector<ShaderProperty> properties = {},
                                            int renderQueue = QueueGeometry);
    // A stable small integer per property name, per engine (0 is never handed out).
    static int PropertyToID(std::string_view name);
    // The name behind an id, or empty.
    static std::string IdToProperty(int id);

    const std::string& Name() const { return _name; }
    int RenderQueue() const { return _renderQueue; }
    // False for a shader made up for a name nobody registered.
    bool IsSupported() const { return _supported; }
    const std::vector<ShaderProperty>& Properties() const { return _properties; }
    const ShaderProperty* FindProperty(std::string_view name) const;

private:
    std::string _name;
    std::vector<ShaderProperty> _properties;
    int _renderQueue;
    bool _supported;
};

}  // namespace engine
