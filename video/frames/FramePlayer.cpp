/*
 * Plays a frame sequence on a texture through a routine that shows one frame and then waits for
 * the next engine frame. Play starts the routine on the attachment object and keeps its handle,
 * which Stop and Playing use. Each pass of a loop enumerates the sequence anew.
 */
#include "video/frames/FramePlayer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace video {

namespace {

void ShowFrame(engine::Texture2D& texture, const FrameView& frame) {
    // Four bytes per pixel, so a 4x2 texture needs 32. The factors are widened before multiplying
    // to keep large sizes from overflowing int.
    const size_t expected = size_t(texture.Width()) * size_t(texture.Height()) * 4;
    if (frame.pixels.size() != expected) {
        engine::Debug::LogError("FramePlayer: a frame of " + std::to_string(frame.pixels.size()) + " bytes does not fit a " +
                                std::to_string(texture.Width()) + "x" + std::to_string(texture.Height()) + " texture");
        // The texture keeps its previous picture, and the frame still takes up its turn in the
        // playback.
        return;
    }
    texture.LoadRawTextureData(frame.pixels.data(), frame.pixels.size());
    texture.Apply(false);
}

// Takes its arguments by value: the routine outlives nothing it does not hold.
engine::Routine PlaybackCR(std::shared_ptr<engine::Texture2D> texture, FrameSequence pool, bool loop) {
    for (;;) {
        bool any = false;
        {
            // This scope destroys the enumerator before the next pass opens another, which matters
            // for sequences over a reader with a single position.
            std::unique_ptr<IFrameEnumerator> frames = pool.GetEnumerator();
            while (frames->MoveNext()) {
                any = true;
                ShowFrame(*texture, frames->Current());
                co_await engine::NextFrame{};
            }
        }
        // A loop over nothing would spin without ever yielding to the frame loop.
        if (!loop || !any) co_return;
    }
}

}  // namespace

FramePlayer::FramePlayer(int frameWidth, int frameHeight, FrameSequence framePool)
    : _texture(std::make_shared<engine::Texture2D>(frameWidth, frameHeight, engine::TextureFormat::RGBA32, false)),
      _framePool(std::move(framePool)) {
    engine::SceneObject* o = engine::SceneObject::Create("FramePlayerAttachment");
    _attachment = o->AddComponent<FramePlayerAttachment>();
}

FramePlayer::FramePlayer(int frameWidth, int frameHeight, std::shared_ptr<const std::vector<Frame>> framePool)
    : FramePlayer(frameWidth, frameHeight, FrameSequence::Of(std::move(framePool))) {}

FramePlayer::~FramePlayer() {
    if (engine::Engine::CurrentOrNull()) Dispose();
}

// The handle stays set after a playback ends by itself, so the routine has to be asked as well.
bool FramePlayer::Playing() const { return _playback && _playback.IsRunning(); }

void FramePlayer::Play(bool loop) {
    // Keeps two routines from writing to the same texture.
    Stop();
    FramePlayerAttachment* attachment = _attachment.Get();
    if (!attachment || !_texture) {
        engine::Debug::LogError("FramePlayer: cannot play after Dispose");
        return;
    }
    _playback = attachment->StartRoutine(PlaybackCR(_texture, _framePool, loop));
}

void FramePlayer::Stop() {
    if (!_playback) return;
    if (FramePlayerAttachment* attachment = _attachment.Get()) attachment->StopRoutine(_playback);
    _playback = {};
}

void FramePlayer::Dispose() {
    // Comes first because the routine writes to the texture and stopping it needs the attachment,
    // both of which are destroyed below.
    Stop();
    if (_texture) engine::Destroy(_texture.get());
    _texture.reset();
    if (FramePlayerAttachment* attachment = _attachment.Get()) engine::Destroy(attachment->GetSceneObject());
    _attachment = nullptr;
}

}  // namespace video
