/*
 * Recognises image data by its leading bytes, decodes PNG and JPEG into textures and encodes
 * textures as PNG. A decoder checks the signature and the claimed size before it allocates the
 * pixel buffer, and DecodeImage picks the decoder from the detected format. Textures hold
 * bottom-up Color32 rows while both decoders deliver images top-down by default, so rows are
 * flipped on the way in and again on the way out. Bad input gives a null, false or empty result
 * and a logged message; batch encoding stores the message in the result instead, and
 * TakeEncodedPng logs it when the result is collected.
 */
#include "engine/image/ImageCodec.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Larger images are refused rather than allocated: a few bytes of header can claim gigapixels.
constexpr uint32_t kMaxDimension = 16384;
// 67,108,864 pixels, or 256 MiB at four bytes each. 8192x8192 and 16384x4096 just fit, while
// 16384x16384 passes the side limit but is refused here.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

// The sides are tested before the product and the arithmetic is 64-bit, so w * h cannot overflow.
// Zero sides are refused too.
bool SizeAcceptable(uint64_t w, uint64_t h) {
    return w > 0 && h > 0 && w <= kMaxDimension && h <= kMaxDimension && w * h <= kMaxPixels;
}

bool StartsWith(std::span<const uint8_t> b, size_t at, std::string_view sig) {
    // The length test must come first: it keeps the comparison inside the buffer, and it makes
    // short or empty input simply not match.
    if (b.size() < at + sig.size()) return false;
    return std::memcmp(b.data() + at, sig.data(), sig.size()) == 0;
}

// Error exit for libjpeg: its default ends the process. The decoder's setjmp frame holds no C++
// objects with destructors between setjmp and the jump, so unwinding by longjmp is safe.
struct JpegError {
    // Must stay the first member: JpegErrorExit receives a pointer to this part and casts it back
    // to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that an error exit does not return. The message is formatted before the jump,
// while the library's state still describes the error.
void JpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void JpegSilentMessage(j_common_ptr) {}  // warnings of damaged-but-readable files stay quiet

// Decodes into `pixels` (bottom-up Color32 rows); the message is set on failure.
bool DecodeJpegInto(const uint8_t* data, size_t size, std::vector<Color32>& pixels, int& width, int& height,
                    char (&message)[JMSG_LENGTH_MAX]) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.output_message = JpegSilentMessage;
    err.message[0] = '\0';
    std::vector<uint8_t>* row = new std::vector<uint8_t>();  // raw pointer: survives the jump
    // Returns 0 when first called and 1 when JpegErrorExit jumps back here. The pointer row is not
    // reassigned after this point, so its value is still well defined after the jump; a plain
    // local changed in between would not be.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        delete row;
        // Copied out because err lives in this frame and ends with it.
        std::memcpy(message, err.message, sizeof message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // libjpeg cannot convert the four-ink colour spaces to RGB, so those are requested as CMYK and
    // converted below. Either choice gives four bytes per pixel, which is why one row buffer of
    // width * 4 serves both.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    if (!SizeAcceptable(cinfo.output_width, cinfo.output_height)) {
        std::snprintf(message, sizeof message, "image too large (%ux%u)", cinfo.output_width,
                      cinfo.output_height);
        // This way out does not pass through the setjmp branch, so it has to release the decoder
        // and the row itself.
        jpeg_destroy_decompress(&cinfo);
        delete row;
        return false;
    }
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
    row->resize(static_cast<size_t>(width) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Computed before the read, because jpeg_read_scanlines advances output_scanline. In an
        // image of height 4, scanline 0 goes to row 3 and scanline 3 to row 0.
        const int y = height - 1 - static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row->data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        Color32* out = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        const uint8_t* in = row->data();
        for (int x = 0; x < width; ++x, in += 4) {
            if (cmyk) {
                // Adobe writes CMYK inverted, which is what every CMYK JPEG in practice is.
                const unsigned k = in[3];
                // With inverted inks 255 means no ink, so each channel is simply scaled by k: 200
                // with k = 128 gives 25600 / 255 = 100, and k = 0 gives black.
                out[x] = Color32(static_cast<uint8_t>(in[0] * k / 255), static_cast<uint8_t>(in[1] * k / 255),
                                 static_cast<uint8_t>(in[2] * k / 255), 255);
            } else {
                out[x] = Color32(in[0], in[1], in[2], 255);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    delete row;
    return true;
}

}  // namespace

// Looks only at signatures, so a match says nothing about whether the rest of the data is intact.
// Data too short for a signature falls through to Unknown.
ImageFormat DetectImageFormat(std::span<const uint8_t> b) {
    if (StartsWith(b, 0, "\x89PNG\r\n\x1a\n")) return ImageFormat::Png;
    if (StartsWith(b, 0, "\xFF\xD8\xFF")) return ImageFormat::Jpeg;
    // Bytes 4 to 7 hold the RIFF chunk size, which varies from file to file, so the two tags are
    // tested separately.
    if (StartsWith(b, 0, "RIFF") && StartsWith(b, 8, "WEBP")) return ImageFormat::Webp;
    if (StartsWith(b, 0, "GIF87a") || StartsWith(b, 0, "GIF89a")) return ImageFormat::Gif;
    if (StartsWith(b, 0, "BM")) return ImageFormat::Bmp;
    // The explicit length 4 is needed because these signatures contain a zero byte, at which a
    // string_view built from the bare literal would stop.
    if (StartsWith(b, 0, std::string_view("II*\0", 4)) || StartsWith(b, 0, std::string_view("MM\0*", 4)))
        return ImageFormat::Tiff;
    // The first four bytes are the size of the leading box, so the type and brand are looked for
    // from offset 4.
    if (StartsWith(b, 4, "ftypheic") || StartsWith(b, 4, "ftypheix") || StartsWith(b, 4, "ftypmif1") ||
        StartsWith(b, 4, "ftypavif"))
        return ImageFormat::Heif;
    return ImageFormat::Unknown;
}

std::string_view ImageFormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png:
            return "PNG";
        case ImageFormat::Jpeg:
            return "JPEG";
        case ImageFormat::Webp:
            return "WEBP";
        case ImageFormat::Gif:
            return "GIF";
        case ImageFormat::Bmp:
            return "BMP";
        case ImageFormat::Tiff:
            return "TIFF";
        case ImageFormat::Heif:
            return "HEIF";
        case ImageFormat::Unknown:
            break;
    }
    return "unknown";
}

