# Warnings as errors on our own code only; third-party sources get their own flags.
add_library(bb_warnings INTERFACE)
target_compile_options(bb_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror
  -Wno-missing-field-initializers)

# Folder of the game's assets, so tests and tools find them without installing.
set(BB_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")

# Collects the .cpp files of the given folders (relative to the current source dir).
function(bb_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
