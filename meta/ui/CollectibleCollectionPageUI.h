#pragma once
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace meta {

// One page of the collection flow: its next (or done) button and the device back button, while
// the page is shown, both raise `OnNextButtonClicked`.
class CollectibleCollectionPageUI : public core::TweenFadeUI {
public:
    engine::Ref<engine::Button> _nextButton;

    engine::Delegate<void()> OnNextButtonClicked;

    void Setup() override;
    void Cleanup() override;
    void DoClickHardwareBackButton() override;

protected:
    // A hidden page object under `parent` with its next button.
    template <class T>
    static T* CreatePage(engine::Transform* parent, const char* name, const char* nextKey, const char* nextEnglish) {
        T* page = NewPageObject(parent, name)->template AddComponent<T>();
        page->AddNextButton(nextKey, nextEnglish);
        return page;
    }

private:
    static engine::SceneObject* NewPageObject(engine::Transform* parent, const char* name);
    void AddNextButton(const char* key, const char* english);
    void DoNextButtonClicked();
};

}  // namespace meta
