/*
 * Checks the reversed, back-and-forth and repeated sequences built on an IFrameReader: the order
 * of their pictures, their rewritten timestamps and how often they read the source. FakeReader
 * supplies numbered pictures, and Collect flattens a sequence into two lists that can be compared
 * whole. The last test repeats the back-and-forth case on an encoded clip, taking its expected
 * times from the file itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/tests/TestEngine.h"
#include "engine/media/MP4FrameReader.h"
#include "video/frames/FrameReaderExtensions.h"
#include "video/tests/VideoTestUtil.h"

namespace video {
namespace {

// A reader of one-byte pictures 1, 2, 3 ... stamped one 30 fps interval apart, handing out one
// shared buffer as a decoder does.
class FakeReader final : public IFrameReader {
public:
    explicit FakeReader(int frames) : _frames(frames) {}
    float FrameRate() const override { return 30; }
    std::unique_ptr<IFrameEnumerator> Read(double, double, int frameSkip) override {
        ++reads;
        // A sequence that asked its source to skip frames would fail here, whichever test
        // enumerates it.
        EXPECT_EQ(frameSkip, 0);
        return std::make_unique<Enumerator>(_frames);
    }
    // Counts calls to Read, so a test can tell when a sequence touches its source and how many
    // times.
    int reads = 0;

private:
    class Enumerator final : public IFrameEnumerator {
    public:
        explicit Enumerator(int n) : _n(n) {}
        bool MoveNext() override {
            if (_i >= _n) return false;
            // The counter rises before it is stored, so the first picture is 1 with timestamp 0
            // and the second is 2 with 33333333. Each step overwrites the previous picture, so a
            // sequence that replays frames later must have copied their pixels.
            _buffer[0] = uint8_t(++_i);
            _current = {_buffer, int64_t(_i - 1) * 33333333};
            return true;
        }
        const FrameView& Current() const override { return _current; }

    private:
        int _n, _i = 0;
        std::vector<uint8_t> _buffer = std::vector<uint8_t>(1);
        FrameView _current;
    };
    int _frames;
};

struct Read {
    std::vector<int> pictures;
    std::vector<int64_t> times;
};

// Takes the first pixel byte and the time while each frame is current, because the reader's buffer
// changes on the next step.
Read Collect(const FrameSequence& sequence) {
    Read r;
    for (const FrameView& f : sequence) {
        r.pictures.push_back(f.pixels[0]);
        r.times.push_back(f.timestamp);
    }
    return r;
}

TEST(FrameReaderExtensionsTest, RewritesTimestampsAcrossJoins) {
    auto reader = std::make_shared<FakeReader>(3);
    struct Case {
        const char* name;
        FrameSequence sequence;
        std::vector<int> pictures;
        std::vector<int64_t> times;
    };
    // Times keep rising whatever the picture order. With three frames the second half starts at 3
    // * 33333333 = 99999999, one interval after 66666666, so a join neither repeats a time nor
    // leaves a gap.
    const std::vector<Case> cases{
        {"reverse", FrameReaderExtensions::ReverseRead(reader, 0, -1), {3, 2, 1}, {0, 33333333, 66666666}},
        {"boomerang",
         FrameReaderExtensions::BoomerangRead(reader, 0, -1),
         {1, 2, 3, 3, 2, 1},
         {0, 33333333, 66666666, 99999999, 133333332, 166666665}},
        {"loop 2",
         FrameReaderExtensions::LoopRead(reader, 2, 0, -1),
         {1, 2, 3, 1, 2, 3},
         {0, 33333333, 66666666, 99999999, 133333332, 166666665}},
        {"loop 0", FrameReaderExtensions::LoopRead(reader, 0, 0, -1), {}, {}},
    };
    for (const Case& c : cases) {
        Read r = Collect(c.sequence);
        EXPECT_EQ(r.pictures, c.pictures) << c.name;
        EXPECT_EQ(r.times, c.times) << c.name;
    }
}

TEST(FrameReaderExtensionsTest, EmptyStretchYieldsNothing) {
    auto reader = std::make_shared<FakeReader>(0);
    EXPECT_TRUE(Collect(FrameReaderExtensions::ReverseRead(reader, 0, 1)).pictures.empty());
    EXPECT_TRUE(Collect(FrameReaderExtensions::BoomerangRead(reader, 0, 1)).pictures.empty());
    // With so many repeats of nothing, the loop has to give up after an empty pass; counting
    // through them all would stall the test.
    EXPECT_TRUE(Collect(FrameReaderExtensions::LoopRead(reader, 1000000000000LL, 0, 1)).pictures.empty());
}

TEST(FrameReaderExtensionsTest, EachEnumerationReadsAnew) {
    auto reader = std::make_shared<FakeReader>(2);
    FrameSequence reverse = FrameReaderExtensions::ReverseRead(reader, 0, -1);
    EXPECT_EQ(reader->reads, 0) << "lazy until enumerated";
    EXPECT_EQ(Collect(reverse).pictures, (std::vector<int>{2, 1}));
    EXPECT_EQ(Collect(reverse).pictures, (std::vector<int>{2, 1}));
    // One read for each of the two enumerations; the boomerang below adds two more, which makes 4.
    EXPECT_EQ(reader->reads, 2);
    Collect(FrameReaderExtensions::BoomerangRead(reader, 0, -1));
    EXPECT_EQ(reader->reads, 4) << "forwards as it plays, then once into memory";
}

TEST(FrameReaderExtensionsTest, ReadsAnMP4File) {
    engine::Engine e(engine::test::QuietOptions());
    const std::string path = test::WriteClip(3);
    auto mp4 = std::make_shared<engine::MP4FrameReader>(path);
    auto reader = IFrameReader::FromMP4(mp4);
    const int64_t step = FrameReaderExtensions::TimeStep(*reader);
    // A second of 1000000000 ns divided by 30 is 33333333.3, and the fraction is dropped.
    EXPECT_EQ(step, 33333333);
    std::vector<int64_t> forward;
    for (const auto& f : mp4->ReadFrames()) forward.push_back(f.timestamp);
    ASSERT_EQ(forward.size(), 3u);

    Read r = Collect(FrameReaderExtensions::BoomerangRead(reader, 0, -1));
    ASSERT_EQ(r.times.size(), 6u);
    // The way back starts one step after the last forward time: were that 66666666, the turn would
    // be at 99999999.
    const int64_t turn = forward.back() + step;
    EXPECT_EQ(r.times, (std::vector<int64_t>{forward[0], forward[1], forward[2], forward[0] + turn, forward[1] + turn,
                                             forward[2] + turn}));
    // Red rises 8 per frame: forwards then backwards.
    EXPECT_LT(r.pictures[0], r.pictures[2]);
    // Pictures 2 and 3 are both the last frame, and 5 and 0 both the first. The tolerance of 2
    // allows for small differences yet stays below the 8 between neighbours.
    EXPECT_NEAR(r.pictures[3], r.pictures[2], 2);
    EXPECT_NEAR(r.pictures[5], r.pictures[0], 2);
}

}  // namespace
}  // namespace video
