#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace backend {
struct GameTileData;
}
namespace engine {
class Button;
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine
namespace host {
class LocString;
}

namespace selector {

struct GameSelectorTileData;

// One game's tile in the selector's list: picture, title, description, start button, a "new
// content" badge and the offline icon. A tap on the start button reports the tile's game id.
class GameSelectorGameTileUI : public engine::Component {
public:
    static constexpr const char* TemplateName = "GameSelectorGameTileUI";
    // Registers a default tile; it holds a tutorial element explaining the tile.
    static void RegisterTemplate();

    GameSelectorGameTileUI() = default;
    // Texts and the listener are not shared between copies: a copy gets its own with its data.
    GameSelectorGameTileUI(const GameSelectorGameTileUI& other);
    ~GameSelectorGameTileUI() override;

    engine::Ref<engine::Image> gameTileBackground;
    engine::Ref<engine::Button> playGameButton;
    engine::Ref<engine::SceneObject> newGamePanel;
    engine::Ref<engine::SceneObject> offlineModeIconObj;
    engine::Ref<engine::Text> textGameTitle;
    engine::Ref<engine::Text> textGameDescription;
    engine::Ref<engine::Text> textGameStartButtonLabel;
    engine::Ref<engine::Text> newContentTextLabel;

    engine::Delegate<void(const std::string&)> OnGameTilePlaySelected;

    // A preview-only tile (its id from the data).
    void SetData(const GameSelectorTileData& data);
    // A game of the app data.
    void SetData(const backend::GameTileData& data, const std::string& gameId);
    void SetTranslationData(const std::string& titleKey, const std::string& descriptionKey,
                            const std::string& startButtonKey);
    // The offline icon on or off.
    void SetGameOfflineAvailability(bool available);
    void DoPlayGameTilePressed();

    const std::string& GameID() const { return _gameId; }
    void SetGameID(const std::string& value) { _gameId = value; }

    void WhenDisabled() override;

private:
    void ApplyData(const std::string& titleKey, const std::string& descriptionKey, const std::string& startButtonKey,
                   const std::shared_ptr<engine::Sprite>& background, bool isNew);

    std::string _gameId;
    std::unique_ptr<host::LocString> newContentLoc;
    std::unique_ptr<host::LocString> CTALoc;
    std::unique_ptr<host::LocString> descriptionLOC;
    std::unique_ptr<host::LocString> titleLOC;
};

}  // namespace selector
