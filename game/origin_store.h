// origin_store.h: the origin record's file in the data folder (see records/origin_record.h).
#pragma once

#include "records/origin_record.h"

inline constexpr const char* FILENAME_PUZZLEORIGIN = "puzzleorigin.json";

// From the data folder; an empty record when the file is missing or cannot be used.
PuzzleOriginRecord LoadOriginRecord();
// True when written.
bool SaveOriginRecord(const PuzzleOriginRecord& record);
