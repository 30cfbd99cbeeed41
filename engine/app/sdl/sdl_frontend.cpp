/*
 * Owns the SDL window, the GL context, the renderer and ImGui, and turns a World into finished
 * frames. Init builds these in order of dependence and Shutdown takes them down; in between, a
 * frame is PollEvents followed by Render. Render draws the cameras into an internal picture, puts
 * the UI on top, then copies the result to the window or, offscreen, waits for GL to finish.
 * ReadFrame and SaveScreenshot read that same picture. The state the methods share sits in Impl.
 */
#include "engine/app/sdl/sdl_frontend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/app/sdl/gl_window.h"
#include "engine/app/sdl/imgui_fonts.h"
#include "engine/app/sdl/imgui_gl_backend.h"
#include "engine/app/sdl/sdl_input.h"
#include "engine/app/sdl/ui_drawer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_target.h"
#include "engine/render/gl/render_view.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"

namespace engine {

namespace {

// The desktop's clipboard while the window lives.
void UseSystemClipboard() {
    Clipboard::SetBackend({[](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
                           [] {
                               std::string text;
                               // SDL hands over a heap string that the caller must give back with
                               // SDL_free, so it is copied first.
                               if (char* raw = SDL_GetClipboardText()) {
                                   text = raw;
                                   SDL_free(raw);
                               }
                               return text;
                           }});
}

RenderView ViewOf(const Camera& cam) {
    RenderView v;
    v.position = cam.transform()->position();
    v.rotation = cam.transform()->rotation();
    v.fieldOfView = cam.fieldOfView;
    v.nearClip = cam.nearClipPlane;
    v.farClip = cam.farClipPlane;
    v.viewport = cam.rect;
    v.background = cam.backgroundColor;
    // Skybox sets both clearSky and clearColor, SolidColor sets only clearColor, and other clear
    // flags set neither.
    v.clearSky = cam.clearFlags == CameraClearFlags::Skybox;
    v.clearColor =
        cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor;
    v.cullingMask = cam.cullingMask;
    v.target = cam.targetTexture().get();
    // Projection times view: a world point goes through the view matrix first.
    v.viewProj = cam.projectionMatrix() * cam.viewMatrix();
    v.hasViewProj = true;
    return v;
}

int UiDrawCalls(const ImDrawData* data) {
    int n = 0;
    if (!data) return 0;
    // Callback entries and commands without elements draw nothing, so they are left out. Five
    // commands of which one is a callback count as 4.
    for (int i = 0; i < data->CmdListsCount; ++i)
        for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer)
            if (!cmd.UserCallback && cmd.ElemCount > 0) ++n;
    return n;
}

// Size of the 3D picture at a render scale: truncated, never below one pixel.
int Scaled(int size, float scale) {
    return std::max(1, static_cast<int>(static_cast<float>(size) * scale));
}

}  // namespace

struct SdlFrontend::Impl {
    FrontendOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // sdlStarted and imgui record how far Init got, so Shutdown undoes only those steps that ran.
    bool sdlStarted = false;
    bool imgui = false;
    std::unique_ptr<GlRenderer> renderer;
    // The full-size picture with 3D and UI together; the window copy and ReadFrame both take from
    // it.
    GlTarget frame;
    GlTarget scene;  // the 3D picture when drawn smaller than the screen
    ImGuiGlBackend imguiGl;
    ImGuiFonts fonts;
    std::unique_ptr<UiDrawer> ui;
    SdlInput input;
    int width = 1280, height = 720;
    bool rendered = false;
};

SdlFrontend::SdlFrontend() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
SdlFrontend::~SdlFrontend() {
    Shutdown();
}

// Null before a successful start of Init and again after Shutdown.
GlRenderer* SdlFrontend::renderer() {
    return impl_->renderer.get();
}
bool SdlFrontend::offscreen() const {
    return impl_->options.offscreen;
}

// Each later step needs the earlier ones: the renderer needs a current GL context, ImGui's SDL
// backend needs the window, and the fonts and UiDrawer need ImGui and the renderer. Once SDL is
// up, a failing step calls Shutdown, so a false result leaves nothing half built.
bool SdlFrontend::Init(const FrontendOptions& options) {
    Impl& s = *impl_;
    s.options = options;
    if (options.offscreen) {
        // No display needed: SDL's offscreen driver makes an EGL context (Mesa llvmpipe).
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // SDL picks its video driver during this call, so the environment variable has to be set
    // before it.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("SDL: ") + SDL_GetError());
        return false;
    }
    s.sdlStarted = true;
    GlWindow gw = CreateGlWindow(options);
    s.window = gw.window;
    s.context = gw.context;
    if (!s.context) {
        Log::Warning("SDL: no OpenGL context could be made");
        Shutdown();
        return false;
    }
    // Offscreen frames are never swapped, so a swap interval would mean nothing there.
    if (!options.offscreen) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    Log::Info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + SDL_GetCurrentVideoDriver() +
              ")");

