#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// A shader plus named property values. Properties are kept by name; int overloads take ids
// from `Shader::PropertyToID`. Colours and vectors share one store (a colour read as a vector
// and back is the same value), as do floats and `SetInt` values.
//
// Reading a property neither set on the material nor declared by its shader logs an error and
// yields the type's default (0, clear black, null); declared ones yield the shader's default.
// A material on a shader nobody registered reads unset properties as defaults without an error.
class Material : public Object {
public:
    // An unregistered shader name gives a placeholder shader of that name (not findable).
    explicit Material(std::string shaderName);
    explicit Material(std::shared_ptr<Shader> shader);
    // Same shader, values, keywords and name.
    Material(const Material& other);

    static std::shared_ptr<Material> Create(std::string shaderName);
    // A copy named "<source> (Instance)", as renderers make on first per-object change.
    static std::shared_ptr<Material> Instantiate(const Material& source);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& ShaderName() const { return _shader->Name(); }
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    // Swapping shaders keeps the values set so far.
    void SetShader(std::shared_ptr<Shader> shader);

    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const { return HasProperty(Shader::IdToProperty(id)); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetFloat(int id, float value) { SetFloat(Shader::IdToProperty(id), value); }
    float GetFloat(int id) const { return GetFloat(Shader::IdToProperty(id)); }
    // Stored as a float, as the engine's SetInt does.
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetColor(int id, const Color& value) { SetColor(Shader::IdToProperty(id), value); }
    Color GetColor(int id) const { return GetColor(Shader::IdToProperty(id)); }
    // The main colour, "_Color".
    void SetColor(const Color& value) { SetColor("_Color", value); }
    Color GetColor() const { return GetColor("_Color"); }

    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    void SetVector(int id, const Vector4& value) { SetVector(Shader::IdToProperty(id), value); }
    Vector4 GetVector(int id) const { return GetVector(Shader::IdToProperty(id)); }

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(int id, std::shared_ptr<Texture> texture) {
        SetTexture(Shader::IdToProperty(id), std::move(texture));
    }
    std::shared_ptr<Texture> GetTexture(int id) const { return GetTexture(Shader::IdToProperty(id)); }
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;

    // The main texture, "_MainTex", with its offset and scale.
    std::shared_ptr<Texture> GetMainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }

    // The queue set here, else the shader's. Setting -1 returns to the shader's.
    int RenderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->RenderQueue(); }
    void SetRenderQueue(int queue) { _renderQueue = queue < 0 ? -1 : queue; }

    void EnableKeyword(std::string_view keyword) { _keywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled) {
        enabled ? EnableKeyword(keyword) : DisableKeyword(keyword);
    }
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> ShaderKeywords() const { return {_keywords.begin(), _keywords.end()}; }

    bool EnableInstancing() const { return _enableInstancing; }
    void SetEnableInstancing(bool v) { _enableInstancing = v; }
    int PassCount() const { return 1; }

    // Copies every value and keyword of `other` (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);
    // Interpolates the floats, colours and vectors both materials have into this one.
    void Lerp(const Material& start, const Material& end, float t);

    // Names of the properties set on this material, for inspection.
    std::vector<std::string> SetPropertyNames() const;

private:
    const ShaderProperty* Declared(std::string_view name) const;
    void ReportMissing(std::string_view kind, std::string_view name) const;

    std::shared_ptr<Shader> _shader;
    std::string _name;
    int _renderQueue = -1;
    bool _enableInstancing = false;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::map<std::string, Vector4, std::less<>> _textureST;  // (scale.x, scale.y, offset.x, offset.y)
    std::set<std::string, std::less<>> _keywords;
};

}  // namespace engine
