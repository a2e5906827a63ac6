// xml.h: the host's XML reader, reduced to what the game asks of a document.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// The inner text (all text inside, concatenated) of every element named `element`, wherever it stands,
// in document order. None when the document is not well-formed XML.
std::optional<std::vector<std::string>> XmlElementTexts(const std::string& document, const std::string& element);

// The same, with the value of one attribute of each element ("" where the element has none).
struct XmlElementText {
    std::string text;
    std::string attribute;
};
std::optional<std::vector<XmlElementText>> XmlElementTextsWithAttribute(const std::string& document,
                                                                        const std::string& element,
                                                                        const std::string& attribute);

}  // namespace host