    s.renderer = std::make_unique<GlRenderer>();
    if (!s.renderer->Init()) {
        Log::Error("Renderer: could not start");
        Shutdown();
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(s.window, s.context);
    // Set before the GL half of the UI is tried, so that a failure there still tears down the
    // context and SDL backend made above.
    s.imgui = true;
    if (!s.imguiGl.Init(s.renderer->caps().flavour)) {
        Log::Error("Renderer: the UI drawing could not start");
        Shutdown();
        return false;
    }
    s.fonts.Build();
    s.ui = std::make_unique<UiDrawer>(*s.renderer, s.fonts);
    UseSystemClipboard();
    s.input.SetTouchMode(options.touch);
    Input::SetTouchSupported(options.touch);
    if (options.offscreen) {
        s.width = std::max(1, options.width);
        s.height = std::max(1, options.height);
    } else {
        // The drawable size is in pixels and can be larger than the window size on a high-density
        // display.
        SDL_GL_GetDrawableSize(s.window, &s.width, &s.height);
        SDL_StartTextInput();
    }
    Screen::SetSize(s.width, s.height);
    s.input.SetScreenSize(s.width, s.height);
    return true;
}

// A quit request does not stop the loop: the queue is drained and the frame's input is still
// published before false is returned. The new window size is taken after the events, so positions
// in this batch are flipped with the size known from the previous call.
bool SdlFrontend::PollEvents() {
    Impl& s = *impl_;
    if (!s.window) return false;
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) keepGoing = false;
        if (!s.input.Handle(e)) keepGoing = false;
    }
    if (!s.options.offscreen) {
        SDL_GL_GetDrawableSize(s.window, &s.width, &s.height);
        Screen::SetSize(s.width, s.height);
        s.input.SetScreenSize(s.width, s.height);
    }
    s.input.FinishFrame();
    return keepGoing;
}

