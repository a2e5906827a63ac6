// gl.h: the one place that includes the OpenGL ES 3 API (WebGL 2 in the browser build).
#pragma once

#include <GLES3/gl3.h>
