// web_page.cpp: calls into the page's script (web/index.html), which owns the elements around the canvas.
#include "host/web/web_page.h"

#include <emscripten/emscripten.h>

namespace host::web {
namespace {

EM_JS(void, CallPage, (const char* whatPtr, const char* argumentPtr), {
    var page = window.hexalumePage;
    var what = UTF8ToString(whatPtr);
    if (page && page[what]) {
        page[what](UTF8ToString(argumentPtr));
    } else if (what === 'error') {
        console.error(UTF8ToString(argumentPtr));
    }
});

}  // namespace

void ShowStarted() { CallPage("started", ""); }
void ShowError(const std::string& message) { CallPage("error", message.c_str()); }
void ShowQuit() { CallPage("quit", ""); }

}  // namespace host::web
