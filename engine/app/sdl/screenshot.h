#pragma once
// Offscreen pictures of a world: `blockbrawl --screenshot out.png [--frames N] [--size WxH]`.
#include <filesystem>
#include <functional>

namespace engine {

class World;

struct ScreenshotOptions {
    std::filesystem::path output;
    int frames = 3;  // frames stepped and drawn before the picture is taken
    int width = 1280;
    int height = 720;
    float frameTime = 1.0f / 60.0f;
    std::function<void()> beforeFirstFrame;  // runs once the GL context exists
};

// Steps the world `frames` times, drawing each, and writes the last frame as PNG.
// 0 on success; 1 when no GL context can be made or the file cannot be written.
int RunScreenshot(World& world, const ScreenshotOptions& options);

}  // namespace engine
