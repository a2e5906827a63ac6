// save_notices.h: the words the player reads when the saved game could not be used as it stood.
#pragma once

#include <string>
#include <vector>

#include "game/user_game_data.h"

// The notice for the files that could not be used (the saved file before its backup), saying the cause of
// the first, whether the save before it was restored or the game starts afresh, and where the file went.
// Empty when the list is empty.
std::string UnreadableSaveNotice(const std::vector<Quorvane::UserData::UnreadableSaveFile>& unreadable,
                                 bool restoredFromBackup);
