#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include <string>

#include "engine/compat/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// The banner of the running challenge on the homepage journal.
class JournalChallengesButtonUI : public engine::Component {
public:
    struct Parameters {
        engine::compat::DateTime DateFrom;
        engine::compat::DateTime DateTo;
        std::string ChallengeName;
    };

    static JournalChallengesButtonUI* Create(engine::Transform* parent);

    engine::Delegate<void()> OnClicked;

    void Render(const Parameters& parameters);
    const Parameters& GetParameters() const { return _parameters; }
    engine::Button* GetButton() const { return _button.Get(); }
    void WhenDestroyed() override;

private:
    void DoClick();

    Parameters _parameters;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _name;
};

}  // namespace meta
