#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "location/ui/ISetup.h"

namespace engine {
class Transform;
}

namespace chapters {

// The named points of a character's body where props are attached; one prop per point.
class CharacterAttachmentsManager : public engine::Component, public location::ISetup {
public:
    struct AttachmentPoint {
        std::string Name;
        engine::Ref<engine::Transform> Root;
        engine::Transform* AttachedObject() const { return _attachedObject.Get(); }
        void SetAttachedObject(engine::Transform* attached) { _attachedObject = attached; }

    private:
        engine::Ref<engine::Transform> _attachedObject;
    };

    std::vector<AttachmentPoint> _attachmentPoints;

    // Builds the dictionary of points by name.
    void Setup() override { BuildDictionary(); }
    void Cleanup() override;
    void BuildDictionary();
    // The point of that key, or none (with an error) when no point has it.
    AttachmentPoint* GetPoint(const std::string& key);
    // Puts the transform under the point's root at the local origin, replacing (destroying) the
    // prop it held. False, with nothing attached, when no point has the key.
    bool AttachObject(engine::Transform* attached, const std::string& key);
    // Destroys the point's prop when it still exists; the record stays.
    void ClearAttachPoint(const std::string& key);

private:
    void ValidatePointsDictionary();

    // Point name -> index into `_attachmentPoints`.
    std::optional<std::map<std::string, size_t>> _points;
};

}  // namespace chapters
