// store_fuzz.h: shared by the fuzz targets that feed any bytes to the store as a file of the data folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "game/user_game_data.h"
#include "host/storage.h"

namespace store_fuzz {

inline void Require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "store property broken: %s\n", what);
    std::abort();
}

inline void WriteRaw(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadRaw(const std::string& path) { return host::ReadTextFile(path).value_or(""); }

// A scratch data folder made once per process.
inline const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexalume-fuzz-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr, "scratch folder");
        host::SetDataFolder(pattern);
        return pattern;
    }();
    return folder;
}

// Puts `bytes` in place of `filename` with a good `backup` beside it and loads it through the store. The
// store must give the file's own record, or set the file aside byte for byte and give the backup; either
// way, the record it gives must read its own text back to the same text (the first write may round).
// Returns the loaded record and
// whether it came from the file.
template <typename Record>
std::pair<Record, bool> LoadThroughStore(const char* filename, const std::string& bytes, const Record& backup)
{
    using Store = Quorvane::UserData::UserGameData<Record>;
    const std::string path = Folder() + "/" + filename;
    WriteRaw(path, bytes);
    WriteRaw(path + ".bak", WriteGameDataText(backup));
    const auto loaded = Store::LoadGameData(filename);
    Require(loaded.record.has_value(), "a record always comes back while the backup is good");
    const bool fromFile = !loaded.fromBackup;
    if (fromFile) {
        Require(loaded.setAside.empty() && ReadRaw(path) == bytes, "a readable file stays in place");
    } else {
        Require(*loaded.record == backup, "the backup serves");
        Require(loaded.setAside.size() == 1 && ReadRaw(loaded.setAside[0]) == bytes, "a refused file is kept aside");
        Require(!host::FileExists(path), "a refused file is moved away");
    }
    const std::string text = WriteGameDataText(*loaded.record);
    Record again;
    Require(ReadGameDataText(text, again) && WriteGameDataText(again) == text, "a record reads its own text");
    for (const std::string& moved : loaded.setAside) unlink(moved.c_str());
    return {*loaded.record, fromFile};
}

}  // namespace store_fuzz
