/*
 * Checks the image codec against files that libpng reads and libjpeg writes directly, so row order
 * and pixel values are judged from outside the codec. A round trip alone would not do: two flips
 * that were both missing would cancel out and still compare equal. Pixels go from a `Texture2D`
 * through the encoder to a top-down view of the file, then back through the decoder to a texture.
 * Failures are judged by what the test's engine has logged, so an `Engine` must exist before a
 * call whose errors are counted.
 */
#include "engine/image/ImageCodec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>

#include "engine/core/tests/TestEngine.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

bool AnyErrorContains(Engine& e, const std::string& text) {
    for (const std::string& m : test::LoggedErrors(e))
        if (m.find(text) != std::string::npos) return true;
    return false;
}

// Rows of an image as a file stores them: first row first (the top).
std::vector<Color32> ReadPngTopDown(const std::vector<uint8_t>& png, int& w, int& h) {
    // libpng's simplified reader needs the struct zeroed and its version set before the first
    // call. Asking for RGBA makes it convert whatever the file holds to four bytes a pixel,
    // written straight over the `Color32` array; the row stride of 0 means tightly packed rows. An
    // empty result means that either step failed.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    std::vector<Color32> out(static_cast<size_t>(w * h));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
    return out;
}

// A JPEG whose top half is red and bottom half blue, written with libjpeg.
std::vector<uint8_t> MakeJpeg(int w, int h) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // With a null buffer and size 0, `jpeg_mem_dest` allocates the memory itself and leaves it to
    // the caller. Pointer and size are final only after `jpeg_finish_compress`, hence the copy
    // after that call and the `free` at the end.
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // For a height of 16, rows 0 to 7 are red and 8 to 15 blue. The library advances
        // `next_scanline` with each row written, which also ends the loop.
        const bool top = cinfo.next_scanline < cinfo.image_height / 2;
        for (int x = 0; x < w; ++x) {
            row[x * 3 + 0] = top ? 255 : 0;
            row[x * 3 + 1] = 0;
            row[x * 3 + 2] = top ? 0 : 255;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

// The tolerance is inclusive and applies to each channel by itself. JPEG is lossy, so exact
// comparison would fail on correct output.
bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST(ImageCodec, PngRoundTripKeepsPixelsAndPutsTheTextureTopRowFirst) {
    Engine e(test::QuietOptions());
    Texture2D tex(3, 2);
    // Red tells the columns apart (10, 50, 90) and green the rows (0, 200), so a swapped, mirrored
    // or flipped pixel cannot match by chance. The alpha of 128 in the middle column shows whether
    // partly transparent pixels come through unchanged.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tex.SetPixel32(
                x, y,
                Color32(static_cast<uint8_t>(10 + x * 40), static_cast<uint8_t>(y * 200),
                        static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(x == 1 ? 128 : 255)));
    std::vector<uint8_t> png = EncodePng(tex);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(DetectImageFormat(png), ImageFormat::Png);

    int w = 0, h = 0;
    std::vector<Color32> file = ReadPngTopDown(png, w, h);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    // The file's first row is the texture's top row (y = 1).
    for (int x = 0; x < 3; ++x) {
        // `file` is three pixels wide, so index `x` is the file's first row and `3 + x` its
        // second.
        EXPECT_EQ(file[x], tex.GetPixel32(x, 1));
        EXPECT_EQ(file[3 + x], tex.GetPixel32(x, 0));
    }

    std::shared_ptr<Texture2D> back = DecodeImage(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Height(), 2);
    EXPECT_EQ(back->Data(), tex.Data());
    EXPECT_TRUE(test::LoggedErrors(e).empty());
}

TEST(ImageCodec, JpegDecodesWithTheFileTopRowAtTheTextureTop) {
    Engine e(test::QuietOptions());
    std::vector<uint8_t> jpeg = MakeJpeg(16, 16);
    std::shared_ptr<Texture2D> tex = DecodeImage(jpeg);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 16);
    EXPECT_EQ(tex->Height(), 16);
    // Rows 15 and 0 lie farthest from the red and blue boundary, where compression blurs the
    // colours least. Texture row 15 is the top and must hold the file's first row, which is red.
    EXPECT_TRUE(Near(tex->GetPixel32(8, 15), Color32(255, 0, 0, 255), 12)) << int(tex->GetPixel32(8, 15).r);
    EXPECT_TRUE(Near(tex->GetPixel32(8, 0), Color32(0, 0, 255, 255), 12)) << int(tex->GetPixel32(8, 0).b);
}

TEST(ImageCodec, UnsupportedOrDamagedDataIsRejectedWithANamedError) {
    std::vector<uint8_t> png = EncodePng(*Texture2D::Create(4, 4));
    // Both cuts keep the signature, so the format is still recognised and the decoder itself has
    // to fail. Twenty bytes of PNG are the 8-byte signature, the 8-byte header of the first chunk
    // and the image width, with the height missing; twelve bytes of JPEG end inside its first
    // header segment.
    std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + 20);
    std::vector<uint8_t> jpeg = MakeJpeg(8, 8);
    std::vector<uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + 12);
    // A plain literal converts to a `string_view` that stops at its first zero byte. The WEBP case
    // therefore passes its length of 16 explicitly, while the GIF case arrives as 7 bytes, enough
    // for its signature.
    auto bytes = [](std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        const char* expected;
    } cases[] = {
        {"webp", bytes(std::string_view("RIFF\x24\0\0\0WEBPVP8 ", 16)), "WEBP"},
        {"gif", bytes("GIF89a\x01\0\x01\0"), "GIF"},
        {"garbage", bytes("definitely not an image"), "unrecognised"},
        {"empty", {}, "unrecognised"},
        {"truncated png", truncatedPng, "damaged PNG"},
        {"truncated jpeg", truncatedJpeg, "damaged JPEG"},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps an earlier error from satisfying a later check; two of
        // the cases expect the same word.
        Engine e(test::QuietOptions());
        EXPECT_EQ(DecodeImage(c.data), nullptr) << c.what;
        EXPECT_TRUE(AnyErrorContains(e, c.expected)) << c.what;
    }
}

