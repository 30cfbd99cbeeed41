/*
 * Draws the garage vehicle into one PNG per slot and shows those files on the slot buttons. The
 * two halves meet only on disk: a request stores a size and a flag, which LateUpdate uses up so
 * that Take renders, crops and writes; loading waits in a coroutine, then turns the slots' files
 * into registered sprites. Writing a picture does not refresh the buttons, so a load has to be
 * asked for as well. The static calls go to the instance that woke last and do nothing while there
 * is none.
 */
#include "game/garage/screenshot_helper.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/platform/platform.h"
#include "engine/render/icon_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/sprites.h"
#include "game/garage/garage_slots.h"
#include "game/menu/menu_ui.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

ScreenshotHelper::~ScreenshotHelper() {
    // A newer helper may have taken current_ over in its Awake; destroying the older one must not
    // unset it.
    if (current_ == this) current_ = nullptr;
}

void ScreenshotHelper::Awake() {
    current_ = this;
    LoadTexture();
}

void ScreenshotHelper::TakeScreenshotStatic(int width, int height) {
    if (current_) current_->TakeScreenshot(width, height);
}

void ScreenshotHelper::LoadTextureStatic() {
    if (current_) current_->LoadTexture();
}

std::filesystem::path ScreenshotHelper::PicturePath(int slot) {
    return engine::Platform::persistentDataPath() / ("camScreen" + std::to_string(slot));
}

std::string ScreenshotHelper::SpriteName(int slot) {
    return "GarageSlot/" + std::to_string(slot);
}

void ScreenshotHelper::TakeScreenshot(int width, int height) {
    // A refused request leaves an earlier pending one as it was; an accepted one replaces its
    // size, so two requests before one LateUpdate give one picture.
    if (width < 1 || height < 1 || width > engine::IconRenderer::kMaxSize ||
        height > engine::IconRenderer::kMaxSize)
        return;
    width_ = width;
    height_ = height;
    takeScreenOnNextFrame = true;
}

void ScreenshotHelper::LateUpdate() {
    if (!takeScreenOnNextFrame) return;
    // Cleared before drawing, so a picture that fails is dropped, not tried again every frame.
    takeScreenOnNextFrame = false;
    Take();
}

std::optional<engine::Image> ScreenshotHelper::CutToSlot(const engine::Image& square, int width, int height) {
    // The width test keeps left and top from going negative; the byte count keeps the row copies
    // inside the source.
    if (square.width != square.height || square.width < std::max(width, height) ||
        square.rgba.size() != static_cast<size_t>(square.width) * square.height * 4)
        return std::nullopt;
    engine::Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    const int left = (square.width - width) / 2;
    // For 250 x 215 out of a 250 square, left is 0 and top is 35 / 2 = 17: rows 17 to 231 stay, 17
    // go above and 18 below.
    const int top = (square.height - height) / 2;
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = &square.rgba[(static_cast<size_t>(top + y) * square.width + left) * 4];
        std::copy(from, from + static_cast<size_t>(width) * 4, &out.rgba[static_cast<size_t>(y) * width * 4]);
    }
    return out;
}

// The vehicle's meshes in its own frame, drawn by the thumbnail renderer.
void ScreenshotHelper::Take() {
    engine::IconRenderer* renderer = engine::IconRenderer::Current();
    engine::Transform* root = CoM.get();
    if (!root && MenuUI::Current())
        if (VehicleController* vehicle = MenuUI::Current()->garageVehicle()) root = vehicle->transform();
    if (!renderer || !root) return;  // headless: no pictures
    std::vector<engine::IconPart> parts;
    // Cancels the vehicle's own place and heading, so where it stands in the garage does not shift
    // it in the picture.
    const engine::Matrix4 toRoot = root->worldToLocalMatrix();
    for (engine::MeshRenderer* mr : root->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        auto* filter = mr->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh || !mr->enabled()) continue;
        parts.push_back({filter->mesh, toRoot * mr->transform()->localToWorldMatrix(), mr->materials});
    }
    const int side = std::max(width_, height_);
    std::optional<engine::Image> square = renderer->Render(parts, side);
    if (!square) return;
    std::optional<engine::Image> picture = CutToSlot(*square, width_, height_);
    if (!picture) return;
    std::string error;
    // Read when the picture is drawn, not when it was requested: a slot change in between files it
    // under the new slot.
    const int slot = GarageSlots::CurrentSlot();
    if (!engine::WritePngFile(PicturePath(slot), *picture, &error))
        engine::Log::Warning("Снимок слота " + std::to_string(slot) + " не записан: " + error);
}

void ScreenshotHelper::LoadTexture() {
    StartCoroutine(LoadLater());
}

engine::Routine ScreenshotHelper::LoadLater() {
    // A LateUpdate that runs during the wait writes a pending picture first, so the new file is
    // the one read.
    co_await engine::WaitForSeconds(kLoadDelaySeconds);
    ShowPictures();
}

namespace {

constexpr uintmax_t kMostPictureBytes = 1u << 20;  // a 250 x 215 PNG is far smaller

// The size a PNG file declares in its header, read before anything is decoded: a file
// that claims a huge picture is never unpacked.
std::optional<std::pair<int, int>> DeclaredSize(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > kMostPictureBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The chunk name follows 8 signature bytes and a 4-byte length, hence offset 12; width and
    // height come next, at 16 and 20.
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto be32 = [&](int at) {
        // Each byte is widened before the shift, as a high byte of 0x80 or more would overflow a
        // signed int. 250 is stored as 00 00 00 FA.
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
               uint32_t{head[at + 3]};
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w > 1u << 16 || h > 1u << 16) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

void ScreenshotHelper::ShowPictures() {
    for (int slot = 0; slot < kSlots; ++slot) {
        engine::ui::Image* image = iconGarage[static_cast<size_t>(slot)].get();
        if (!image) continue;
        std::optional<engine::Image> picture;
        // An empty result never equals a pair, so a missing or refused file skips decoding and
        // ends at emptyGarage.
        if (DeclaredSize(PicturePath(slot)) == std::pair<int, int>{kWidth, kHeight})
            picture = engine::ReadPngFile(PicturePath(slot));
        // Only pictures of the slot size: a stray or damaged file shows the empty garage.
        if (picture && picture->width == kWidth && picture->height == kHeight &&
            engine::ui::Sprites::Register(SpriteName(slot), picture->width, picture->height,
                                          std::move(picture->rgba))) {
            image->sprite = SpriteName(slot);
        } else {
            image->sprite = emptyGarage;
        }
        image->SetNativeSize();
    }
}

}  // namespace game
