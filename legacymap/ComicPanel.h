#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace backend {
class ComicPagesCollection;
}

namespace host {
class LocDictionary;
}

namespace core {
class CanvasFader;
}

namespace legacymap {

// A collectible's short comic: up to four pages side by side in a strip swiped sideways, one
// caption in the player's language and a bullet per page that colours up once the page is
// reached. Each page turn is reported to the host.
class ComicPanel : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
public:
    static constexpr float _scrollTime = 0.25f;
    static constexpr float _dragThreshold = 15;
    static constexpr int SlotCount = 4;

    // The panel as the display has it, under `parent`, with four page slots.
    static ComicPanel* Create(engine::Transform* parent);

    ComicPanel();
    ComicPanel(const ComicPanel& other);
    ~ComicPanel() override;

    bool startHidden = false;
    float fadeTime = 0.25f;
    engine::Ref<engine::RectTransform> scrollableContent;
    std::vector<engine::Ref<engine::RectTransform>> pagePanels;
    std::vector<engine::Ref<engine::Image>> image_pages;
    std::vector<engine::Ref<engine::RectTransform>> bulletPages;
    std::vector<engine::Color> pageColors;
    engine::Color idlePageColor{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::Text> text_CurrentText;

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void EachFrame() override;

    // More than four pages: the first four, with a warning.
    void Set(const backend::ComicPagesCollection& comic);
    void Show(bool setInteractable);
    void Hide(bool isInstant);
    bool IsActive() const;
    void CheckIfTappedOutsidePanel();

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    int PageIndex() const { return _pageIndex; }
    bool IsScrolling() const { return _isScrolling; }

private:
    bool SlotsComplete();
    void ResetToFirstPage();
    void SetPage(int index);
    void ScrollPanel(bool toNext);
    void PlaySound();
    void Listen(bool on);
    void OnStringsRefreshed(host::LocDictionary* dictionary, const std::string& language);
    std::string Caption(int index) const;

    engine::Ref<core::CanvasFader> _fader;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Vector2 _dragStartPos{};
    int _pageIndex = 0;
    int _lastPageIndex = 0;
    int _curPageIndex = 0;
    float _pageWidth = 0;
    bool _isPointerOnPanel = false;
    bool _isScrolling = false;
    bool _isInteractable = false;
    std::string _collectibleId;
    // The caption key of each page of the comic.
    std::vector<std::string> _currentTexts;
    bool isRegisteredToStringsRefreshed = false;
    bool _reportedSlots = false;
};

}  // namespace legacymap
