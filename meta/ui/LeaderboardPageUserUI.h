#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// One row of a leaderboard: picture, name, rank (or the crown at rank 1) and collectible count.
// A tap on the row's profile button raises `OnProfileSelected` with the row's user id.
class LeaderboardPageUserUI : public engine::Component {
public:
    struct Parameters {
        std::string ID;
        std::string Username;
        std::string ImageURL;
        int Rank = 0;
        int CollectiblesCount = 0;
        std::shared_ptr<engine::Sprite> CollectiblesIcon;
        engine::Color LeaderboardColor = engine::Color::White();
    };

    // Lays a row out under `parent`; `isLocalUser` marks the local player's row.
    static LeaderboardPageUserUI* Create(engine::Transform* parent, const std::string& name, bool isLocalUser);

    engine::Ref<engine::RawImage> _profilePicture;
    engine::Ref<engine::Image> _collectibleIcon;
    engine::Ref<engine::Image> _profileBorder;
    engine::Ref<engine::Text> _userName;
    engine::Ref<engine::Text> _rank;
    engine::Ref<engine::Text> _collectiblesCount;
    engine::Ref<engine::SceneObject> _crownIcon;
    engine::Ref<engine::Button> _profileButton;
    engine::Ref<engine::CanvasGroup> _canvasGroup;  // optional
    bool _isLocalUser = false;

    engine::Delegate<void(const std::string& id)> OnProfileSelected;

    void Init(const Parameters& parameters);
    void Init(const std::string& username, int rank, int collectiblesCount);
    // Fetches `imageUrl` into `image` on the app's routine host. A new call supersedes a download
    // still pending from an earlier one; an empty address keeps the picture shown.
    void LoadProfilePicture(const std::string& imageUrl, engine::RawImage* image);
    void DoSelectProfileButton();

    const std::string& ProfileId() const { return _profileId; }
    // The number of the latest picture download (see `LoadProfilePicture`).
    unsigned PictureLoad() const { return _pictureLoad; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    std::string _profileId;
    // Counts the downloads started; a download whose number is no longer the latest is dropped.
    unsigned _pictureLoad = 0;
};

}  // namespace meta
