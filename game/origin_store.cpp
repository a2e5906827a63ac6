// origin_store.cpp: reading and writing the origin record's file.
#include "game/origin_store.h"

#include "host/storage.h"

namespace {

std::string PathOf(const char* filename) { return host::DataFolder() + "/" + filename; }

}  // namespace

PuzzleOriginRecord LoadOriginRecord()
{
    PuzzleOriginRecord record;
    // Read with the data folder's size limit and never from a FIFO or a device, so that whatever is at the
    // name costs the start no time.
    const host::FileText file = host::ReadTextFileOrProblem(PathOf(FILENAME_PUZZLEORIGIN));
    if (file.text) ReadOriginRecordText(*file.text, record);
    return record;
}

bool SaveOriginRecord(const PuzzleOriginRecord& record)
{
    return host::WriteFileAtomically(PathOf(FILENAME_PUZZLEORIGIN), WriteOriginRecordText(record), false).ok;
}
