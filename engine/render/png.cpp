/*
 * Converts pictures to and from PNG bytes with stb, and stores them as files. stb is built
 * privately into this unit, without its own file access, so the file functions use streams and
 * pass whole byte vectors to EncodePng and DecodePng. Size limits are checked before stb handles
 * any pixels.
 */
#include "engine/render/png.h"

#include <fstream>
#include <iterator>
#include <system_error>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {

namespace {
// A picture of this size on both sides takes 2^30 bytes as RGBA, which still fits an int.
constexpr int kMaxSide = 16384;

// Write callback for stb: ctx is the output vector, and each piece is added at its end.
void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    // A buffer of the wrong length would make stb read past its end. The cast comes first so that
    // the product is formed in size_t.
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return out;
    if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4))
        out.clear();
    return out;
}

std::optional<Image> DecodePng(const std::vector<uint8_t>& bytes) {
    // The upper limit keeps the size within int for the casts below.
    if (bytes.empty() || bytes.size() > (1u << 30)) return std::nullopt;
    int w = 0, h = 0, comp = 0;
    // Reads the header alone, so an oversized picture is turned down before its pixels are
    // decoded.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp))
        return std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    // Asking for 4 channels turns grey and RGB files into RGBA as well; comp receives the file's
    // own count.
    unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
    if (!px) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return img;
}

bool WritePngFile(const std::filesystem::path& path, const Image& image, std::string* error) {
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        if (error) *error = "cannot encode picture";
        return false;
    }
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the file before the rename, which Windows can refuse while it is
        // open.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        f.flush();
        // Covers a failed open as well as a failed write; the flush above brings out errors of
        // buffered bytes.
        if (!f) {
            if (error) *error = "cannot write " + tmp.string();
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        // Built before the remove below overwrites ec.
        if (error) *error = "cannot rename to " + path.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

// A missing file and an undecodable one both give nullopt.
std::optional<Image> ReadPngFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return DecodePng(bytes);
}

}  // namespace engine
