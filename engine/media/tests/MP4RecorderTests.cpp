/*
 * Records short clips with MP4Recorder and checks the result, either by decoding it with
 * MP4FrameReader or by walking its packets with libavformat. Commits hand pixels and samples to an
 * encoder on its own thread, so the tests wait for the task from FinishWriting before they open a
 * file. Errors and warnings surface in the engine's log, which is compared with expected counts or
 * texts. A finish succeeds only while the engine lives; the last test ends the engine early and
 * sees the finish fault.
 */
#include <gtest/gtest.h>

#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/core/WorkerPool.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/tests/MediaTestUtil.h"
#include "engine/services/DataPaths.h"

namespace engine::test {
namespace {

constexpr int kBitRate = 2000000;

// The first committed time becomes zero: 5000 ms is stored as 0 and 5040 as 40. The second 5040
// repeats the last accepted time and 5020 lies before it, so both are dropped with a warning each,
// and 5080 is stored as 80.
TEST(MP4Recorder, RebasesTimestampsAndDropsOnesNotAfterThePrevious) {
    struct Case {
        std::vector<int64_t> committedMs;
        std::vector<int64_t> expectedMs;
        int warnings;
    };
    const Case cases[] = {
        {{0, 40, 80}, {0, 40, 80}, 0},
        {{5000, 5040, 5040, 5020, 5080}, {0, 40, 80}, 2},
    };
    for (const auto& c : cases) {
        Engine e(QuietOptions());
        MP4Recorder rec(kW, kH, 25, 0, 0, kBitRate, 3);
        auto px = Solid(40, 80, 120);
        for (int64_t ms : c.committedMs) rec.CommitFrame(px, ms * 1000000);
        MP4FrameReader reader(Finish(rec));
        auto times = ReadTimes(reader);
        ASSERT_EQ(times.size(), c.expectedMs.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(double(times[i]) / 1e6, double(c.expectedMs[i]), 0.5);
        EXPECT_EQ(CountLogged(e, LogType::Warning), c.warnings);
        EXPECT_TRUE(LoggedErrors(e).empty());
    }
}

TEST(MP4Recorder, FinishingWithoutFramesWritesAnEmptyMp4UnderATemporaryName) {
    Engine e(QuietOptions());
    MP4Recorder rec(kW, kH, 30, 0, 0, kBitRate, 3);
    EXPECT_EQ(rec.FrameSize(), Vector2Int(kW, kH));
    const std::string path = Finish(rec);
    std::filesystem::path p(path);
    EXPECT_EQ(p.parent_path().string(), e.Paths().PersistentDataPath());
    const std::string name = p.filename().string();
    // A prefix of 10 characters, 16 hexadecimal digits and an extension of 4 make 30. The size is
    // asserted first because substr throws when its start lies past the end.
    ASSERT_EQ(name.size(), 30u) << name;
    EXPECT_EQ(name.substr(0, 10), "recording_");
    EXPECT_EQ(name.substr(26), ".mp4");
    EXPECT_EQ(name.substr(10, 16).find_first_not_of("0123456789abcdef"), std::string::npos) << name;
    MP4FrameReader reader(path);
    ASSERT_TRUE(reader.IsOpen()) << (LoggedErrors(e).empty() ? "" : LoggedErrors(e)[0]);
    EXPECT_EQ(reader.FrameSize(), Vector2Int(kW, kH));
    EXPECT_TRUE(ReadTimes(reader).empty());
    EXPECT_GT(reader.FrameRate(), 0.0f);
    EXPECT_TRUE(LoggedErrors(e).empty());

    MP4Recorder other(kW, kH, 30, 0, 0, kBitRate, 3);
    EXPECT_NE(other.Path(), path);
}

// The engine's buffers are bottom-up: a block in the picture's top-left corner sits in the last
// rows of memory, and must come back there.
class MarkerRoundTrip : public ::testing::TestWithParam<MP4VideoCodec> {};

TEST_P(MarkerRoundTrip, KeepsAMarkerInItsRowAndColumn) {
    Engine e(QuietOptions());
    MP4Recorder rec(kW, kH, 30, 0, 0, 4000000, 3, GetParam());
    // Automatic takes libx264 when the linked FFmpeg has it and mpeg4 otherwise, so the expected
    // name depends on the build the test runs with.
    const bool h264 = GetParam() == MP4VideoCodec::Automatic && avcodec_find_encoder_by_name("libx264");
    EXPECT_EQ(rec.CodecName(), h264 ? "libx264" : "mpeg4");
    auto px = Solid(0, 0, 0);
    // Rows 28 to 35 and columns 0 to 7 become red on black; with four bytes per pixel, (x, y)
    // begins at (y * 64 + x) * 4.
    for (int y = kH - 8; y < kH; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &px[(size_t(y) * kW + x) * 4];
            p[0] = 255, p[1] = 0, p[2] = 0;
        }
    for (int i = 0; i < 3; ++i) rec.CommitFrame(px, FrameNanos(i));
    MP4FrameReader reader(Finish(rec));
    auto window = reader.ReadFrames();
    ASSERT_TRUE(window.MoveNext());
    const auto& out = window.Pixels();
    ASSERT_EQ(out.size(), px.size());
    auto at = [&](int x, int y) { return &out[(size_t(y) * kW + x) * 4]; };
    // The probe at (3, 32) is inside the 8 x 8 block, away from its edges, and the limits are
    // loose because the encoding is lossy.
    const uint8_t* marker = at(3, kH - 4);
    EXPECT_GT(marker[0], 180);
    EXPECT_LT(marker[1], 80);
    EXPECT_LT(marker[2], 80);
    EXPECT_EQ(marker[3], 255);
    // These two would turn red if the picture were mirrored: a vertical flip moves the block to
    // rows 0 to 7, where (3, 3) lies, and a horizontal one to columns 56 to 63, where (60, 32)
    // lies.
    for (auto [x, y] : {std::pair{3, 3}, std::pair{kW - 4, kH - 4}})
        EXPECT_LT(at(x, y)[0], 60) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Codecs, MarkerRoundTrip,
                         ::testing::Values(MP4VideoCodec::Automatic, MP4VideoCodec::Mpeg4));

class GopLayout : public ::testing::TestWithParam<MP4VideoCodec> {};

TEST_P(GopLayout, KeyFramesFollowTheIntervalAndNoFrameIsReordered) {
    Engine e(QuietOptions());
    MP4Recorder rec(kW, kH, 30, 0, 0, kBitRate, 3, GetParam());
    for (int i = 0; i < 12; ++i)
        rec.CommitFrame(Solid(uint8_t(i * 20), uint8_t(255 - i * 20), 0), FrameNanos(i));
    const std::string path = Finish(rec);
    AVFormatContext* fmt = nullptr;
    ASSERT_EQ(avformat_open_input(&fmt, path.c_str(), nullptr, nullptr), 0);
    AVPacket* pkt = av_packet_alloc();
    int index = 0;
    while (av_read_frame(fmt, pkt) >= 0) {
        // Packets 0, 3, 6 and 9 must be key frames; an encoder may add others between them.
        if (index % 3 == 0) {
            EXPECT_TRUE(pkt->flags & AV_PKT_FLAG_KEY) << index;
        }
        // Equal presentation and decode times mean that no frame depends on a later one, as
        // B-frames would.
        EXPECT_EQ(pkt->pts, pkt->dts) << index;
        ++index;
        av_packet_unref(pkt);
    }
    EXPECT_EQ(index, 12);
    av_packet_free(&pkt);
    avformat_close_input(&fmt);
}

INSTANTIATE_TEST_SUITE_P(Codecs, GopLayout,
                         ::testing::Values(MP4VideoCodec::Automatic, MP4VideoCodec::Mpeg4));

TEST(MP4Recorder, MismatchedBuffersAreErrorsThatCommitNothing) {
    Engine e(QuietOptions());
    MP4Recorder rec(kW, kH, 30, 0, 0, kBitRate, 3);
    const size_t full = size_t(kW) * kH * 4;
    rec.CommitFrame(Solid(10, 10, 10), FrameNanos(0));
    // A full buffer is 64 * 36 * 4 = 9216 bytes. Empty, one byte short, one pixel too long and
    // half are each refused with one error.
    for (size_t size : {size_t(0), full - 1, full + 4, full / 2}) {
        std::vector<uint8_t> bad(size, 7);
        rec.CommitFrame(bad, FrameNanos(1));
    }
    // Takes the same time as the refused buffers, and is accepted because they did not advance the
    // last committed time.
    rec.CommitFrame(Solid(10, 10, 10), FrameNanos(1));
    EXPECT_EQ(LoggedErrors(e).size(), 4u);
    MP4FrameReader reader(Finish(rec));
    auto times = ReadTimes(reader);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(double(times[1]), double(FrameNanos(1)), 5e5);
}

// Refused at once (an odd size) or by the encoder on its thread (more channels than it takes):
// either way commits, even more than the queue holds, are ignored and the finish faults.
TEST(MP4Recorder, AnEncoderThatCannotBeMadeIgnoresCommitsAndFaultsItsFinish) {
    struct Case {
        int width, channels;
        const char* error;
    };
    for (const Case& c : {Case{63, 0, "the frame size must be positive and even, not 63 x 36"},
                          Case{64, 9, "too many sound channels"}}) {
        Engine e(QuietOptions());
        MP4Recorder rec(c.width, 36, 30, c.channels ? 48000 : 0, c.channels, kBitRate, 3);
        // The buffers match the recorder's own width, so only the absent encoder makes these
        // commits void; the log check below shows that they add no errors of their own.
        for (int i = 0; i < 12; ++i) rec.CommitFrame(Solid(0, 0, 0, c.width, 36), FrameNanos(i));
        EXPECT_FALSE(rec.IsValid());
        EXPECT_TRUE(rec.Path().empty());
        auto task = rec.FinishWriting();
        BlockUntilComplete(task);
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_EQ(LoggedErrors(e), std::vector<std::string>{std::string("MP4Recorder: cannot record: ") + c.error});
    }
}

// A worker that owns the encoder commits more frames than the queue holds, with sound, and waits
// for the finish on its own thread while the main thread waits for the worker.
TEST(MP4Recorder, WorkerCanCommitAndWaitForTheFinishWithSound) {
    Engine e(QuietOptions());
    auto rec = std::make_shared<MP4Recorder>(kW, kH, 30, 48000, 2, kBitRate, 3);
    auto job = e.Workers().Run([rec] {
        auto px = Solid(0, 120, 0);
        // One frame lasts 48000 / 30 = 1600 samples per channel, times 2 interleaved channels.
        std::vector<float> samples(1600 * 2, 0.25f);
        for (int i = 0; i < 20; ++i) {
            rec->CommitSamples(samples, FrameNanos(i));
            rec->CommitFrame(px, FrameNanos(i));
        }
        auto finish = rec->FinishWriting();
        BlockUntilComplete(finish);
        return finish.Result();
    });
    BlockUntilComplete(job);
    const std::string path = job.Result();
    ASSERT_FALSE(path.empty());
    MP4FrameReader reader(path);
    EXPECT_EQ(ReadTimes(reader).size(), 20u);
    EXPECT_NEAR(reader.FrameRate(), 30.0f, 0.01f);

    AVFormatContext* fmt = nullptr;
    ASSERT_EQ(avformat_open_input(&fmt, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(fmt, nullptr), 0);
    int audio = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    ASSERT_GE(audio, 0);
    EXPECT_EQ(fmt->streams[audio]->codecpar->codec_id, AV_CODEC_ID_AAC);
    // The duration counts in AV_TIME_BASE units. 20 frames at 30 fps last 0.667 s, and the margin
    // leaves room for sound being coded in whole AAC frames.
    EXPECT_NEAR(double(fmt->duration) / AV_TIME_BASE, 20.0 / 30.0, 0.1);
    avformat_close_input(&fmt);
    EXPECT_TRUE(LoggedErrors(e).empty());
}

TEST(MP4Recorder, EngineTeardownStopsAnUnfinishedEncoder) {
    // Declared outside the block so that the recorder outlives the engine.
    std::unique_ptr<MP4Recorder> rec;
    {
        Engine e(QuietOptions());
        rec = std::make_unique<MP4Recorder>(kW, kH, 30, 0, 0, kBitRate, 3);
        for (int i = 0; i < 4; ++i) rec->CommitFrame(Solid(0, 0, 0), FrameNanos(i));
    }
    // The encoder's thread ended with the engine and released whoever waits.
    auto task = rec->FinishWriting();
    // Checked without waiting, so the task must already be faulted when it is returned.
    EXPECT_TRUE(task.IsFaulted());
}

}  // namespace
}  // namespace engine::test
