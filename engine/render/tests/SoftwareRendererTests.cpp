#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/image/ImageCodec.h"
#include "engine/input/Screen.h"
#include "engine/media/BlockUntilComplete.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/media/MP4Recorder.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {
namespace {

const Color32 kBlack(0, 0, 0, 255);
const Color32 kRed(255, 0, 0, 255);

// An orthographic camera at z = -10 looking down +z that maps one world unit to one pixel of a
// w x h target, origin at the centre.
Camera* PixelCamera(int h, RenderTexture* target = nullptr, float depth = 0) {
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->GetTransform()->SetPosition(Vector3(0, 0, -10));
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(static_cast<float>(h) / 2);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Black());
    cam->SetTargetTexture(target);
    cam->SetDepth(depth);
    return cam;
}

SceneObject* Quad(const std::string& shader, Color color, Vector3 position, Vector3 scale) {
    SceneObject* o = SceneObject::Create("Quad");
    o->GetTransform()->SetPosition(position);
    o->GetTransform()->SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateQuad());
    auto mat = Material::Create(shader);
    mat->SetColor(color);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    return o;
}

// Pixels of `pixels` (w wide) that differ from the expectation: `inside` within [x0, x1) x
// [y0, y1), `outside` elsewhere.
int Mismatches(const std::vector<Color32>& pixels, int w, int x0, int y0, int x1, int y1, Color32 inside,
               Color32 outside) {
    int bad = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
        bad += pixels[i] != (in ? inside : outside);
    }
    return bad;
}

