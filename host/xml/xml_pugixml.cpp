// xml_pugixml.cpp: the XML reader of native builds.
#include <pugixml.hpp>

#include "host/xml.h"

namespace host {
namespace {

// Collects text depth first, so `<a>x<b>y</b>z</a>` gives "xyz"; comments and processing
// instructions add nothing. Recursion goes as deep as the elements nest.
void AppendText(const pugi::xml_node& node, std::string& out)
{
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}

}  // namespace

std::optional<std::vector<std::string>> XmlElementTexts(const std::string& document, const std::string& element)
{
    pugi::xml_document doc;
    // A failed parse gives nullopt, while a parsed document without a match gives an empty list;
    // callers can tell the two apart.
    if (!doc.load_buffer(document.data(), document.size())) return std::nullopt;
    std::vector<std::string> texts;
    // The name is pasted into an XPath query, so it must be valid there. Nested matches each get
    // an entry: `<a>1<a>2</a></a>` yields "12" and "2".
    for (const pugi::xpath_node& hit : doc.select_nodes(("//" + element).c_str())) {
        std::string text;
        AppendText(hit.node(), text);
        texts.push_back(std::move(text));
    }
    return texts;
}

std::optional<std::vector<XmlElementText>> XmlElementTextsWithAttribute(const std::string& document,
                                                                        const std::string& element,
                                                                        const std::string& attribute)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(document.data(), document.size())) return std::nullopt;
    std::vector<XmlElementText> found;
    for (const pugi::xpath_node& hit : doc.select_nodes(("//" + element).c_str())) {
        XmlElementText e;
        AppendText(hit.node(), e.text);
        // A missing attribute yields an empty handle whose value is "", so absent and empty
        // attributes look the same.
        e.attribute = hit.node().attribute(attribute.c_str()).value();
        found.push_back(std::move(e));
    }
    return found;
}

}  // namespace host
