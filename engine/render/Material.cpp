/*
 * Keeps material values in one map per kind, on top of a shared shader. A read of a number, colour
 * or vector tries the material's own values first, then the default the shader declares, and last
 * reports the name as missing and returns a neutral value. Writes do not ask the shader, so a
 * value can be set before the shader that declares it. The constructors and SetShader keep _shader
 * non-null, which the lookups rely on when they dereference it.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Each call with an unknown name builds its own placeholder, so two materials given the same
// unknown name hold different shader objects, while a found shader is shared.
std::shared_ptr<Shader> ResolveShader(std::string name) {
    if (auto s = Shader::Find(name)) return s;
    return std::make_shared<Shader>(std::move(name), std::vector<ShaderProperty>{}, Shader::QueueGeometry,
                                    false);
}
}  // namespace

Material::Material(std::string shaderName) : _shader(ResolveShader(std::move(shaderName))) {}

Material::Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {
    if (!_shader) {
        Debug::LogError("Material: the shader is null; using a placeholder");
        _shader = std::make_shared<Shader>("Hidden/InternalErrorShader", std::vector<ShaderProperty>{},
                                           Shader::QueueGeometry, false);
    }
}

// Values are copied, but the shader and textures are shared pointers: setting a property on the
// copy leaves the source alone, while editing a texture object shows in both.
Material::Material(const Material& other)
    : Object(other),
      _shader(other._shader),
      _name(other._name),
      _renderQueue(other._renderQueue),
      _enableInstancing(other._enableInstancing),
      _floats(other._floats),
      _ints(other._ints),
      _vectors(other._vectors),
      _textures(other._textures),
      _textureST(other._textureST),
      _keywords(other._keywords) {}

std::shared_ptr<Material> Material::Create(std::string shaderName) {
    return std::make_shared<Material>(std::move(shaderName));
}

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto m = std::make_shared<Material>(source);
    // Instancing an instance appends again, so "Rock (Instance)" becomes "Rock (Instance)
    // (Instance)".
    m->_name = source._name + " (Instance)";
    return m;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) {
        Debug::LogError("Material.shader: cannot set a null shader on '" + _name + "'");
        return;
    }
    _shader = std::move(shader);
}

const ShaderProperty* Material::Declared(std::string_view name) const {
    return _shader->FindProperty(name);
}

void Material::ReportMissing(std::string_view kind, std::string_view name) const {
    // A placeholder shader's declarations are unknown, so nothing can be called missing.
    if (!_shader->IsSupported()) return;
    Debug::LogError("Material '" + _name + "' with Shader '" + _shader->Name() + "' doesn't have a " +
                    std::string(kind) + " property '" + std::string(name) + "'");
}

// A value set by name counts even when the shader does not declare it. A name that has only a
// texture offset or scale does not count, because _textureST is not searched.
bool Material::HasProperty(std::string_view name) const {
    if (name.empty()) return false;
    return Declared(name) || _floats.count(name) || _ints.count(name) || _vectors.count(name) ||
           _textures.count(name);
}

void Material::SetFloat(std::string_view name, float value) {
    if (name.empty()) return;
    // The maps compare with std::less<>, so find takes the string_view directly and a key string
    // is built only on the first write of a name.
    auto it = _floats.find(name);
    if (it != _floats.end())
        it->second = value;
    else
        _floats.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    if (auto it = _floats.find(name); it != _floats.end()) return it->second;
    // Each numeric getter prefers its own map and falls back to the other. With float 2.5 and
    // integer 7 under one name, this returns 2.5 and GetInteger returns 7.
    if (auto it = _ints.find(name); it != _ints.end()) return static_cast<float>(it->second);
    if (const ShaderProperty* p = Declared(name)) return p->defaultValue.x;
    ReportMissing("float", name);
    return 0.0f;
}

void Material::SetInteger(std::string_view name, int value) {
    if (name.empty()) return;
    auto it = _ints.find(name);
    if (it != _ints.end())
        it->second = value;
    else
        _ints.emplace(std::string(name), value);
}

int Material::GetInteger(std::string_view name) const {
    if (auto it = _ints.find(name); it != _ints.end()) return it->second;
    // The cast cuts towards zero: 2.9 reads as 2 and -2.9 as -2.
    if (auto it = _floats.find(name); it != _floats.end()) return static_cast<int>(it->second);
    if (const ShaderProperty* p = Declared(name)) return static_cast<int>(p->defaultValue.x);
    ReportMissing("integer", name);
    return 0;
}

void Material::SetColor(std::string_view name, const Color& value) {
    SetVector(name, Vector4(value));
}

Color Material::GetColor(std::string_view name) const {
    if (auto it = _vectors.find(name); it != _vectors.end()) return Color(it->second);
    if (const ShaderProperty* p = Declared(name)) return Color(p->defaultValue);
    ReportMissing("color", name);
    return Color::Clear();
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    if (name.empty()) return;
    auto it = _vectors.find(name);
    if (it != _vectors.end())
        it->second = value;
    else
        _vectors.emplace(std::string(name), value);
}

Vector4 Material::GetVector(std::string_view name) const {
    if (auto it = _vectors.find(name); it != _vectors.end()) return it->second;
    if (const ShaderProperty* p = Declared(name)) return p->defaultValue;
    ReportMissing("vector", name);
    return {};
}

// A null texture is stored as an entry, not erased, so HasProperty stays true for the name and
// GetTexture returns null without reporting it missing.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (name.empty()) return;
    auto it = _textures.find(name);
    if (it != _textures.end())
        it->second = std::move(texture);
    else
        _textures.emplace(std::string(name), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (auto it = _textures.find(name); it != _textures.end()) {
        // A destroyed texture reads as none.
        if (it->second && !it->second->IsAlive()) return nullptr;
        return it->second;
    }
    // A declared texture that was never set also reads as null, but without an error.
    if (!Declared(name)) ReportMissing("texture", name);
    return nullptr;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    auto it = _textureST.find(name);
    // A new entry starts at scale 1 and offset 0, so setting just the offset does not shrink the
    // scale to zero: offset (0.5, 0) is stored as (1, 1, 0.5, 0).
    if (it == _textureST.end()) it = _textureST.emplace(std::string(name), Vector4(1, 1, 0, 0)).first;
    it->second.z = offset.x;
    it->second.w = offset.y;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = _textureST.find(name);
    return it == _textureST.end() ? Vector2(0, 0) : Vector2(it->second.z, it->second.w);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    auto it = _textureST.find(name);
    if (it == _textureST.end()) it = _textureST.emplace(std::string(name), Vector4(1, 1, 0, 0)).first;
    it->second.x = scale.x;
    it->second.y = scale.y;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = _textureST.find(name);
    return it == _textureST.end() ? Vector2(1, 1) : Vector2(it->second.x, it->second.y);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = _keywords.find(keyword);
    if (it != _keywords.end()) _keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return _keywords.find(keyword) != _keywords.end();
}

// The maps are replaced, not merged, so values that only this material had are lost. Its name and
// instancing flag stay as they were.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    _floats = other._floats;
    _ints = other._ints;
    _vectors = other._vectors;
    _textures = other._textures;
    _textureST = other._textureST;
    _keywords = other._keywords;
    _renderQueue = other._renderQueue;
}

// At t = 0.25, floats 2 and 6 give 3. Integers, textures and keywords are left alone, and shader
// defaults do not stand in for unset values. This material may itself be start or end: the names
// written already exist in both, so no map gains an entry while it is being walked.
void Material::Lerp(const Material& start, const Material& end, float t) {
    t = Mathf::Clamp01(t);
    for (const auto& [name, a] : start._floats)
        if (auto it = end._floats.find(name); it != end._floats.end())
            SetFloat(name, a + (it->second - a) * t);
    for (const auto& [name, a] : start._vectors)
        if (auto it = end._vectors.find(name); it != end._vectors.end())
            SetVector(name, Vector4::LerpUnclamped(a, it->second, t));
}

// The set merges a name held in several maps into one entry and returns the names sorted. Names
// with only a texture offset or scale are left out.
std::vector<std::string> Material::SetPropertyNames() const {
    std::set<std::string> names;
    for (auto& [n, v] : _floats) names.insert(n);
    for (auto& [n, v] : _ints) names.insert(n);
    for (auto& [n, v] : _vectors) names.insert(n);
    for (auto& [n, v] : _textures) names.insert(n);
    return {names.begin(), names.end()};
}

}  // namespace engine
