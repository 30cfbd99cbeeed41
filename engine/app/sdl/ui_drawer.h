#pragma once
// Draws the retained UI tree (every enabled root canvas, lowest sortOrder first) and the
// world-space labels into ImGui draw lists, in the order the EventSystem hit-tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gathered_components.h"
#include "engine/math/math.h"

struct ImDrawList;

namespace engine {

class GameObject;
class GlRenderer;
class ImGuiFonts;
class Texture2D;
class World;
class WorldLabel;

namespace ui {
class Image;
class Text;
}  // namespace ui

class UiDrawer {
public:
    UiDrawer(GlRenderer& renderer, ImGuiFonts& fonts) : renderer_(renderer), fonts_(fonts) {}
    // Registers the characters of every visible text with the font atlas (before NewFrame).
    void PrepareGlyphs(World& world);
    // Between ImGui::NewFrame and ImGui::Render.
    void Draw(World& world, int screenWidth, int screenHeight, float time);
    int drawnTexts() const { return texts_; }
    int drawnLabels() const { return labels_; }

private:
    void DrawObject(ImDrawList* dl, GameObject* obj);
    void DrawImage(ImDrawList* dl, const ui::Image& img);
    // Returns the pen position after the last character (ImGui pixels).
    Vector2 DrawText(ImDrawList* dl, const ui::Text& text);
    void DrawLabels(ImDrawList* dl, World& world);
    unsigned long long SpriteTexture(const std::string& name, Vector2* size);
    Rect ToImGui(const Rect& r) const;

    GlRenderer& renderer_;
    ImGuiFonts& fonts_;
    int width_ = 1, height_ = 1;
    float time_ = 0;
    int texts_ = 0, labels_ = 0;
    struct SpriteTex {
        std::shared_ptr<Texture2D> tex;
        uint64_t version = 0;
        bool missing = false;
    };
    std::map<std::string, SpriteTex> sprites_;
    std::map<const ui::Text*, Vector2> textEnds_;
    GatheredComponents<ui::Text> sceneTexts_;
    GatheredComponents<WorldLabel> sceneLabels_;
};

}  // namespace engine
