// web_address.cpp: location and clipboard through small calls into the page.
#include "host/web/web_address.h"

#include <cstdlib>
#include <emscripten/emscripten.h>

namespace host::web {
namespace {

// Both return a malloc'd copy of the text.
EM_JS(char*, LocationHref, (), {
    const text = String(location.href);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Keeps the query and drops only the fragment: "/a?b=1#c" ends as "/a?b=1". The extra byte holds
// the terminator.
EM_JS(char*, LocationWithoutHash, (), {
    const text = String(location.origin) + String(location.pathname) + String(location.search);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, SetHash, (const char* fragmentPtr), {
    try {
        // Replacing the entry adds no step to the Back button and fires no hashchange event; if
        // the browser refuses, the address stays as it was.
        history.replaceState(history.state, "", "#" + UTF8ToString(fragmentPtr));
    } catch (e) {
    }
});

// A result of 1 means only that the copy was started: a later refusal by the browser is swallowed
// in the catch.
EM_JS(int, WriteClipboard, (const char* textPtr), {
    var text = UTF8ToString(textPtr);
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(text).catch(function() {});
    return 1;
});

// Takes ownership of `text` and frees it after copying, so a pointer may be passed only once; null
// gives an empty string.
std::string Take(char* text)
{
    std::string value = text != nullptr ? text : "";
    std::free(text);
    return value;
}

}  // namespace

std::string PageAddress() { return Take(LocationHref()); }
std::string PageAddressWithoutFragment() { return Take(LocationWithoutHash()); }
void ReplaceFragment(const std::string& fragment) { SetHash(fragment.c_str()); }
bool CopyToClipboard(const std::string& text) { return WriteClipboard(text.c_str()) != 0; }

}  // namespace host::web
