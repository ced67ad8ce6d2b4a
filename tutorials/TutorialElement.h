#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tutorials/AnchorPosition.h"
#include "tutorials/ArrowOrientation.h"
#include "tutorials/DialogAlignment.h"
#include "tutorials/RenderType.h"

namespace tutorials {

// Marks a UI element (an object with a rect transform) that a tutorial explains, with how it
// wants to be presented. Renderers never touch the element itself: they present a copy of it on
// their own canvas, and only that copy runs the present/dismiss hooks.
class TutorialElement : public engine::Component {
public:
    TutorialElement() = default;
    TutorialElement(const TutorialElement& other) = default;

    // The dialog's title and message.
    virtual std::string Title() const = 0;
    virtual std::string Text() const = 0;

    tutorials::RenderType GetRenderType() const { return _renderType; }
    void SetRenderType(tutorials::RenderType value) { _renderType = value; }
    AnchorPosition Anchor() const { return _anchor; }
    void SetAnchor(AnchorPosition value) { _anchor = value; }
    tutorials::ArrowOrientation GetArrowOrientation() const { return _arrowOrientation; }
    void SetArrowOrientation(tutorials::ArrowOrientation value) { _arrowOrientation = value; }
    DialogAlignment Alignment() const { return _alignment; }
    void SetAlignment(DialogAlignment value) { _alignment = value; }

    // Components inside the copied part of the screen that must not exist on the copy (a scroll
    // view or a grid holding the element, say). Screens may fill it just before rendering; on a
    // copy the entries name the copy's counterparts.
    std::vector<engine::Ref<engine::Component>>& Purge() { return _purge; }
    const std::vector<engine::Ref<engine::Component>>& Purge() const { return _purge; }

    // True on a copy lying under a renderer; never on the element on the screen.
    bool IsPresenting() const { return _isPresenting; }

    void WhenCreated() override;
    void WhenDestroyed() override;

protected:
    virtual void OnPresent() {}
    virtual void OnDismiss() {}

private:
    tutorials::RenderType _renderType = tutorials::RenderType::Topic;
    AnchorPosition _anchor = AnchorPosition::Center;
    tutorials::ArrowOrientation _arrowOrientation = tutorials::ArrowOrientation::Unspecified;
    DialogAlignment _alignment = DialogAlignment::Left;
    std::vector<engine::Ref<engine::Component>> _purge;
    bool _isPresenting = false;
};

}  // namespace tutorials
