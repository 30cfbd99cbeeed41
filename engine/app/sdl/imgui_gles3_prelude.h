#pragma once
// Forced in front of ImGui's GL back end when it is compiled for OpenGL ES 3 (client.cmake):
// libepoxy declares every GL name, desktop ones included; hide those the back end would
// otherwise call on an ES context.
#include <epoxy/gl.h>

#undef GL_POLYGON_MODE  // ES has no glPolygonMode
