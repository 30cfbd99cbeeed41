# engine_client: SDL2 window and input, OpenGL renderer (libepoxy), ImGui drawing of the
# UI tree, OpenAL sound. Every piece comes from Debian packages; the ImGui back ends are
# compiled from the examples libimgui-dev installs.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

set(BB_IMGUI_BACKENDS "/usr/share/doc/libimgui-dev/examples/backends")
add_library(bb_imgui_backends STATIC
  ${BB_IMGUI_BACKENDS}/imgui_impl_sdl.cpp
  ${BB_IMGUI_BACKENDS}/imgui_impl_opengl3.cpp)
target_include_directories(bb_imgui_backends SYSTEM PUBLIC /usr/include/imgui/backends)
# The GL back end loads its functions through libepoxy instead of its own loader.
target_compile_definitions(bb_imgui_backends PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
target_compile_options(bb_imgui_backends PRIVATE -include epoxy/gl.h -w)
target_link_libraries(bb_imgui_backends PUBLIC PkgConfig::IMGUI PkgConfig::SDL2 PkgConfig::EPOXY)

# The same GL back end once more on its OpenGL ES 3 path (`#version 300 es`, no glPolygonMode),
# under its own names so both live in one program. libepoxy stands in for <GLES3/gl3.h>.
set(BB_IMGUI_GLES3_NAMES Init Shutdown NewFrame RenderDrawData CreateFontsTexture
  DestroyFontsTexture CreateDeviceObjects DestroyDeviceObjects Data GetBackendData)
set(BB_IMGUI_GLES3_RENAMES)
foreach(n ${BB_IMGUI_GLES3_NAMES})
  list(APPEND BB_IMGUI_GLES3_RENAMES ImGui_ImplOpenGL3_${n}=ImGui_ImplOpenGLES3_${n})
endforeach()
add_library(bb_imgui_backend_gles3 STATIC ${BB_IMGUI_BACKENDS}/imgui_impl_opengl3.cpp)
target_compile_definitions(bb_imgui_backend_gles3 PRIVATE IMGUI_IMPL_OPENGL_ES3 __gles2_gl3_h_=1
  ${BB_IMGUI_GLES3_RENAMES})
target_compile_options(bb_imgui_backend_gles3 PRIVATE
  -include ${CMAKE_CURRENT_SOURCE_DIR}/app/sdl/imgui_gles3_prelude.h -w)
target_include_directories(bb_imgui_backend_gles3 SYSTEM PRIVATE /usr/include/imgui/backends)
target_link_libraries(bb_imgui_backend_gles3 PUBLIC PkgConfig::IMGUI PkgConfig::EPOXY)

file(GLOB_RECURSE CLIENT_SOURCES CONFIGURE_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/render/gl/*.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/app/sdl/*.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/audio/openal/*.cpp")
add_library(engine_client STATIC ${CLIENT_SOURCES})
target_include_directories(engine_client PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine_client
  PUBLIC engine_core
  PRIVATE bb_warnings bb_imgui_backends bb_imgui_backend_gles3 PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI PkgConfig::OPENAL)
target_compile_definitions(engine_client PRIVATE
  BB_FONT_MAIN="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  BB_FONT_FALLBACK="/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf")