TEST(SoftwareRenderer, ScreenshotShowsAColouredQuadOnExactlyItsRectangle) {
    // Quad centre (4, -6) and size 16 x 8 on a 64 x 48 screen centred on the origin: pixels
    // [28, 44) x [14, 22). A lit quad facing the viewer shows its colour unchanged; turned 60
    // degrees it is half as wide and every pixel of it takes one shade, 0.3 + 0.7 cos 60.
    struct Case {
        const char* shader;
        float turn;
        int x0, x1;
        Color32 color;
    };
    const Case cases[] = {
        {"Unlit/Color", 0, 28, 44, kRed},
        {"Standard", 0, 28, 44, kRed},
        {"Unlit/Color", 60, 32, 40, kRed},
        {"Standard", 60, 32, 40, Color32(166, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        Engine e(QuietOptions());
        Screen::SetResolution(64, 48);
        PixelCamera(48);
        Quad(c.shader, Color::Red(), Vector3(4, -6, 0), Vector3(16, 8, 1))
            ->GetTransform()
            ->SetRotation(Quaternion::Euler(0, c.turn, 0));
        auto shot = Screenshot::CaptureTexture();
        ASSERT_TRUE(shot) << c.shader;
        ASSERT_EQ(shot->Width(), 64);
        EXPECT_EQ(Mismatches(shot->Data(), 64, c.x0, 14, c.x1, 22, c.color, kBlack), 0)
            << c.shader << " " << c.turn;
        EXPECT_TRUE(LoggedErrors(e).empty());
    }
}

TEST(SoftwareRenderer, CaptureWritesThePngOfTheScreen) {
    Engine e(QuietOptions());
    Screen::SetResolution(32, 16);
    PixelCamera(16);
    Quad("Unlit/Color", Color::Red(), Vector3(-8, 0, 0), Vector3(16, 16, 1));
    auto path = std::filesystem::temp_directory_path() / "h15e1_shot" / "screen.png";
    std::filesystem::remove_all(path.parent_path());
    ASSERT_TRUE(Screenshot::Capture(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Mismatches(decoded->Data(), 32, 0, 0, 16, 16, kRed, kBlack), 0);
    std::filesystem::remove_all(path.parent_path());
}

TEST(SoftwareRenderer, NearerSurfacesHideFartherOnesAndCamerasDrawByDepth) {
    Engine e(QuietOptions());
    RenderTexture target(16, 16, 24);
    Camera* cam = PixelCamera(16, &target);
    // Made far-first and near-first: the near (green) quad wins either way.
    Quad("Unlit/Color", Color::Green(), Vector3(0, 0, 1), Vector3(8, 8, 1));
    Quad("Unlit/Color", Color::Red(), Vector3(0, 0, 5), Vector3(16, 16, 1));
    Quad("Unlit/Color", Color::Green(), Vector3(0, 0, 1), Vector3(8, 8, 1));
    cam->Render();
    EXPECT_EQ(Mismatches(target.Data(), 16, 4, 4, 12, 12, Color32(0, 255, 0, 255), kRed), 0);
    // A back face (the quad turned around) draws nothing.
    RenderTexture back(16, 16, 24);
    cam->SetTargetTexture(&back);
    for (Renderer* r : Renderer::EnabledRenderers())
        r->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
    cam->Render();
    EXPECT_EQ(Mismatches(back.Data(), 16, 0, 0, 0, 0, kBlack, kBlack), 0);
}

// A view mirrored left to right (a camera whose projection flips x) or a model mirrored by a
// negative scale still shows the faces toward the viewer, at the mirrored place and fully lit;
// the faces turned away stay hidden.
TEST(SoftwareRenderer, MirroredViewsAndModelsKeepTheirFrontFaces) {
    struct Case {
        bool mirrorView;
        float scaleX;
        float turn;
        int x0, x1;  // the red pixels, none when equal
    };
    // The quad covers world x [8, 16) of a 32 x 16 screen centred on the origin: pixels
    // [24, 32) as seen, [0, 8) when the view is mirrored.
    const Case cases[] = {
        {false, 1, 0, 24, 32},  {true, 1, 0, 0, 8},    {false, -1, 0, 24, 32},
        {true, -1, 0, 0, 8},    {true, 1, 180, 0, 0},  {false, -1, 180, 0, 0},
    };
    for (const Case& c : cases) {
        Engine e(QuietOptions());
        Screen::SetResolution(32, 16);
        Camera* cam = PixelCamera(16);
        if (c.mirrorView) cam->SetProjectionMatrix(Matrix4x4::Scale(Vector3(-1, 1, 1)) * cam->ProjectionMatrix());
        SceneObject* quad = Quad("Standard", Color::Red(), Vector3(12, 0, 0), Vector3(8 * c.scaleX, 16, 1));
        quad->GetTransform()->SetRotation(Quaternion::Euler(0, c.turn, 0));
        auto shot = Screenshot::CaptureTexture();
        ASSERT_TRUE(shot);
        EXPECT_EQ(Mismatches(shot->Data(), 32, c.x0, 0, c.x1, 16, kRed, kBlack), 0)
            << "mirrored view " << c.mirrorView << ", scale " << c.scaleX << ", turned " << c.turn;
    }
}

TEST(SoftwareRenderer, AntiAliasedTargetsBlendDiagonalEdges) {
    // A red square turned 45 degrees on black: its edges cross pixels diagonally. A 2x target
    // resolves partly covered pixels to shades between the two; a 1x target has none. Inside and
    // far outside both agree, and the read-back keeps the target's size and format.
    struct Case {
        int antiAliasing;
        bool blended;
    };
    for (Case c : {Case{1, false}, Case{2, true}}) {
        Engine e(QuietOptions());
        RenderTexture target(32, 32, 16);
        target.SetAntiAliasing(c.antiAliasing);
        Camera* cam = PixelCamera(32, &target);
        Quad("Unlit/Color", Color::Red(), Vector3(0, 0, 0), Vector3(16, 16, 1))
            ->GetTransform()
            ->SetRotation(Quaternion::Euler(0, 0, 45));
        cam->Render();
        int between = 0;
        for (const Color32& p : target.Data()) {
            EXPECT_EQ(p.g, 0);
            EXPECT_EQ(p.a, 255);
            between += p.r > 0 && p.r < 255;
        }
        EXPECT_EQ(between > 0, c.blended) << c.antiAliasing << "x: " << between << " blended pixels";
        EXPECT_EQ(target.GetPixel32(16, 16), kRed);
        EXPECT_EQ(target.GetPixel32(1, 1), kBlack);
        Texture2D read(target.Width(), target.Height(), TextureFormat::ARGB32, false);
        RenderTexture::SetActive(&target);
        read.ReadPixels(Rect(0, 0, 32, 32), 0, 0);
        RenderTexture::SetActive(nullptr);
        EXPECT_EQ(read.Width(), 32);
        EXPECT_EQ(read.Format(), TextureFormat::ARGB32);
    }
}

TEST(SoftwareRenderer, WatermarkBlitStampsOnlyWhereTheMappingFallsInside) {
    Engine e(QuietOptions());
    RenderTexture frame(8, 8, 0);
    frame.Fill(Color32(0, 0, 255, 255));
    auto mark = Texture2D::Create(2, 2);
    for (Color32& c : mark->MutableData()) c = kRed;
    // Centred at (0.25, 0.25), half the frame tall, square frame and mark: _Scale = (2, 2, .5, .5).
    Material mat("Hidden/Recording/BlitCopyDiscard");
    float g = 1, x = 0.25f, y = 0.25f, s = 0.5f;
    mat.SetVector("_Scale", Vector4(g / s, 1 / s, -g * (x - 0.5f) / s, -(y - 0.5f) / s));
    Graphics::Blit(mark.get(), &frame, &mat);
    EXPECT_EQ(Mismatches(frame.Data(), 8, 0, 0, 4, 4, kRed, Color32(0, 0, 255, 255)), 0);
    // A plain blit copies the whole source, scaled to the destination (point sampled here).
    frame.SetFilterMode(FilterMode::Point);
    RenderTexture copy(16, 16, 0);
    Graphics::Blit(&frame, &copy);
    EXPECT_EQ(Mismatches(copy.Data(), 16, 0, 0, 8, 8, kRed, Color32(0, 0, 255, 255)), 0);
    EXPECT_TRUE(LoggedErrors(e).empty());
}

// What a blit defines, pixel by pixel: the source sampled at each destination pixel centre
// (tinted), or for a watermark pass blended where the mapped coordinate falls inside.
std::vector<Color32> BlitByDefinition(const Texture* source, const RenderTexture& dest, const Material* material) {
    std::vector<Color32> out = dest.Data();
    const int w = dest.Width(), h = dest.Height();
    const bool watermark = material && material->ShaderName() == "Hidden/Recording/BlitCopyDiscard";
    const Vector4 k = watermark ? material->GetVector("_Scale") : Vector4(1, 1, 0, 0);
    const Color tint = !watermark && material && material->HasProperty("_Color") ? material->GetColor("_Color")
                                                                                : Color::White();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vector2 u((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            Color32& px = out[static_cast<size_t>(y * w + x)];
            if (!watermark) {
                px = Color32(detail::SampleTexture(source, u) * tint);
                continue;
            }
            Vector2 m((u.x - 0.5f) * k.x + 0.5f + k.z, (u.y - 0.5f) * k.y + 0.5f + k.w);
            if (m.x >= 0 && m.x <= 1 && m.y >= 0 && m.y <= 1)
                detail::BlendPixel(px, detail::SampleTexture(source, m), detail::BlendMode::Alpha);
        }
    return out;
}

void FillNoise(std::vector<Color32>& pixels, uint32_t seed) {
    for (Color32& c : pixels) {
        seed = seed * 1664525u + 1013904223u;
        c = Color32(static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8),
                    static_cast<uint8_t>(seed));
    }
}

TEST(SoftwareRenderer, CopiesAndWatermarkStampsGiveThePixelsOfSamplingEveryDestinationPixel) {
    Engine e(QuietOptions());
    struct Copy {
        int w, h;
        FilterMode filter;
        TextureWrapMode wrap;
        bool renderTextureSource;
    };
    for (const Copy& c : {Copy{720, 1280, FilterMode::Bilinear, TextureWrapMode::Clamp, true},
                          Copy{7, 5, FilterMode::Bilinear, TextureWrapMode::Repeat, true},
                          Copy{13, 1, FilterMode::Point, TextureWrapMode::Clamp, false},
                          Copy{640, 3, FilterMode::Bilinear, TextureWrapMode::Repeat, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        RenderTexture dest(c.w, c.h, 0);
        FillNoise(dest.MutableData(), 7);
        RenderTexture rt(c.w, c.h, 0);
        auto t2 = Texture2D::Create(c.w, c.h);
        Texture* source = c.renderTextureSource ? static_cast<Texture*>(&rt) : t2.get();
        FillNoise(c.renderTextureSource ? rt.MutableData() : t2->MutableData(), 99);
        source->SetFilterMode(c.filter);
        source->SetWrapMode(c.wrap);
        std::vector<Color32> expected = BlitByDefinition(source, dest, nullptr);
        Graphics::Blit(source, &dest);
        EXPECT_EQ(dest.Data(), expected);
        // Tinted, the copy is sampled.
        Material tinted("Unlit/Color");
        tinted.SetColor("_Color", Color(1, 0.5f, 1, 1));
        expected = BlitByDefinition(source, dest, &tinted);
        Graphics::Blit(source, &dest, &tinted);
        EXPECT_EQ(dest.Data(), expected);
    }
    // A render target nothing drew into copies as transparent black.
    RenderTexture blank(6, 4, 0), dest(6, 4, 0);
    dest.Fill(kRed);
    Graphics::Blit(&blank, &dest);
    EXPECT_EQ(Mismatches(dest.Data(), 6, 0, 0, 0, 0, kRed, Color32(0, 0, 0, 0)), 0);

    auto mark = Texture2D::Create(37, 23);
    FillNoise(mark->MutableData(), 3);
    // Stamps in the middle, across every edge, mirrored, tiny and huge, off the frame.
    for (const Vector3& at : {Vector3(0.5f, 0.5f, 0.2f), Vector3(0.02f, 0.97f, 0.3f), Vector3(1.0f, 0.0f, 0.25f),
                              Vector3(0.3f, 0.6f, -0.2f), Vector3(0.5f, 0.5f, 1e-6f), Vector3(0.5f, 0.5f, 40),
                              Vector3(3, -2, 0.1f)}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z));
        RenderTexture frame(720, 1280, 0);
        FillNoise(frame.MutableData(), 5);
        Material mat("Hidden/Recording/BlitCopyDiscard");
        const float g = (720.0f / 1280.0f) / (37.0f / 23.0f), s = at.z;
        mat.SetVector("_Scale", Vector4(g / s, 1 / s, -g * (at.x - 0.5f) / s, -(at.y - 0.5f) / s));
        std::vector<Color32> expected = BlitByDefinition(mark.get(), frame, &mat);
        Graphics::Blit(mark.get(), &frame, &mat);
        EXPECT_EQ(frame.Data(), expected);
    }
    EXPECT_TRUE(LoggedErrors(e).empty());
}

TEST(SoftwareRenderer, AsyncReadbackDeliversTheRequestTimePixelsNextFrame) {
    Engine e(QuietOptions());
    RenderTexture rt(4, 2, 0);
    rt.Fill(Color32(10, 20, 30, 40));
    std::vector<uint8_t> got;
    int calls = 0;
    AsyncGPUReadbackRequest request = AsyncGPUReadback::Request(&rt, 0, [&](AsyncGPUReadbackRequest& r) {
        ++calls;
        EXPECT_FALSE(r.HasError());
        got = r.GetData();
    });
    rt.Fill(kRed);  // later drawing does not reach the request
    EXPECT_FALSE(request.Done());
    EXPECT_EQ(calls, 0);
    e.Step();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(got.size(), 4u * 2u * 4u);
    EXPECT_EQ((std::vector<uint8_t>(got.begin(), got.begin() + 4)), (std::vector<uint8_t>{10, 20, 30, 40}));
    e.Step();
    EXPECT_EQ(calls, 1);

    // Unsupported: the request fails (logged) and still calls back, with an error.
    SystemInfo::SetSupportsAsyncGPUReadback(false);
    bool failed = false;
    AsyncGPUReadback::Request(&rt, 0, [&](AsyncGPUReadbackRequest& r) { failed = r.HasError(); });
    e.Step();
    EXPECT_TRUE(failed);
    EXPECT_EQ(LoggedErrors(e).size(), 1u);
}

TEST(SoftwareRenderer, MeshesRefuseTrianglesTheyCannotDraw) {
    struct Case {
        std::vector<int> triangles;
        bool accepted;
    };
    const Case cases[] = {{{0, 1, 2}, true}, {{0, 1}, false}, {{0, 1, 3}, false}, {{0, -1, 2}, false}};
    for (const Case& c : cases) {
        Engine e(QuietOptions());
        Mesh m;
        m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        m.SetTriangles(c.triangles);
        EXPECT_EQ(m.Triangles().size(), c.accepted ? 3u : 0u);
        EXPECT_EQ(LoggedErrors(e).size(), c.accepted ? 0u : 1u);
    }
    // Fewer vertices drop triangles that would point past them.
    Engine e(QuietOptions());
    auto quad = Mesh::CreateQuad();
    quad->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(quad->Triangles().empty());
    EXPECT_TRUE(quad->Uv().empty());
}

// A marker block in a recorded frame comes back from the file and lands where it was when the
// decoded frame is shown by a raw image that a camera renders into a texture.
TEST(SoftwareRenderer, MarkerPixelSurvivesEncodeDecodeAndComposite) {
    Engine e(QuietOptions());
    constexpr int W = 64, H = 48;
    auto frame = std::vector<uint8_t>(size_t(W) * H * 4, 0);
    for (size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
    auto set = [&](int x, int y) {
        uint8_t* p = &frame[(size_t(y) * W + size_t(x)) * 4];
        p[0] = p[1] = p[2] = 255;
    };
    for (int y = 32; y < 40; ++y)
        for (int x = 8; x < 16; ++x) set(x, y);  // near the top-left, rows counted from the bottom
    MP4Recorder rec(W, H, 30, 0, 0, 4000000, 3);
    for (int i = 0; i < 3; ++i) rec.CommitFrame(frame, int64_t(i) * 33333333);
    auto task = rec.FinishWriting();
    BlockUntilComplete(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    MP4FrameReader reader(task.Result());
    auto window = reader.ReadFrames();
    ASSERT_TRUE(window.MoveNext());
    auto picture = Texture2D::Create(W, H);
    ASSERT_TRUE(picture->LoadRawTextureData(window.Pixels().data(), window.Pixels().size()));

    RenderTexture target(W, H, 24);
    Camera* cam = PixelCamera(H, &target);
    SceneObject* canvasObject = SceneObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(5);
    SceneObject* view = SceneObject::CreateWith<RectTransform>("View");
    auto* rt = static_cast<RectTransform*>(view->GetTransform());
    rt->SetParent(canvasObject->GetTransform(), false);
    rt->Set(Vector2::Zero(), Vector2::One(), Vector2(0.5f, 0.5f), Vector2::Zero(), Vector2::Zero());
    view->AddComponent<RawImage>()->SetTexture(picture);
    Canvas::ForceUpdateCanvases();
    cam->Render();
    auto at = [&](int x, int y) { return target.GetPixel32(x, y); };
    EXPECT_GT(at(12, 36).r, 200);
    EXPECT_GT(at(12, 36).g, 200);
    EXPECT_LT(at(40, 12).r, 40);
    EXPECT_LT(at(12, 12).r, 40);  // the same column lower down: the rows were not flipped
    std::filesystem::remove(task.Result());
}

}  // namespace
}  // namespace engine::test
