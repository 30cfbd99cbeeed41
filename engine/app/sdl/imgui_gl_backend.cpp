/*
 * Sends ImGui's rendering calls to one of two builds of the same back end, desktop GL or ES. Init
 * makes the choice and stores it in es_, which the other methods follow, so Init must succeed
 * before NewFrame or RenderDrawData is called.
 */
#include "engine/app/sdl/imgui_gl_backend.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/render/gl/gl_flavour.h"

// The ES build of the back end (engine/client.cmake renames its functions).
bool ImGui_ImplOpenGLES3_Init(const char* glsl_version);
void ImGui_ImplOpenGLES3_Shutdown();
void ImGui_ImplOpenGLES3_NewFrame();
void ImGui_ImplOpenGLES3_RenderDrawData(ImDrawData* draw_data);

namespace engine {

bool ImGuiGlBackend::Init(GlFlavour flavour) {
    es_ = flavour == GlFlavour::Es;
    started_ =
        es_ ? ImGui_ImplOpenGLES3_Init("#version 300 es") : ImGui_ImplOpenGL3_Init("#version 330 core");
    return started_;
}

// Does nothing unless Init succeeded, and clears started_, so a repeated call has no effect.
void ImGuiGlBackend::Shutdown() {
    if (!started_) return;
    if (es_)
        ImGui_ImplOpenGLES3_Shutdown();
    else
        ImGui_ImplOpenGL3_Shutdown();
    started_ = false;
}

void ImGuiGlBackend::NewFrame() {
    if (es_)
        ImGui_ImplOpenGLES3_NewFrame();
    else
        ImGui_ImplOpenGL3_NewFrame();
}

void ImGuiGlBackend::RenderDrawData(ImDrawData* data) {
    if (es_)
        ImGui_ImplOpenGLES3_RenderDrawData(data);
    else
        ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace engine
