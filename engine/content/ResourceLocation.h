#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine::content {

// One asset the content catalog knows: its key, the name of its type (as registered with the
// AssetTypeRegistry, or "Scene"), the bundle that holds it, the file inside that bundle, its
// labels, and the other bundles it needs.
class ResourceLocation {
public:
    ResourceLocation() = default;
    ResourceLocation(std::string primaryKey, std::string resourceType, std::string bundle,
                     std::string internalId, std::vector<std::string> labels = {},
                     std::vector<std::string> dependencies = {})
        : _primaryKey(std::move(primaryKey)),
          _resourceType(std::move(resourceType)),
          _bundle(std::move(bundle)),
          _internalId(std::move(internalId)),
          _labels(std::move(labels)),
          _dependencies(std::move(dependencies)) {}

    const std::string& PrimaryKey() const { return _primaryKey; }
    const std::string& ResourceType() const { return _resourceType; }
    const std::string& Bundle() const { return _bundle; }
    // The file inside the bundle.
    const std::string& InternalId() const { return _internalId; }
    const std::vector<std::string>& Labels() const { return _labels; }
    // Bundles needed besides the location's own.
    const std::vector<std::string>& Dependencies() const { return _dependencies; }

    bool HasLabel(const std::string& label) const {
        for (const std::string& l : _labels)
            if (l == label) return true;
        return false;
    }
    // The location answers to this key: its primary key or one of its labels.
    bool Matches(const std::string& keyOrLabel) const {
        return _primaryKey == keyOrLabel || HasLabel(keyOrLabel);
    }

    friend bool operator==(const ResourceLocation&, const ResourceLocation&) = default;

private:
    std::string _primaryKey;
    std::string _resourceType;
    std::string _bundle;
    std::string _internalId;
    std::vector<std::string> _labels;
    std::vector<std::string> _dependencies;
};

}  // namespace engine::content
