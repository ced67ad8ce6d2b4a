#pragma once
#include "engine/ui/Button.h"
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Sprite;
class Transform;
}  // namespace engine

namespace meta {

// One pack offered on the insufficient-spendables panel; a press raises `OnClicked` with its id.
class InsufficientSpendablesPackItemUI : public engine::Component {
public:
    struct Parameters {
        std::string Id;
        std::optional<std::string> ImageURL;
        std::shared_ptr<engine::Sprite> Icon;
        std::string Title;
        std::string Cost;
    };

    static InsufficientSpendablesPackItemUI* Create(engine::Transform* parent, const Parameters& parameters);

    engine::Delegate<void(const std::string&)> OnClicked;

    const Parameters& GetParameters() const { return _parameters; }
    engine::Button* GetButton() const { return _button.Get(); }
    void WhenDestroyed() override;

private:
    void DoClick();
    Parameters _parameters;
    engine::Ref<engine::Button> _button;
};

}  // namespace meta
