// web_storage.h: the persistent data folder in the browser, kept in IndexedDB and owned by one tab at a time.
#pragma once

#include <functional>
#include <string>

namespace host::web {

// Mounts an IndexedDB-backed folder at `folder` and loads what earlier visits stored there, once this tab
// owns the saved game (host/web/web_tab_owner.h: a second tab waits, and says so, until the player asks
// to play there). `onReady` runs once the files are in place (true) or could not be loaded (false: the
// game then runs with a folder that lives only as long as the page, and nothing is written back, so that
// an unreadable store is never overwritten with an empty one). Entries of the store that are not readable
// files are set aside there and the rest loads. Whenever the store refuses (to open, to be read, to be
// marked as this tab's, to take a write-back) the game keeps playing and the player is told once, through
// host/player_notices.h, that moves made now will be lost when the page closes.
void MountPersistentFolder(const std::string& folder, std::function<void(bool loaded)> onReady);

// Writes the files of the folder that this tab changed back to IndexedDB, after a closing-page copy of
// them (JournalFolder). A file that another tab wrote meanwhile is never overwritten or deleted: this tab
// then stops writing and tells the player. One write-back runs at a time; a request during one queues one
// more, which then carries every change made meanwhile.
void PersistFolder();

// Keeps a copy of the files this tab changed in the page's synchronous storage until a write-back has
// carried them to IndexedDB. A page that is closed, reloaded or killed gets no time for the asynchronous
// write-back; the copy is what the next start then finds and uses (unless another tab has saved since).
void JournalFolder();

// `saveNow` runs when another tab takes the saved game over: it saves the game in progress, after which
// this tab writes its changes back and then writes nothing more.
void OnSavedGameLeaving(std::function<void()> saveNow);

}  // namespace host::web
