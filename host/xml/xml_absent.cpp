// xml_absent.cpp: the browser build reads no XML. It ships the puzzle library only in its compact form, so
// the library's XML form is never there to be read; a document handed in anyway counts as unreadable.
#include "host/xml.h"

namespace host {

std::optional<std::vector<std::string>> XmlElementTexts(const std::string&, const std::string&) { return std::nullopt; }

std::optional<std::vector<XmlElementText>> XmlElementTextsWithAttribute(const std::string&, const std::string&,
                                                                        const std::string&)
{
    return std::nullopt;
}

}  // namespace host
