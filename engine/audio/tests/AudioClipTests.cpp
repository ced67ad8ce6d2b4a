/*
 * Checks WAV loading and sample access of AudioClip. Wav builds a file in memory from raw sample
 * bytes, which Bytes and Put lay out in little-endian order, so the tests need no asset files.
 * Each test constructs an Engine first, and the loading tests read the errors logged on it through
 * LoggedErrors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

using namespace engine;

namespace {
// Writes the low bytes of the value, lowest first, as RIFF requires: 0x4000 in two bytes becomes
// 00 40.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A RIFF/WAVE file around raw sample bytes.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> b;
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for the WAVE tag, 24 for the format chunk,
    // 14 for the padded LIST chunk, 8 for the data header, then the samples.
    Put(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + 6 + 8 + samples.size()), 4);
    tag("WAVE");
    tag("fmt ");
    Put(b, 16, 4);
    Put(b, static_cast<uint32_t>(format), 2);
    Put(b, static_cast<uint32_t>(channels), 2);
    Put(b, static_cast<uint32_t>(rate), 4);
    Put(b, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    Put(b, static_cast<uint32_t>(channels * bits / 8), 2);
    Put(b, static_cast<uint32_t>(bits), 2);
    tag("LIST");  // an odd-sized chunk to skip, padded to even
    Put(b, 5, 4);
    b.insert(b.end(), {'I', 'N', 'F', 'O', 'x', 0});
    tag("data");
    Put(b, static_cast<uint32_t>(samples.size()), 4);
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

std::vector<uint8_t> Bytes(std::initializer_list<uint32_t> values, int bytesEach) {
    std::vector<uint8_t> b;
    for (uint32_t v : values) Put(b, v, bytesEach);
    return b;
}

// Copies the bits with memcpy, since reading a float through an integer pointer would break
// aliasing rules.
uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
}  // namespace

TEST(AudioClip, LoadsEachWavSampleFormat) {
    Engine e(test::QuietOptions());
    struct Case {
        const char* name;
        int format, bits;
        std::vector<uint8_t> data;  // stereo: two frames
        std::vector<float> expected;
    };
    // Each format is scaled by half its range, so the lowest value gives -1 and the highest stays
    // just under 1. Eight-bit samples are unsigned around 128: 64 gives (64 - 128) / 128 = -0.5.
    // The wider integers are signed, so 0xC00000 in 24 bits also gives -0.5.
    std::vector<Case> cases = {
        {"u8", 1, 8, Bytes({0, 128, 255, 64}, 1), {-1, 0, 127 / 128.0f, -0.5f}},
        {"s16", 1, 16, Bytes({0x8000, 0, 0x7fff, 0x4000}, 2), {-1, 0, 32767 / 32768.0f, 0.5f}},
        {"s24", 1, 24, Bytes({0x800000, 0, 0x7fffff, 0xC00000}, 3), {-1, 0, 8388607 / 8388608.0f, -0.5f}},
        {"s32", 1, 32, Bytes({0x80000000u, 0, 0x40000000, 0xC0000000u}, 4), {-1, 0, 0.5f, -0.5f}},
        {"f32",
         3,
         32,
         Bytes({FloatBits(0.25f), FloatBits(-0.75f), FloatBits(1), FloatBits(0)}, 4),
         {0.25f, -0.75f, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::LoadWav(Wav(c.format, 2, 22050, c.bits, c.data), c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frequency(), 22050);
        // Samples counts frames, not single values: four values over two channels make 2.
        EXPECT_EQ(clip->Samples(), 2);
        EXPECT_FLOAT_EQ(clip->Length(), 2 / 22050.0f);
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(clip->Data()[i], c.expected[i]) << i;
    }

    // From a file, named after it.
    std::string path = File::Combine(e.Paths().TemporaryCachePath(), "beep.wav");
    ASSERT_TRUE(File::WriteAllBytes(path, Wav(1, 1, 8000, 16, Bytes({0x4000, 0x4000, 0x4000}, 2))));
    auto beep = AudioClip::LoadWav(std::filesystem::path(path));
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->Name(), "beep");
    EXPECT_EQ(beep->Samples(), 3);
    EXPECT_TRUE(test::LoggedErrors(e).empty());
}

// Each bad input breaks one thing: no bytes at all, a wrong RIFF tag, no data chunk, format code
// 2, or 12 bits per sample.
TEST(AudioClip, BadDataLogsAndGivesNull) {
    Engine e(test::QuietOptions());
    auto good = Wav(1, 1, 8000, 16, Bytes({1, 2}, 2));
    auto noData = good;
    noData.resize(good.size() - 12);  // cut inside the data chunk header
    auto badFormat = Wav(2, 1, 8000, 4, Bytes({1}, 1));
    auto badBits = Wav(1, 1, 8000, 12, Bytes({1, 2}, 2));
    auto notRiff = good;
    notRiff[0] = 'X';
    std::vector<std::vector<uint8_t>> bad = {{}, notRiff, noData, badFormat, badBits};
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(AudioClip::LoadWav(bad[i], "bad")) << i;
    // One error per bad input, counted before the calls below, which are checked for null alone.
    EXPECT_EQ(test::LoggedErrors(e).size(), bad.size());
    EXPECT_FALSE(AudioClip::LoadWav(std::filesystem::path("/nonexistent/x.wav")));
    EXPECT_FALSE(AudioClip::Create("c", 0, 1, 44100));
    EXPECT_FALSE(AudioClip::Create("c", 10, 0, 44100));
}

TEST(AudioClip, SetAndGetDataWrapAroundTheEnd) {
    Engine e(test::QuietOptions());
    auto clip = AudioClip::Create("c", 4, 2, 100);
    ASSERT_TRUE(clip);
    std::vector<float> in = {1, 2, 3, 4, 5, 6};
    // The offset is in frames, while the data holds interleaved values: three stereo frames
    // starting at frame 2 of 4 overwrite frame 0 last.
    ASSERT_TRUE(clip->SetData(in, 2));  // frames 2, 3, then 0
    EXPECT_EQ(clip->Data(), (std::vector<float>{5, 6, 0, 0, 1, 2, 3, 4}));
    std::vector<float> out(4);
    // Two frames from frame 3: the last one gives 3, 4, then frame 0 gives 5, 6.
    ASSERT_TRUE(clip->GetData(out, 3));
    EXPECT_EQ(out, (std::vector<float>{3, 4, 5, 6}));
    // Offset 4 is one past the last frame, and nine values are more than the eight the clip holds;
    // both are refused rather than wrapped.
    EXPECT_FALSE(clip->GetData(out, 4));
    EXPECT_FALSE(clip->SetData(std::vector<float>(9), 0));
}
