/*
 * Keeps a table of shaders by name and a two-way table between property names and integer ids,
 * both held in the current engine's registry. The static methods reach them through one accessor,
 * which adds the built-in shaders on first use and gives null when no engine runs. Lookups then
 * return null, 0 or an empty string instead of failing. Shaders are shared pointers, so one that
 * gets replaced in the table lives on for whoever still holds it.
 */
#include "engine/render/Shader.h"

#include <map>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

namespace {

ShaderProperty Prop(std::string name, ShaderPropertyType type, Vector4 value = {}) {
    return {std::move(name), type, value};
}

// The engine's shader registry and property-id table.
struct ShaderState {
    // The transparent comparator lets Find search with a string_view without building a string
    // first.
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    // The inverse of names: for each entry, names[id] is its key. Both must grow together, and
    // entries are not removed, so an id stays valid as long as the engine's state.
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};  // index = id; 0 is "no property"
    bool builtIns = false;
};

// Writes straight into the given state. Going through Register would call State again from within
// its own set-up.
void AddBuiltIns(ShaderState& s) {
    s.builtIns = true;
    const Vector4 white(1, 1, 1, 1);
    auto add = [&s](std::string name, std::vector<ShaderProperty> props, int queue) {
        // The name is copied for the shader and again for the key, so neither use depends on the
        // other's order.
        s.shaders[name] = std::make_shared<Shader>(name, std::move(props), queue);
    };
    add("Standard",
        {Prop("_Color", ShaderPropertyType::Color, white), Prop("_MainTex", ShaderPropertyType::Texture),
         Prop("_Cutoff", ShaderPropertyType::Range, {0.5f, 0, 0, 0}),
         Prop("_Glossiness", ShaderPropertyType::Range, {0.5f, 0, 0, 0}),
         Prop("_Metallic", ShaderPropertyType::Range, {}),
         Prop("_BumpScale", ShaderPropertyType::Float, {1, 0, 0, 0}),
         Prop("_BumpMap", ShaderPropertyType::Texture),
         Prop("_EmissionColor", ShaderPropertyType::Color, {0, 0, 0, 1}),
         Prop("_EmissionMap", ShaderPropertyType::Texture), Prop("_Mode", ShaderPropertyType::Float)},
        Shader::QueueGeometry);
    add("Unlit/Texture", {Prop("_MainTex", ShaderPropertyType::Texture)}, Shader::QueueGeometry);
    add("Unlit/Color", {Prop("_Color", ShaderPropertyType::Color, white)}, Shader::QueueGeometry);
    add("Hidden/Recording/BlitCopyDiscard",
        {Prop("_MainTex", ShaderPropertyType::Texture),
         Prop("_Scale", ShaderPropertyType::Vector, {1, 1, 0, 0})},
        Shader::QueueOverlay);
    std::vector<ShaderProperty> ui{Prop("_MainTex", ShaderPropertyType::Texture),
                                   Prop("_Color", ShaderPropertyType::Color, white),
                                   Prop("_StencilComp", ShaderPropertyType::Float, {8, 0, 0, 0}),
                                   Prop("_Stencil", ShaderPropertyType::Float),
                                   Prop("_StencilOp", ShaderPropertyType::Float),
                                   Prop("_StencilWriteMask", ShaderPropertyType::Float, {255, 0, 0, 0}),
                                   Prop("_StencilReadMask", ShaderPropertyType::Float, {255, 0, 0, 0}),
                                   Prop("_ColorMask", ShaderPropertyType::Float, {15, 0, 0, 0}),
                                   Prop("_UseUIAlphaClip", ShaderPropertyType::Float)};
    add("UI/Default", ui, Shader::QueueTransparent);
    // Starts from a copy of the UI list, so a property added to that list reaches both shaders.
    // "_Scale" is a single float here but a vector in the blit shader above.
    std::vector<ShaderProperty> feed = ui;
    feed.push_back(Prop("_Rotation", ShaderPropertyType::Float));
    feed.push_back(Prop("_Scale", ShaderPropertyType::Float, {-1, 0, 0, 0}));
    add("UI/CameraFeed", feed, Shader::QueueTransparent);
    add("Sprites/Default",
        {Prop("_MainTex", ShaderPropertyType::Texture), Prop("_Color", ShaderPropertyType::Color, white),
         Prop("_RendererColor", ShaderPropertyType::Color, white),
         Prop("_Flip", ShaderPropertyType::Vector, {1, 1, 1, 1}),
         Prop("PixelSnap", ShaderPropertyType::Float)},
        Shader::QueueTransparent);
}

// The built-ins go in before any caller sees the table. A Register under a built-in name therefore
// replaces the built-in and is not overwritten by it later.
ShaderState* State() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    ShaderState& s = e->GetRegistry().Get<ShaderState>();
    if (!s.builtIns) AddBuiltIns(s);
    return &s;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue, bool supported)
    : _name(std::move(name)),
      _properties(std::move(properties)),
      _renderQueue(renderQueue),
      _supported(supported) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    ShaderState* s = State();
    if (!s) return nullptr;
    auto it = s->shaders.find(name);
    return it == s->shaders.end() ? nullptr : it->second;
}

// Without an engine the shader is still made and returned, but Find will not know it. The name is
// copied into the shader first and moved into the key only afterwards.
std::shared_ptr<Shader> Shader::Register(std::string name, std::vector<ShaderProperty> properties,
                                         int renderQueue) {
    auto shader = std::make_shared<Shader>(name, std::move(properties), renderQueue);
    if (ShaderState* s = State()) s->shaders[std::move(name)] = shader;
    return shader;
}

int Shader::PropertyToID(std::string_view name) {
    ShaderState* s = State();
    if (!s) return 0;
    std::string key(name);
    auto it = s->ids.find(key);
    if (it != s->ids.end()) return it->second;
    // The next id is the current length of names, which starts at 1 because of the reserved slot:
    // the first name gets 1, the second 2.
    int id = static_cast<int>(s->names.size());
    // The key must be copied into names before the next line moves it away.
    s->names.push_back(key);
    s->ids.emplace(std::move(key), id);
    return id;
}

std::string Shader::IdToProperty(int id) {
    ShaderState* s = State();
    // With one name registered the table has two entries, so id 1 is valid while 0 and 2 give an
    // empty string.
    if (!s || id <= 0 || id >= static_cast<int>(s->names.size())) return {};
    return s->names[static_cast<size_t>(id)];
}

// A linear search in which the first of two equal names wins. The pointer leads into this shader's
// own list, so it must not outlive the shader.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const auto& p : _properties)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
