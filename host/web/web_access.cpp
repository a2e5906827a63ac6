// web_access.cpp: the tree and announcements handed to the page's mirror, and its requests handed back.
#include "host/web/web_access.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <utility>

#include "host/accessibility.h"

namespace host::web {
namespace {

// The last tree is kept on the module for a mirror whose script arrives after it.
EM_JS(void, MirrorUpdate, (const char* jsonPtr), {
    Module.accessTree = UTF8ToString(jsonPtr);
    if (window.hexalumeAccess) window.hexalumeAccess.update(Module.accessTree);
});

EM_JS(void, MirrorAnnounce, (const char* textPtr), {
    if (window.hexalumeAccess) window.hexalumeAccess.announce(UTF8ToString(textPtr));
});

class PageMirror : public AccessOutput {
public:
    PageMirror(std::function<float()> scale, std::function<int()> height, std::function<void()> wakeLoop)
        : pixelScale(std::move(scale)), screenHeight(std::move(height)), wake(std::move(wakeLoop))
    {
    }
    void Publish(const AccessTree& tree) override { MirrorUpdate(AccessTreeJson(tree, pixelScale(), screenHeight()).c_str()); }
    void Announce(const std::string& text) override { MirrorAnnounce(text.c_str()); }

    std::function<float()> pixelScale;
    std::function<int()> screenHeight;
    std::function<void()> wake;
};

std::unique_ptr<PageMirror>& Mirror()
{
    static std::unique_ptr<PageMirror> mirror;
    return mirror;
}

void Request(AccessRequest::Kind kind, const char* id)
{
    PostAccessRequest({kind, id != nullptr ? id : ""});
    if (Mirror() && Mirror()->wake) Mirror()->wake();
}

}  // namespace

void StartAccessMirror(std::function<float()> pixelScale, std::function<int()> screenHeight, std::function<void()> wake)
{
    Mirror() = std::make_unique<PageMirror>(std::move(pixelScale), std::move(screenHeight), std::move(wake));
    SetAccessOutput(Mirror().get());
}

}  // namespace host::web

// Called by the page's mirror: the reader or the page moved the focus onto an element; an element was
// activated (a reader's click).
extern "C" {
EMSCRIPTEN_KEEPALIVE void hexalume_access_focus(const char* id) { host::web::Request(host::AccessRequest::Kind::Focus, id); }
EMSCRIPTEN_KEEPALIVE void hexalume_access_press(const char* id) { host::web::Request(host::AccessRequest::Kind::Press, id); }
}
