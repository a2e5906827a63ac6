// accessibility.cpp: the tree's JSON form, the chosen output and the queue of requests.
#include "host/accessibility.h"

#include <cstdio>
#include <utility>

namespace host {
namespace {

// Turns a tree of screen elements into JSON text and holds two pieces of process-wide state: the
// chosen output and the list of waiting requests. AccessTreeJson appends everything to one string
// through the two helpers, so quoting and number format are decided in one place. Requests pile up
// in posting order until TakeAccessRequests empties the list. No lock guards this state, so its
// users must not overlap on different threads.
AccessOutput* output = nullptr;
std::vector<AccessRequest>& Requests()
{
    // Built on the first call, so a request may be posted even while other files' globals are
    // still being initialised.
    static std::vector<AccessRequest> requests;
    return requests;
}

void AppendString(std::string& out, const std::string& s)
{
    out += '"';
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    out += text;
}

}  // namespace

std::string AccessTreeJson(const AccessTree& tree, float pixelScale, int screenHeight)
{
    // A scale of zero or less counts as 1, so the divisions below stay finite.
    const float s = pixelScale > 0.0f ? pixelScale : 1.0f;
    std::string out = "{\"focus\":";
    AppendString(out, tree.focus);
    out += ",\"ring\":";
    out += tree.ringShown ? "true" : "false";
    out += ",\"nodes\":[";
    bool first = true;
    for (const AccessNode& n : tree.nodes) {
        if (!first) out += ',';
        first = false;
        out += "{\"id\":";
        AppendString(out, n.id);
        out += ",\"role\":";
        AppendString(out, n.role);
        out += ",\"name\":";
        AppendString(out, n.name);
        out += ",\"parent\":";
        AppendString(out, n.parent);
        if (!n.place.empty()) {
            out += ",\"place\":";
            AppendString(out, n.place);
        }
        out += ",\"x\":";
        AppendNumber(out, n.rect.x / s);
        out += ",\"y\":";
        // The page measures y down to the top edge, the game up to the bottom edge. With a screen
        // height of 1920, y 100, height 50 and scale 2 this gives (1920 - 100 - 50) / 2 = 885.0.
        AppendNumber(out, (float(screenHeight) - n.rect.y - n.rect.height) / s);
        out += ",\"w\":";
        AppendNumber(out, n.rect.width / s);
        out += ",\"h\":";
        AppendNumber(out, n.rect.height / s);
        if (n.toggle) out += n.pressed ? ",\"pressed\":true" : ",\"pressed\":false";
        if (n.modal) out += ",\"modal\":true";
        out += '}';
    }
    out += "]}";
    return out;
}

// Only the pointer is kept: the caller owns the output and must set another or null before
// destroying it.
void SetAccessOutput(AccessOutput* chosen) { output = chosen; }
AccessOutput* GetAccessOutput() { return output; }

void PostAccessRequest(AccessRequest request) { Requests().push_back(std::move(request)); }

std::vector<AccessRequest> TakeAccessRequests()
{
    std::vector<AccessRequest> taken;
    // The swap leaves the shared list empty, so each request is handed out once, and one posted
    // while the caller works through this batch waits for the next call.
    taken.swap(Requests());
    return taken;
}

}  // namespace host
