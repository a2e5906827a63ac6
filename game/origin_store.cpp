// origin_store.cpp: reading and writing the origin record's file.
#include "game/origin_store.h"

#include "host/storage.h"

namespace {

std::string PathOf(const char* filename) { return host::DataFolder() + "/" + filename; }

}  // namespace

PuzzleOriginRecord LoadOriginRecord()
{
    PuzzleOriginRecord record;
    const auto text = host::ReadTextFile(PathOf(FILENAME_PUZZLEORIGIN));
    if (text) ReadOriginRecordText(*text, record);
    return record;
}

bool SaveOriginRecord(const PuzzleOriginRecord& record)
{
    return host::WriteFileAtomically(PathOf(FILENAME_PUZZLEORIGIN), WriteOriginRecordText(record), false).ok;
}
