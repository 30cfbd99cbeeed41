/*
 * Gives each UI test a fresh world and canvas, plus helpers that build widgets under that canvas
 * and compare rectangles. Input and screen size are static state shared between tests, so they are
 * reset both before the canvas is made and after the test.
 */
#pragma once
// A world with a 1280x720 screen and a canvas, and builders for the widgets tests click.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Input::Reset();
        Screen::SetSize(1280, 720);
        canvasObj = GameObject::Create("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
    }
    ~UiTest() override {
        Input::Reset();
        Screen::SetSize(1280, 720);
    }

    // A child with a rectangle of `size` centred at `pos` (reference units from the
    // canvas centre).
    GameObject* Panel(const char* name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
        // Without a parent the panel hangs directly under the canvas.
        GameObject* obj = GameObject::Create(name, &(parent ? parent : canvasObj)->transform());
        RectTransform* rt = RectOf(obj);
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return obj;
    }
    Image* ImagePanel(const char* name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
        return Panel(name, pos, size, parent)->AddComponent<Image>();
    }
    Button* MakeButton(const char* name, Vector2 pos, Vector2 size, int* clicks,
                       GameObject* parent = nullptr) {
        GameObject* obj = Panel(name, pos, size, parent);
        // The image gives the button an area that the pointer can hit.
        obj->AddComponent<Image>();
        auto* b = obj->AddComponent<Button>();
        // A null `clicks` means no counting. Otherwise the listener keeps the pointer, so the
        // counter must outlive the last click.
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Members are built before the constructor body runs, so the world already exists when the
    // canvas is created.
    World world;
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace engine::ui::testing
