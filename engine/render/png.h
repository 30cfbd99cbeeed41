#pragma once
// PNG encode/decode of 8-bit RGBA pixels, rows top to bottom.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, first row is the top
};

std::vector<uint8_t> EncodePng(const Image& image);                 // empty on failure
std::optional<Image> DecodePng(const std::vector<uint8_t>& bytes);  // nullopt when not a picture
// Writes through a temporary file and a rename, so a failed write keeps the old file.
bool WritePngFile(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);
std::optional<Image> ReadPngFile(const std::filesystem::path& path);

}  // namespace engine
