#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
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

// Asks the player to look around for a target and reports once the target has stayed in view,
// without a break, for a moment. It stays visible until hidden.
class LocateObjectPrompt : public engine::Component {
public:
    engine::Ref<core::CanvasFader> _fader;
    engine::Ref<engine::Text> _textInstruction;
    // About 21.6 degrees either side of the view direction.
    float _minDotThreshold = 0.93f;
    float _minDurationInView = 0.5f;
    engine::Delegate<void()> OnObjectLocated;

    engine::Transform* CameraTrans() const { return _cameraTrans.Get(); }
    void SetCameraTrans(engine::Transform* camera) { _cameraTrans = camera; }
    const engine::Vector3& Offset() const { return _offset; }
    void SetOffset(const engine::Vector3& offset) { _offset = offset; }
    bool ObjectWasLocated() const { return _objectWasLocated; }
    void SetObjectWasLocated(bool located) { _objectWasLocated = located; }

    virtual std::string FormatLookAroundToFind() const;
    virtual void ShowLocateTargetPrompt(engine::Transform* target, const std::string& displayName,
                                        const engine::Vector3& offset);
    virtual void ShowLocateTargetPrompt(engine::Transform* target, const std::string& displayName);
    virtual void Hide();
    virtual void ObjectLocated();

protected:
    void WhenCreated() override { SetEnabled(false); }
    void EachFrame() override;

private:
    engine::Ref<engine::Transform> _cameraTrans;
    engine::Vector3 _offset{};
    bool _objectWasLocated = false;
    engine::Ref<engine::Transform> _target;
    float _lastTimeOutOfView = 0;
};

}  // namespace chapters
