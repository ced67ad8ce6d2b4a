#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "video/player/VideoController.h"

namespace video {

// A full-screen panel that plays one video of a collectible into a screen-sized render texture,
// with a skip button. A signed-in player may skip a video only once it has played on this device
// (remembered in the preferences under collectible id + "_" + video type); a guest may always
// skip and leaves no record. The panel shows only once the video has loaded; its object stays
// active while hidden.
class CollectibleVideoUI : public core::TweenFadeUI {
public:
    static constexpr const char* VideoName = "Collectible Video";
    static constexpr const char* SkipTerm = "REACTION_SKIP";

    // Set in the scene.
    engine::Ref<engine::RawImage> _videoImage;
    engine::Ref<engine::Button> _buttonSkip;

    // Raised with the video type when the video has played to its end, or on skip.
    engine::Delegate<void(const std::string&)> OnPlayDone;
    engine::Delegate<void(const std::string&)> OnSkipClicked;

    void Setup() override;
    void Cleanup() override;
    void Hide() override;

    virtual void SetVideo(const std::string& collectibleId, const std::string& path, const std::string& videoType);
    virtual void SetVideo(const std::string& collectibleId, std::shared_ptr<engine::VideoClip> clip,
                          const std::string& videoType);

    void LoadVideo();
    void PlayVideo();
    void StopVideo();
    void UpdateVideoPath(const std::string& path);
    void UpdateVideoClip(std::shared_ptr<engine::VideoClip> clip);
    void ShowSkipButton();
    void HideSkipButton();
    void ToggleSkipButton();
    std::string GetVideoKey() const;
    bool HasVideoPlayed(const std::string& key) const;
    void SetVideoPlayed(const std::string& key);

    VideoController* GetVideo() const { return _video.Get(); }
    const std::shared_ptr<engine::RenderTexture>& GetRenderTexture() const { return _renderTexture; }

protected:
    bool _activeHide() const override { return true; }

    void DoSkipClicked();
    void DoLoad(VideoController& video);
    void DoLoadDone(VideoController& video);
    void DoPlay(VideoController& video);
    void DoPlayDone(VideoController& video);
    void DoPause(VideoController& video);
    void DoResume(VideoController& video);
    void DoStop(VideoController& video);
    void DoLoop(VideoController& video);

    void SetupRenderTexture();
    void SetupVideo();
    void SetupButton();
    void SetupVideoImage() {}
    void CleanupRenderTexture();
    void CleanupVideo();
    void CleanupButton();
    void CleanupVideoImage();

private:
    static bool IsSignedIn();

    engine::Ref<VideoController> _video;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::string _videoType;
    std::string _collectibleId;
};

}  // namespace video
