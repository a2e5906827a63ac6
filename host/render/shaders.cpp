// shaders.cpp: shader sources. Both passes share one distance-field coverage rule for glyph edges.
#include "host/render/shaders.h"

#include <vector>

namespace host::render {

// Holds the GLSL for the scene's mesh quads and the canvas quads, and turns a vertex and fragment
// pair into a linked program. The vertex sources carry their own version line; the fragment
// sources start without one because Compile puts the shared prelude in front of them. In both
// passes solid shapes and glyphs share one program: a per-vertex flag picks atlas coverage or the
// shape's own, and the result scales the vertex colour's alpha. BuildProgram runs Compile twice,
// then links, and hands back either a whole program or 0 with a message.
const char* const kMeshVertexShader = R"(#version 300 es
uniform mat4 uViewProjection;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in float aGlyph;
layout(location = 3) in vec4 aColor;
out vec2 vUv;
out float vGlyph;
out vec4 vColor;
void main() {
    vUv = aUv;
    vGlyph = aGlyph;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

namespace {

// Put before every fragment shader: the glyph edge's coverage from the atlas's distance field. Callers
// take it outside any branch: the derivatives need the neighbouring pixels, which may be of another quad.
const char* const kFragmentPrelude = R"(#version 300 es
precision highp float;
uniform sampler2D uAtlas;
float GlyphCoverage(vec2 uv) {
    float d = texture(uAtlas, uv).r;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    return smoothstep(0.5 - w, 0.5 + w, d);
}
// On a face seen at a grazing angle a glyph is squeezed along one direction into a few pixels, and one
// tap per pixel catches or misses its thin strokes from one frame to the next, so that it sparkles as the
// cube turns. There the coverage is averaged over four taps spread along the squeezed direction of the
// pixel's footprint; a glyph seen face-on (a round footprint) keeps its single sharp tap.
float GlyphCoverageSampled(vec2 uv) {
    vec2 dx = dFdx(uv), dy = dFdy(uv);
    float lx = length(dx), ly = length(dy);
    vec2 major = lx > ly ? dx : dy;
    float squeeze = max(lx, ly) / max(min(lx, ly), 1e-8);
    float d = texture(uAtlas, uv).r;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    float single = smoothstep(0.5 - w, 0.5 + w, d);
    float spread = 0.0;
    for (int i = 0; i < 4; ++i) {
        float t = (float(i) - 1.5) * 0.25;
        spread += smoothstep(0.5 - w, 0.5 + w, texture(uAtlas, uv + t * major).r);
    }
    return mix(single, spread * 0.25, clamp(squeeze - 1.5, 0.0, 1.0));
}
)";

}  // namespace

const char* const kMeshFragmentShader = R"(
in vec2 vUv;
in float vGlyph;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float coverage = GlyphCoverageSampled(vUv);
    float a = vGlyph > 0.5 ? coverage : 1.0;
    if (a < 0.01) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Maps framebuffer pixels to clip space: on a screen 800 wide, x = 0, 400 and 800 become -1, 0 and
// 1. The attributes follow the field order of UiVertex, with aShape taking its four floats from
// halfWidth to mode.
const char* const kUiVertexShader = R"(#version 300 es
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
out vec2 vUv;
out vec2 vLocal;
out vec4 vShape;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vShape = aShape;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape: half width, half height, corner radius, mode (0 rounded rectangle, 1 glyph).
const char* const kUiFragmentShader = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float glyph = GlyphCoverage(vUv);
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float rect = clamp(0.5 - outside, 0.0, 1.0);
    float a = vShape.w > 0.5 ? glyph : rect;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

namespace {

// Returns the shader, or 0 with the driver's log in `error`; the failed shader object is deleted
// here, so the caller has nothing to release.
GLuint Compile(GLenum kind, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(kind);
    // GL joins the strings in order, which puts the prelude's version line first, where GLSL ES
    // requires it. A vertex source has its own, so it goes in alone.
    const char* parts[] = {kFragmentPrelude, source};
    if (kind == GL_FRAGMENT_SHADER) {
        glShaderSource(shader, 2, parts, nullptr);
    } else {
        glShaderSource(shader, 1, &source, nullptr);
    }
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the log a terminated string even when the driver reports length 0.
        std::vector<char> log(size_t(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    // The vertex shader already exists at this point and has to be released on this exit as well.
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged for deletion and live as long as the program, so no later
    // cleanup has to remember them, whether the link succeeded or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace host::render