void SdlFrontend::Render(World& world) {
    Impl& s = *impl_;
    if (!s.renderer) return;
    SDL_GL_MakeCurrent(s.window, s.context);
    s.frame.Ensure(s.width, s.height, GL_RGBA8, true);
    // Low quality (or a resolution below the window's, as the options ask for) draws the 3D
    // picture smaller and scales it up under the full-size UI.
    float scale = RenderSettings::renderScale;
    // Only the width decides the ratio, and both sides use it, so the shape is kept. In a 1600x900
    // window a resolutionWidth of 800 gives 0.5 and an 800x450 picture; a renderScale below 0.5
    // would win.
    if (RenderSettings::resolutionWidth > 0 && RenderSettings::resolutionWidth < s.width)
        scale = std::min(scale,
                         static_cast<float>(RenderSettings::resolutionWidth) / static_cast<float>(s.width));
    scale = std::clamp(scale, 0.1f, 1.0f);
    const bool scaled = scale < 1.0f;
    GlTarget* picture = &s.frame;
    if (scaled) {
        s.scene.Ensure(Scaled(s.width, scale), Scaled(s.height, scale), GL_RGBA8, true);
        picture = &s.scene;
    } else {
        // At full scale the cameras draw straight into the frame, so the smaller target is given
        // up.
        s.scene.Release();
    }
    GlRenderer& r = *s.renderer;
    r.BeginFrame();
    r.SetPresentSize(s.width, s.height);

    // A local copy, so the partition below does not reorder the cameras' own list. Being stable,
    // it keeps their relative order within each group.
    std::vector<Camera*> cams = Camera::allCameras();
    // Cameras into textures first, so the screen can show what they drew.
    std::stable_partition(cams.begin(), cams.end(), [](Camera* c) { return c->targetTexture() != nullptr; });
    bool screenDrawn = false;
    for (Camera* cam : cams) {
        RenderView v = ViewOf(*cam);
        r.Render(world, v, *picture);
        if (!v.target) screenDrawn = true;
    }
    // Without a camera for the screen, the frame would still show the previous picture and its UI.
    if (!screenDrawn) {
        s.frame.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (scaled) {
        // The sizes differ, so the copy filters linearly; only colour is needed from here on.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.scene.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.frame.fbo());
        glBlitFramebuffer(0, 0, s.scene.width(), s.scene.height(), 0, 0, s.width, s.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // UI over the 3D picture.
    s.ui->PrepareGlyphs(world);
    s.imguiGl.NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The SDL backend has just filled these from the window. Overwriting them with the pixel size
    // and a scale of 1 makes one ImGui unit one pixel of the frame.
    io.DisplaySize = ImVec2(static_cast<float>(s.width), static_cast<float>(s.height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    s.ui->Draw(world, s.width, s.height, Time::realtimeSinceStartup);
    ImGui::Render();
    // The scaled copy above leaves framebuffer 0 bound, so the frame must be bound again before
    // the UI is drawn.
    s.frame.Bind();
    ImDrawData* drawData = ImGui::GetDrawData();
    s.imguiGl.RenderDrawData(drawData);
    r.CountUiDrawCalls(UiDrawCalls(drawData));

    if (!s.options.offscreen) {
        // The window gets a copy because its back buffer is undefined after a swap, while the
        // frame stays readable for ReadFrame.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SDL_GL_SwapWindow(s.window);
    } else {
        glFinish();
    }
    r.EndFrame();
    s.rendered = true;
}

// Empty until Render has completed once, and empty again after Shutdown.
Image SdlFrontend::ReadFrame() const {
    if (!impl_->rendered) return {};
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    return impl_->frame.Read();
}

bool SdlFrontend::SaveScreenshot(const std::filesystem::path& png) {
    Image img = ReadFrame();
    if (img.rgba.empty()) {
        Log::Error("Screenshot: nothing rendered yet");
        return false;
    }
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // an opaque picture
    std::string error;
    if (!WritePngFile(png, img, &error)) {
        Log::Error("Screenshot: " + error);
        return false;
    }
    Log::Info("Screenshot: written (" + png.string() + ")");
    return true;
}

// Runs from failed Init steps, from callers and from the destructor, so flags and pointers are
// cleared for the next run. The context is made current first because the releases below are GL
// work; the UI goes before the renderer it was built on, and both before the context.
void SdlFrontend::Shutdown() {
    Impl& s = *impl_;
    Clipboard::SetBackend({});
    if (s.context) SDL_GL_MakeCurrent(s.window, s.context);
    s.ui.reset();
    if (s.imgui) {
        s.imguiGl.Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        s.imgui = false;
    }
    s.frame.Release();
    s.scene.Release();
    s.renderer.reset();
    GlWindow gw{s.window, s.context};
    DestroyGlWindow(gw);
    s.context = nullptr;
    s.window = nullptr;
    if (s.sdlStarted) SDL_Quit();
    s.sdlStarted = false;
    s.rendered = false;
}

std::unique_ptr<Frontend> CreateSdlFrontend() {
    return std::make_unique<SdlFrontend>();
}

}  // namespace engine
