// xml_browser.cpp: the XML reader of the browser build, through the page's own DOMParser.
#include <emscripten.h>

#include <cstdlib>

#include "host/xml.h"

// Returns a malloc'd buffer: the texts joined by '\x1f', or null when the document does not parse.
EM_JS(char*, hexalume_xml_texts, (const char* doc, const char* name), {
    const parsed = new DOMParser().parseFromString(UTF8ToString(doc), "application/xml");
    if (parsed.getElementsByTagName("parsererror").length > 0) return 0;
    const list = parsed.getElementsByTagName(UTF8ToString(name));
    const texts = [];
    for (let i = 0; i < list.length; ++i) texts.push(list[i].textContent);
    const joined = texts.join(String.fromCharCode(31));
    const size = lengthBytesUTF8(joined) + 2;
    const out = _malloc(size);
    HEAPU8[out] = texts.length ? 1 : 0;
    stringToUTF8(joined, out + 1, size - 1);
    return out;
});

namespace host {

std::optional<std::vector<std::string>> XmlElementTexts(const std::string& document, const std::string& element)
{
    char* raw = hexalume_xml_texts(document.c_str(), element.c_str());
    if (raw == nullptr) return std::nullopt;
    std::vector<std::string> texts;
    if (raw[0] == 1) {
        std::string all(raw + 1);
        size_t start = 0;
        while (true) {
            const size_t sep = all.find('\x1f', start);
            texts.push_back(all.substr(start, sep - start));
            if (sep == std::string::npos) break;
            start = sep + 1;
        }
    }
    std::free(raw);
    return texts;
}

}  // namespace host
