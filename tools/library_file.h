// library_file.h: reading and writing the puzzle library document.
#pragma once

#include <string>
#include <vector>

#include "solver/library_entry.h"

namespace puzzle {

// The document: a "puzzles" root holding one "puzzle" element per entry with its attributes.
std::string WriteLibraryXml(const std::vector<LibraryEntry>& entries, const std::string& comment);

// Every "puzzle" element anywhere in the document, in document order: its inner text with white space
// dropped, and the attributes written above when present. False when the document does not parse.
bool ReadLibraryXml(const std::string& document, std::vector<LibraryEntry>& out, std::string& error);

bool ReadWholeFile(const std::string& path, std::string& out);
bool WriteWholeFile(const std::string& path, const std::string& data);

}  // namespace puzzle
