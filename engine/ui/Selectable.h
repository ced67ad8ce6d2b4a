#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/SpriteState.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class Image;

// Base of the controls: an interactable flag (and-ed with the canvas groups above), a
// selection state driven by the pointer and the event system's selection, and a transition
// that shows the state on a target graphic (a colour tint or a sprite swap).
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    // Only None matters headless: a selectable with it does not take the selection on press.
    enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

    Selectable();
    Selectable(const Selectable& other);
    ~Selectable() override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable and allowed by every canvas group above.
    virtual bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    const engine::SpriteState& GetSpriteState() const { return _spriteState; }
    void SetSpriteState(const engine::SpriteState& state);
    NavigationMode Navigation() const { return _navigation; }
    void SetNavigation(NavigationMode mode) { _navigation = mode; }
    // The graphic transitions apply to (the object's own graphic when none was set).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Image* GetImage() const;
    void SetImage(Image* image);

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const;
    bool IsHighlighted() const;
    // Makes this the event system's selection.
    virtual void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenCanvasGroupChanged() override;

    // Shows `state`; subclasses may show it differently (on several graphics, say).
    virtual void DoStateTransition(SelectionState state, bool instant);
    virtual void InstantClearState();
    void EvaluateAndTransitionToSelectionState();

    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _hasSelection = false;

private:
    void StartColorTween(const Color& target, bool instant);
    void DoSpriteSwap(const std::shared_ptr<class Sprite>& sprite);

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    engine::SpriteState _spriteState;
    NavigationMode _navigation = NavigationMode::Automatic;
    Ref<Graphic> _targetGraphic;
};

}  // namespace engine
