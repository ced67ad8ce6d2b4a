// A recorded frame of the avatar creator's record screen: the cameras rendered into a 720 x 1280
// frame, the watermark stamped on a copy, and the copy handed to the encoder; beside it the same
// frame unrecorded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/FixedIntervalClock.h"
#include "engine/media/IMediaRecorder.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "video/capture/WatermarkCameraInput.h"

namespace {

constexpr int kW = 720, kH = 1280;

// Takes each frame as an encoder's queue does: one copy.
class CopyingRecorder final : public engine::IMediaRecorder {
public:
    engine::Vector2Int FrameSize() const override { return {kW, kH}; }
    void CommitFrame(std::span<const uint8_t> pixels, int64_t) override {
        frame.assign(pixels.begin(), pixels.end());
        ++frames;
    }
    void CommitSamples(std::span<const float>, int64_t) override {}
    engine::Task<std::string> FinishWriting() override { return engine::Task<std::string>::FromResult(""); }
    std::vector<uint8_t> frame;
    int frames = 0;
};

// A camera over a few lit boxes, as the creator shows an avatar on a plain background.
engine::Camera* Scene() {
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.2f, 0.3f, 0.4f, 1));
    camera->GetTransform()->SetPosition({0, 1, -4});
    auto mesh = engine::Mesh::CreateCube();
    auto material = std::make_shared<engine::Material>(std::string("Unlit/Color"));
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject* part = engine::SceneObject::Create("Part");
        part->GetTransform()->SetPosition({(i % 3 - 1) * 0.8f, 0.4f + (i / 3) * 1.0f, 0});
        part->GetTransform()->SetLocalScale({0.6f, 0.8f, 0.6f});
        part->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        part->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({material});
    }
    return camera;
}

std::shared_ptr<engine::Texture2D> Watermark() {
    auto mark = engine::Texture2D::Create(256, 96);
    uint32_t seed = 1;
    for (engine::Color32& c : mark->MutableData()) {
        seed = seed * 1664525u + 1013904223u;
        c = engine::Color32(255, 255, 255, static_cast<uint8_t>(seed >> 24));
    }
    return mark;
}

void BM_RecordedFrame(benchmark::State& state) {
    engine::EngineOptions options;
    options.echoLog = false;
    engine::Engine e(options);
    engine::Camera* camera = Scene();
    CopyingRecorder recorder;
    engine::FixedIntervalClock clock(30);
    video::WatermarkCameraInput input(recorder, clock, Watermark(), {0.82f, 0.06f, 0.08f}, {camera});
    e.Step(3);
    for (auto _ : state) e.Step(1);
    state.counters["frames"] = recorder.frames;
}
BENCHMARK(BM_RecordedFrame)->Unit(benchmark::kMillisecond);

void BM_UnrecordedFrame(benchmark::State& state) {
    engine::EngineOptions options;
    options.echoLog = false;
    engine::Engine e(options);
    engine::Camera* camera = Scene();
    auto* target = engine::RenderTexture::GetTemporary(kW, kH, 24, engine::TextureFormat::ARGB32);
    e.Step(3);
    for (auto _ : state) {
        // The render the recording adds, without its copies.
        camera->SetTargetTexture(target);
        camera->Render();
        camera->SetTargetTexture(nullptr);
        e.Step(1);
    }
    engine::RenderTexture::ReleaseTemporary(target);
}
BENCHMARK(BM_UnrecordedFrame)->Unit(benchmark::kMillisecond);

// Two full frames, the source filled, in an engine of their own.
struct FullFrames {
    engine::Engine e{[] {
        engine::EngineOptions options;
        options.echoLog = false;
        return options;
    }()};
    engine::RenderTexture source{kW, kH, 0}, dest{kW, kH, 0};
    FullFrames() { source.Fill(engine::Color32(10, 20, 30, 255)); }
};

// The baseline of a full-frame copy that samples every pixel, as blits did for a same-size copy.
void BM_SampledFullFrameCopy_Baseline(benchmark::State& state) {
    FullFrames f;
    for (auto _ : state) {
        std::vector<engine::Color32>& out = f.dest.MutableData();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const engine::Vector2 u((static_cast<float>(x) + 0.5f) / kW, (static_cast<float>(y) + 0.5f) / kH);
                out[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] =
                    engine::Color32(engine::detail::SampleTexture(&f.source, u));
            }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SampledFullFrameCopy_Baseline)->Unit(benchmark::kMillisecond);

void BM_FullFrameBlitCopy(benchmark::State& state) {
    FullFrames f;
    for (auto _ : state) {
        engine::Graphics::Blit(&f.source, &f.dest);
        benchmark::DoNotOptimize(f.dest.MutableData().data());
    }
}
BENCHMARK(BM_FullFrameBlitCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
