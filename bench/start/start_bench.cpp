// start_bench.cpp: the start's costliest work, each way it has been done: the scene data read by a general
// JSON library and by the scene's own reader, and the glyphs' distance fields made by stb_truetype's maker
// and from the outline's straight pieces (every glyph the texts use, one face).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>
#include <stb/stb_truetype.h>

#include "host/json_document.h"
#include "host/render/distance_field.h"
#include "host/render/font_atlas.h"
#include "host/render/renderer.h"
#include "host/storage.h"

namespace {

// Times two jobs of the start, each done two ways on the same input so that the figures compare.
// Both JSON runs parse the one string that SceneText reads on its first call and then keeps, and
// they report bytes per second. Both glyph runs go through the same codepoints with the same
// scale, padding and edge value, each with its own static Face, and report glyphs per second.
const std::string& SceneText()
{
    static const std::string text = host::ReadTextFile(std::string(HEXALUME_RESOURCES) + "/scene.json").value_or("");
    return text;
}

void BM_SceneDataGeneralLibrary(benchmark::State& state)
{
    // Counted as used, so the compiler cannot drop the parse; the temporary also dies here, so
    // freeing it is timed.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(SceneText()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SceneText().size()));
}
BENCHMARK(BM_SceneDataGeneralLibrary)->Unit(benchmark::kMillisecond);

void BM_SceneDataReader(benchmark::State& state)
{
    for (auto _ : state) {
        // Made anew each round, so that building and freeing the document are timed here too.
        host::json::Document doc;
        std::string error;
        if (!doc.Parse(SceneText(), error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(doc.Root());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SceneText().size()));
}
BENCHMARK(BM_SceneDataReader)->Unit(benchmark::kMillisecond);

struct Face {
    std::vector<uint8_t> data = host::render::ReadBinaryFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    stbtt_fontinfo info{};
    float scale = 0;
    Face()
    {
        // info keeps pointers into data, so data must stay unchanged while info is in use. The
        // empty test comes first, so stb is not handed a missing buffer.
        if (data.empty() || !stbtt_InitFont(&info, data.data(), 0)) std::abort();
        scale = stbtt_ScaleForMappingEmToPixels(&info, host::render::FontAtlas::kPixelsPerEm);
    }
};

constexpr int kPadding = host::render::FontAtlas::kPadding;

void BM_GlyphFieldsStbTruetype(benchmark::State& state)
{
    static const Face face;
    for (auto _ : state) {
        for (uint32_t codepoint : host::render::CommonCodepoints()) {
            // stb returns null for a glyph without an outline, such as the space, and may leave
            // these unset, hence the zeros.
            int w = 0, h = 0, x = 0, y = 0;
            // The edge value 128 falls by 128 / kPadding a pixel: a padding of 8 would give 16,
            // reaching 0 at 8 pixels outside.
            unsigned char* field = stbtt_GetGlyphSDF(&face.info, face.scale, stbtt_FindGlyphIndex(&face.info, int(codepoint)),
                                                     kPadding, 128, 128.0f / kPadding, &w, &h, &x, &y);
            benchmark::DoNotOptimize(w);
            stbtt_FreeSDF(field, nullptr);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(host::render::CommonCodepoints().size()));
}
BENCHMARK(BM_GlyphFieldsStbTruetype)->Unit(benchmark::kMillisecond);

void BM_GlyphFieldsFromPieces(benchmark::State& state)
{
    static const Face face;
    for (auto _ : state) {
        for (uint32_t codepoint : host::render::CommonCodepoints()) {
            host::render::DistanceImage field;
            host::render::MakeDistanceField(face.info, stbtt_FindGlyphIndex(&face.info, int(codepoint)), face.scale,
                                            kPadding, 128, 128.0f / kPadding, field);
            benchmark::DoNotOptimize(field.pixels.data());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(host::render::CommonCodepoints().size()));
}
BENCHMARK(BM_GlyphFieldsFromPieces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
