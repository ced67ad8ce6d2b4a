/*
 * Declares a draggable button with a unit count, whose owner listens through three callbacks. The
 * owner sets the id, template key, icon and count; the drag events then lead from DragBegin
 * through OnDrag to OnEndDrag. The button keeps a reference to the copy it made last and destroys
 * that copy along with itself.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "location/ui/ThrowableObject.h"
#include "tutorials/TutorialElement.h"

namespace engine {
class Texture2D;
class Transform;
}  // namespace engine

namespace location {



// One spendable on the use-spendables panel: dragging it takes a copy of the spendable (its use
// template) that follows the finger; letting go throws the copy and uses one unit.
class UseSpendableButtonUI : public engine::Component,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    engine::Ref<engine::Image> image_icon;
    engine::Ref<engine::Text> text_Count;
    engine::Ref<tutorials::TutorialElement> _tutorial;
    // Multiplied by the frame time to give the share of the remaining distance the copy covers in
    // that frame.
    float dragSpeed = 10;
    // The z given to the touch point when it is turned into a world position.
    float offsetZFromCamera = 0.5f;

    // Runs inside Use, after the count has dropped and before OnDepleted; a handler may destroy
    // the button.
    engine::Delegate<void(UseSpendableButtonUI&)> OnUsed;
    engine::Delegate<void(UseSpendableButtonUI&)> OnDepleted;
    // Runs before the new copy is created, so DragTarget does not return it yet.
    engine::Delegate<void(UseSpendableButtonUI&)> OnDragBegin;

    std::string Id;
    // The template key of the thrown copy.
    std::string SpendableTemplate;
    bool IsEnabled = true;

    virtual void SetIcon(const std::shared_ptr<engine::Texture2D>& texture);
    virtual void SetCount(int count);
    // Changes the label only; _count is left alone.
    virtual void UpdateCount(int count);
    virtual void Use();
    virtual void Deplete();
    virtual void DragBegin(engine::PointerEventData& eventData);
    void DestroyThrowable();

    int Count() const { return _count; }
    bool IsDragging() const { return _isDragging; }
    engine::Transform* DragTarget() const { return _dragTarget.Get(); }
    tutorials::TutorialElement* Tutorial() const { return _tutorial.Get(); }

    void OnBeginDrag(engine::PointerEventData& eventData) override { DragBegin(eventData); }
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    static engine::Routine DragRoutine(engine::Ref<UseSpendableButtonUI> button);
    engine::Vector3 DragPoint() const;
    void StopDragging();

    int _count = 0;
    engine::Ref<engine::Transform> _dragTarget;
    engine::Ref<engine::Camera> _camera;
    bool _isDragging = false;
    engine::Ref<ThrowableObject> _throwable;
    // The latest pointer event, kept because a release noticed by the routine has no event of its
    // own.
    engine::PointerEventData _eventData;
};

}  // namespace location
