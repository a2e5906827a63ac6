// shaders.h: the GLSL ES 3.00 programs of the two passes, and compiling them.
#pragma once

#include <string>

#include "host/render/gl.h"

namespace host::render {

extern const char* const kMeshVertexShader;
// Fragment shaders are compiled after a shared prelude (the version line, the atlas and GlyphCoverage).
extern const char* const kMeshFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

// Compiles and links a program; 0 with the driver's log in `error` on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
// The same in two halves, so that the driver compiles while the caller does other work: the first asks
// for the compile and link without waiting; the second waits for the link's result and gives the program,
// or 0 with the log.
GLuint StartProgram(const char* vertexSource, const char* fragmentSource);
GLuint FinishProgram(GLuint program, std::string& error);

}  // namespace host::render
