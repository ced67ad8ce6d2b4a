#pragma once

namespace engine {

// Something whose size the layout system can ask for. Values below zero mean "no opinion";
// among the components of one object the highest priority with an opinion wins, and on a tie
// the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the sizes are read, horizontal first.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const = 0;
};

// Something that sets sizes and positions, top-down, horizontal pass before vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its children's rects.
class ILayoutGroup : public ILayoutController {};

// A controller of its own rect; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

// An element the parent's layout group skips.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
