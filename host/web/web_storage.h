// web_storage.h: the persistent data folder in the browser, kept in IndexedDB.
#pragma once

#include <functional>
#include <string>

namespace host::web {

// Mounts an IndexedDB-backed folder at `folder` and loads what earlier visits stored there. `onReady`
// runs once the files are in place (true) or could not be loaded (false: the game then runs with a
// folder that lives only as long as the page, and nothing is written back, so that an unreadable store
// is never overwritten with an empty one).
void MountPersistentFolder(const std::string& folder, std::function<void(bool loaded)> onReady);

// Writes the folder back to IndexedDB. One write-back runs at a time; a request during one queues one
// more, which then carries every change made meanwhile.
void PersistFolder();

// Keeps a copy of the folder's files in the page's synchronous storage until a write-back has carried
// them to IndexedDB. A page that is being closed or reloaded gets no time for the asynchronous
// write-back of the save made as it was hidden; the copy is what the next start then finds and uses.
void JournalFolder();

}  // namespace host::web