TEST(ImageCodec, ImagesEncodedSideBySideAreTheFilesOfOneByOneAndTheirErrorsWaitForTheCaller) {
    // More images than threads, of different sizes, with unusable ones among them: each result is
    // the file EncodePng gives, in order; the errors are logged only when taken, with
    // EncodePng's own text.
    Engine e(test::QuietOptions());
    std::vector<std::shared_ptr<Texture2D>> textures;
    // Sizes run from 3x2 to 33x20, so the images take unequal work and a result stored in the
    // wrong slot differs from the expected file.
    for (int i = 0; i < 7; ++i) {
        auto t = Texture2D::Create(3 + i * 5, 2 + i * 3);
        for (size_t k = 0; k < t->MutableData().size(); ++k)
            t->MutableData()[k] = Color32(uint8_t(k * (i + 1)), uint8_t(k >> 2), uint8_t(i * 30), uint8_t(255 - k));
        textures.push_back(t);
    }
    textures[2]->Apply(false, true);  // no longer readable
    std::vector<const Texture2D*> images;
    for (const auto& t : textures) images.push_back(t.get());
    // The null goes in before the fifth texture, making eight images with indices 2 and 4
    // unusable. Indices 0 to 3 still match `textures`.
    images.insert(images.begin() + 4, nullptr);
    std::vector<std::vector<uint8_t>> expected;
    // Unusable images get an empty expectation without a call to `EncodePng`, which cannot take a
    // null and would log an error for the unreadable one.
    for (const Texture2D* t : images) expected.push_back(t && t->IsReadable() ? EncodePng(*t) : std::vector<uint8_t>{});
    // One thread is the caller alone, three are fewer than the eight images, and sixteen are more.
    for (int threads : {1, 3, 16}) {
        // The same engine serves all three rounds, so its errors add up and each round compares
        // with its own starting count.
        const size_t errorsBefore = test::LoggedErrors(e).size();
        std::vector<PngEncoding> encoded = EncodePngs(images, threads);
        ASSERT_EQ(encoded.size(), images.size());
        EXPECT_EQ(test::LoggedErrors(e).size(), errorsBefore) << threads << " threads";
        for (size_t i = 0; i < images.size(); ++i) {
            const bool usable = images[i] && images[i]->IsReadable();
            EXPECT_EQ(encoded[i].error.empty(), usable) << i;
            EXPECT_EQ(encoded[i].bytes, expected[i]) << i << " with " << threads << " threads";
        }
        // Taking a good image logs nothing; taking the unreadable one adds exactly one error.
        EXPECT_TRUE(TakeEncodedPng(encoded[3]).size() > 0);
        EXPECT_EQ(test::LoggedErrors(e).size(), errorsBefore);
        EXPECT_TRUE(TakeEncodedPng(encoded[2]).empty());
        ASSERT_EQ(test::LoggedErrors(e).size(), errorsBefore + 1);
        EXPECT_EQ(test::LoggedErrors(e).back(), "EncodePng: the texture is not readable.");
    }
    int w = 0, h = 0;
    std::vector<PngEncoding> one = EncodePngs(std::vector<const Texture2D*>{textures[6].get()});
    EXPECT_EQ(ReadPngTopDown(one[0].bytes, w, h).size(), textures[6]->Data().size());
    EXPECT_TRUE(EncodePngs(std::vector<const Texture2D*>{}).empty());
}

TEST(ImageCodec, LoadImageResizesTheTextureAndLeavesAPlaceholderOnFailure) {
    Engine e(test::QuietOptions());
    Texture2D source(5, 3);
    // The marked pixel is in the top row of the source. A load that lost the row flip would put it
    // at y = 0.
    source.SetPixel32(4, 2, Color32(1, 2, 3, 4));
    Texture2D target(2, 2);
    ASSERT_TRUE(LoadImage(target, EncodePng(source)));
    EXPECT_EQ(target.Width(), 5);
    EXPECT_EQ(target.Height(), 3);
    EXPECT_EQ(target.GetPixel32(4, 2), Color32(1, 2, 3, 4));

    // Twelve bytes are enough to be recognised as WEBP: the RIFF tag, a size and the WEBP tag. The
    // target is 5x3 by now, so reading 8x8 afterwards proves that the failed load replaced it.
    std::vector<uint8_t> webp = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    EXPECT_FALSE(LoadImage(target, webp));
    EXPECT_EQ(target.Width(), 8);
    EXPECT_EQ(target.Height(), 8);
    EXPECT_TRUE(AnyErrorContains(e, "WEBP"));
}

}  // namespace
}  // namespace engine