namespace {

// The texture's pixels for encoding, or the reason there are none (the message `EncodePng` logs).
const std::vector<Color32>* PixelsToEncode(const Texture2D& texture, std::string& error) {
    if (!texture.IsReadable()) {
        error = "EncodePng: the texture is not readable.";
        return nullptr;
    }
    // The result points at the texture's own pixels, not at a copy, so the texture must stay alive
    // and unchanged until the encoding is done.
    const std::vector<Color32>& pixels = texture.Data();
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
        error = "EncodePng: the texture has no pixels.";
        return nullptr;
    }
    return &pixels;
}

// Pure data work, safe on any thread: libpng's simplified writer in one pass, into a buffer sized
// for the largest file the image can give (asking libpng for the exact size first would encode
// the image twice).
std::vector<uint8_t> EncodePngPixels(const Color32* pixels, int w, int h, std::string& error) {
    // The pixel array is handed to libpng as raw RGBA bytes, which works only if Color32 has no
    // padding.
    static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes");
    png_image image;
    // libpng expects a cleared structure with the version set before its first use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    // libpng's fast settings: several times quicker than its default search for the smallest
    // file, for files a fifth to a half larger. Images are encoded while a frame waits.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // A negative stride tells libpng the buffer is bottom-up, which is the texture's own order.
    const png_int_32 stride = -static_cast<png_int_32>(w * 4);
    // Goes in as the capacity of the buffer and comes back from the write as the number of bytes
    // used, which the resize below relies on.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr)) {
        error = std::string("EncodePng: ") + image.message;
        png_image_free(&image);
        return {};
    }
    out.resize(size);
    out.shrink_to_fit();  // the worst case is far larger than the file
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Texture2D& texture) {
    std::string error;
    std::vector<uint8_t> out;
    // At most one of the two calls fills in error: pixels that cannot be used mean that nothing is
    // encoded. On any reported failure the returned vector is empty.
    if (const std::vector<Color32>* pixels = PixelsToEncode(texture, error))
        out = EncodePngPixels(pixels->data(), texture.Width(), texture.Height(), error);
    if (!error.empty()) Debug::LogError(error);
    return out;
}

