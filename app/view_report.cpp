// view_report.cpp: the screen's layout and the game's view state as one line of JSON.
#include "app/view_report.h"

#include <algorithm>
#include <cstdio>

#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "game/view/view_layout.h"
#include "host/raycast.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace app {
namespace {

// Writes a snapshot of the scene as one JSON object, appended to a string key by key in a fixed
// order. The cube's extent comes from projecting its tile corners through the main camera, the
// buttons from hit tests and rays. Screen positions arrive with y measured from the bottom, so
// they are turned over and divided by the pixel scale. A missing controller, cube or camera gives
// a default or drops a key instead of failing.
std::string Number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    return text;
}

// A backslash goes before each quote and backslash, so that neither can end the JSON string early:
// a"b becomes "a\"b".
std::string Quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string ViewReport(const host::Scene& scene, float pixelScale)
{
    // A scale of zero or less counts as 1, which keeps the divisions below defined.
    const float s = pixelScale > 0.0f ? pixelScale : 1.0f;
    const float height = float(scene.device.height);
    std::string json = "{\"screen\":[" + Number(float(scene.device.width) / s) + "," + Number(height / s) + "]";

    const PlayerController* game = scene.FindComponent<PlayerController>();
    const ViewLayout* view = game != nullptr ? game->Feature<ViewLayout>() : nullptr;
    // Formatted apart from Number, whose single decimal would turn 1.2345 into 1.2; without a
    // ViewLayout the zoom reads 0.0000.
    char zoom[32];
    std::snprintf(zoom, sizeof zoom, "%.4f", view != nullptr ? double(view->ZoomFactor()) : 0.0);
    json += ",\"zoom\":" + std::string(zoom);
    // How much larger the canvases draw their texts (the larger-text setting): the first canvas's.
    const float textScale = scene.Canvases().empty() ? 1.0f : scene.Canvases().front()->textScale;
    json += ",\"textScale\":" + Number(textScale);
    const PuzzleCubeController* cube = scene.FindComponent<PuzzleCubeController>();
    std::string selected;
    if (cube != nullptr && cube->selectedElement != nullptr) {
        const PuzzleElement* e = cube->selectedElement;
        selected = std::to_string(e->side) + " " + std::to_string(e->x) + " " + std::to_string(e->y);
    }
    json += ",\"selected\":" + Quoted(selected);
    // Without a cube the rotation key is left out altogether, while "selected" is still written as
    // an empty string.
    if (cube != nullptr) {
        const host::Quat q = cube->GetNode().localRotation;
        char rotation[128];
        std::snprintf(rotation, sizeof rotation, ",\"rotation\":[%.5f,%.5f,%.5f,%.5f]", double(q.x), double(q.y), double(q.z),
                      double(q.w));
        json += rotation;
    }

    std::string panels, buttonSet, stepPanel;
    for (const auto& root : scene.Roots()) {
        for (const char* canvasName : {"MenuCanvas", "PuzzleCanvas"}) {
            if (root->Name() != canvasName) continue;
            for (const auto& child : root->Children()) {
                // Only direct children of the two canvases count, judged by their own active flag.
                if (!child->ActiveSelf() || child->Get<host::RectTransform>() == nullptr) continue;
                const std::string& n = child->Name();
                if (root->Name() == "MenuCanvas") {
                    if (!panels.empty()) panels += ',';
                    panels += Quoted(n);
                }
                // rfind from position 0 tests for a prefix, so longer names match too; if several
                // active children match, the last one is reported.
                if (root->Name() == "PuzzleCanvas" && n.rfind("PuzzleCanvasButtons", 0) == 0) buttonSet = n;
                if (root->Name() == "PuzzleCanvas" && n.rfind("StepPanel", 0) == 0) stepPanel = n;
            }
        }
    }
    json += ",\"panels\":[" + panels + "],\"buttonSet\":" + Quoted(buttonSet) + ",\"stepPanel\":" + Quoted(stepPanel);

    // Every corner of every tile, as the camera sees it now.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // If no corner is projected, the starting values stay: a left of 1e9 beyond a right of -1e9
    // means that no extent was found.
    if (cube != nullptr && scene.mainCamera) {
        for (const auto& grid : cube->cubeGrid) {
            if (!grid) continue;
            for (const auto& column : grid->grid) {
                for (const PuzzleElement* cell : column) {
                    const host::Node* tile = cell != nullptr ? cell->elementBackground.Get() : nullptr;
                    if (tile == nullptr) continue;
                    const host::Mat4 world = tile->WorldMatrix();
                    // A tile is a square of side 1 around its node's origin; the world matrix
                    // gives it its real size and place.
                    for (host::Vec2 c : {host::Vec2(-0.5f, -0.5f), host::Vec2(0.5f, -0.5f), host::Vec2(0.5f, 0.5f),
                                         host::Vec2(-0.5f, 0.5f)}) {
                        const auto p = host::WorldToScreenPoint(scene, *scene.mainCamera,
                                                                host::Vec3(world * host::Vec4(c, 0.0f, 1.0f)));
                        if (!p) continue;
                        left = std::min(left, p->x / s);
                        right = std::max(right, p->x / s);
                        // With height 800, s 2 and p->y 600 this gives (800 - 600) / 2 = 100 from
                        // the top.
                        top = std::min(top, (height - p->y) / s);
                        bottom = std::max(bottom, (height - p->y) / s);
                    }
                }
            }
        }
    }
    json += ",\"cube\":[" + Number(left) + "," + Number(top) + "," + Number(right) + "," + Number(bottom) + "]";

    std::string buttons;
    host::ForEachUiElement(scene, [&](const host::Node& node, const host::Rect& r) {
        // A button is listed only if a press at its centre would reach this very node, so one
        // covered there is left out.
        if (node.Get<host::UIButton>() == nullptr || host::ButtonAt(scene, r.Centre()) != &node) return;
        bool clear = true;
        if (scene.mainCamera) {
            // Steps 0 to 4 divided by 4 include both edges: x 100 and width 200 give 100, 150,
            // 200, 250 and 300. The first ray that hits ends both loops; with no camera, clear
            // stays true.
            for (int i = 0; i <= 4 && clear; ++i) {
                for (int j = 0; j <= 4 && clear; ++j) {
                    const host::Vec2 p{r.x + r.width * float(i) / 4, r.y + r.height * float(j) / 4};
                    clear = !host::Raycast(scene, host::ScreenPointToRay(scene, *scene.mainCamera, p)).has_value();
                }
            }
        }
        buttons += buttons.empty() ? "[" : ",[";
        buttons += Quoted(node.Name());
        // r.y is the lower edge, so the height comes off as well to reach the top: screen height
        // 800, r.y 100, r.height 60 and s 2 give 320.
        for (float v : {r.x / s, (height - r.y - r.height) / s, r.width / s, r.height / s}) {
            buttons += ',';
            buttons += Number(v);
        }
        buttons += clear ? ",1]" : ",0]";
    });
    json += ",\"buttons\":[" + buttons + "]}";
    return json;
}

}  // namespace app
