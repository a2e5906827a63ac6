// origin_store.h: the origin record's file in the data folder (see records/origin_record.h), kept through
// the data folder's store.
#pragma once

#include <string>

#include "game/user_game_data.h"
#include "records/origin_record.h"

inline constexpr const char* FILENAME_PUZZLEORIGIN = "puzzleorigin.json";

struct OriginLoad {
    PuzzleOriginRecord record;
    std::string notice;  // for the start-up notice when the file was damaged; empty when all was well
};

// The file (or its backup) written with the saved record whose SaveFingerprint is `savedFingerprint`; a
// file of an older build, which carries none, is taken as it is. When neither belongs to the saved record,
// the played and solved lists of the first that reads are kept and no saved puzzle is named. A damaged
// file is set aside (kept for inspection) and told once.
OriginLoad LoadOriginRecord(const std::string& savedFingerprint);
// Writes the record (tagged with the fingerprint of the saved record about to be written). The file in
// place becomes the backup when it belongs to the saved record on disk, `onDiskFingerprint`.
Quorvane::UserData::SaveResult SaveOriginRecord(const PuzzleOriginRecord& record, const std::string& onDiskFingerprint);