// Results line up with the input by index, and an image that fails leaves its message there
// without stopping the others. Textures are examined on the calling thread; the workers see just
// pixel pointers and sizes. The textures must not change or go away during the call.
std::vector<PngEncoding> EncodePngs(std::span<const Texture2D* const> textures, int maxThreads) {
    // Sized once and never grown, because the jobs keep pointers to its elements.
    std::vector<PngEncoding> results(textures.size());
    struct Job {
        const Color32* pixels;
        int w, h;
        PngEncoding* result;
    };
    std::vector<Job> jobs;
    for (size_t i = 0; i < textures.size(); ++i) {
        if (!textures[i]) {
            results[i].error = "EncodePng: there is no texture.";
            continue;
        }
        if (const std::vector<Color32>* pixels = PixelsToEncode(*textures[i], results[i].error))
            jobs.push_back({pixels->data(), textures[i]->Width(), textures[i]->Height(), &results[i]});
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to exactly one thread, and each job writes to its
        // own result, so no lock is needed. Threads that finish small images early go on to take
        // more.
        for (size_t k = next++; k < jobs.size(); k = next++) {
            try {
                jobs[k].result->bytes = EncodePngPixels(jobs[k].pixels, jobs[k].w, jobs[k].h, jobs[k].result->error);
            } catch (const std::exception& e) {
                // A helper thread must not throw: the image fails like any other.
                jobs[k].result->error = std::string("EncodePng: ") + e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; it then counts as one.
    const size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread works too, hence the subtraction: 5 jobs, 8 hardware threads and
    // maxThreads 3 give 2 helpers. With no jobs the minimum is already 0, and subtracting would
    // wrap round. A maxThreads of zero or less counts as 1, leaving all the work to the caller.
    const size_t helpers = std::min({jobs.size(), hardware, static_cast<size_t>(std::max(1, maxThreads))}) - (jobs.empty() ? 0 : 1);
    {
        // The jthread destructors join at the end of this block, so the results are complete
        // before they are returned and the helpers never outlive the locals they refer to.
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        try {
            for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
        } catch (const std::system_error&) {
            // No thread to spare: the ones made, and this one, share the images.
        }
        work();
    }
    return results;
}

// Logs on the caller's thread what EncodePngs only stored. The bytes are moved out, so take each
// encoding once; a failed one is logged again on every call.
std::vector<uint8_t> TakeEncodedPng(PngEncoding& encoding) {
    if (!encoding.error.empty()) Debug::LogError(encoding.error);
    return std::move(encoding.bytes);
}

std::shared_ptr<Texture2D> DecodePng(std::span<const uint8_t> bytes) {
    if (DetectImageFormat(bytes) != ImageFormat::Png) {
        Debug::LogError("DecodePng: not a PNG image (" +
                        std::string(ImageFormatName(DetectImageFormat(bytes))) + ").");
        return nullptr;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads just the header, so the size can be judged before a texture is created for it.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Debug::LogError(std::string("DecodePng: damaged PNG image: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    if (!SizeAcceptable(image.width, image.height)) {
        Debug::LogError("DecodePng: image too large (" + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + ").");
        png_image_free(&image);
        return nullptr;
    }
    // Set after the header is read, since that step fills in the file's own format. libpng then
    // converts greyscale, palette or 16-bit images to RGBA.
    image.format = PNG_FORMAT_RGBA;
    auto texture = Texture2D::Create(static_cast<int>(image.width), static_cast<int>(image.height));
    std::vector<Color32>& pixels = texture->MutableData();
    // As in encoding, the negative stride makes libpng write the top row of the image at the end
    // of the buffer. The size check keeps width * 4 at 65536 or less.
    const png_int_32 stride = -static_cast<png_int_32>(image.width * 4);
    // A file with a sound header can still fail here; the partly filled texture is then dropped
    // and null is returned.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        Debug::LogError(std::string("DecodePng: damaged PNG image: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return texture;
}

std::shared_ptr<Texture2D> DecodeJpeg(std::span<const uint8_t> bytes) {
    if (DetectImageFormat(bytes) != ImageFormat::Jpeg) {
        Debug::LogError("DecodeJpeg: not a JPEG image (" +
                        std::string(ImageFormatName(DetectImageFormat(bytes))) + ").");
        return nullptr;
    }
    // Decoded into a plain vector first, so a texture is created only once the whole image has
    // been read.
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeJpegInto(bytes.data(), bytes.size(), pixels, w, h, message)) {
        Debug::LogError(std::string("DecodeJpeg: damaged JPEG image: ") + message);
        return nullptr;
    }
    auto texture = Texture2D::Create(w, h);
    texture->MutableData() = std::move(pixels);
    return texture;
}

std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes) {
    const ImageFormat format = DetectImageFormat(bytes);
    switch (format) {
        case ImageFormat::Png:
            return DecodePng(bytes);
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes);
        case ImageFormat::Unknown:
            Debug::LogError("DecodeImage: unrecognised image data (" + std::to_string(bytes.size()) +
                            " bytes); only PNG and JPEG can be decoded.");
            return nullptr;
        // Formats that are recognised but have no decoder here; naming them makes the log more
        // useful than the unrecognised case can be.
        default:
            Debug::LogError("DecodeImage: unsupported image format " + std::string(ImageFormatName(format)) +
                            "; only PNG and JPEG can be decoded.");
            return nullptr;
    }
}

// An unreadable texture is refused before anything is touched. After that check the old contents
// are lost either way: data that cannot be decoded leaves an 8x8 RGBA32 texture and returns false.
bool LoadImage(Texture2D& texture, std::span<const uint8_t> bytes, bool markNonReadable) {
    if (!texture.IsReadable()) {
        Debug::LogError("LoadImage: the texture is not readable.");
        return false;
    }
    const ImageFormat format = DetectImageFormat(bytes);
    std::shared_ptr<Texture2D> decoded = DecodeImage(bytes);
    if (!decoded) {
        texture.Reinitialize(8, 8, TextureFormat::RGBA32, texture.MipChain());
        return false;
    }
    // JPEG has no alpha channel, so the texture is declared RGB24, although its pixels are still
    // handed over as Color32 with alpha 255.
    const TextureFormat target = format == ImageFormat::Jpeg ? TextureFormat::RGB24 : TextureFormat::RGBA32;
    if (!texture.Reinitialize(decoded->Width(), decoded->Height(), target, texture.MipChain())) return false;
    // Follows Reinitialize, which gives the texture the decoded size, so the moved-in pixels match
    // its width and height. Apply comes after both.
    texture.MutableData() = std::move(decoded->MutableData());
    texture.Apply(false, markNonReadable);
    return true;
}

}  // namespace engine
