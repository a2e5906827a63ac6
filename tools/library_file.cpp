// library_file.cpp: the library's XML through pugixml.
#include "tools/library_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

namespace puzzle {
namespace {

// Appends to out without clearing it, so the recursion builds one string across nested elements in
// document order. XML comments and processing instructions match neither branch and add nothing.
void CollectText(const pugi::xml_node& node, std::string& out)
{
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            for (const char* p = child.value(); *p; ++p)
                if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') out.push_back(*p);
        } else if (child.type() == pugi::node_element) {
            CollectText(child, out);
        }
    }
}

void CollectPuzzles(const pugi::xml_node& node, std::vector<LibraryEntry>& out)
{
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string(child.name()) == "puzzle") {
            LibraryEntry e;
            CollectText(child, e.text);
            e.rating = child.attribute("grade").as_double();
            e.label = child.attribute("label").as_string();
            e.score = child.attribute("score").as_int();
            std::istringstream givens(child.attribute("givens").as_string());
            // An absent or short list leaves the remaining faces at 0: the array starts zeroed,
            // and an extraction at the end of the stream stores no other value.
            for (int& g : e.givensPerFace) givens >> g;
            out.push_back(std::move(e));
        }
        // Runs for puzzle elements too, so one nested inside another gets its own entry after the
        // outer one, whose text already includes the inner text.
        CollectPuzzles(child, out);
    }
}

}  // namespace

std::string WriteLibraryXml(const std::vector<LibraryEntry>& entries, const std::string& comment)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // XML does not allow "--" inside a comment (strict readers such as the browser's reject the file).
    std::string safe = comment;
    // The search resumes at the same index because the replacement ends in a dash that can pair
    // with the next character: "---" becomes "- --", then "- - -".
    for (size_t at = safe.find("--"); at != std::string::npos; at = safe.find("--", at)) safe.replace(at, 2, "- -");
    out += "<!-- " + safe + " -->\n";
    out += "<puzzles count=\"" + std::to_string(entries.size()) + "\">\n";
    char rating[16];
    for (const LibraryEntry& e : entries) {
        std::snprintf(rating, sizeof rating, "%.1f", e.rating);
        std::string givens;
        for (int g : e.givensPerFace) {
            if (!givens.empty()) givens += ' ';
            givens += std::to_string(g);
        }
        out += "<puzzle grade=\"" + std::string(rating) + "\" label=\"" + e.label + "\" score=\"" +
               std::to_string(e.score) + "\" givens=\"" + givens + "\">" + e.text + "</puzzle>\n";
    }
    out += "</puzzles>\n";
    return out;
}

bool ReadLibraryXml(const std::string& document, std::vector<LibraryEntry>& out, std::string& error)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(document.data(), document.size());
    if (!parsed) {
        error = parsed.description();
        return false;
    }
    // Cleared only after a successful parse, so on failure the caller's list keeps its contents.
    out.clear();
    CollectPuzzles(doc, out);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file inserts no characters and sets the failbit of ss, but str() still gives an
    // empty string, so the result is true.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& data)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    // A failed open also ends here as false, since write does nothing on a stream already in a
    // failed state.
    return static_cast<bool>(file);
}

}  // namespace puzzle
