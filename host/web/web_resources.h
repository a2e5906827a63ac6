// web_resources.h: large resources fetched after start, so that they do not hold up the first frame.
#pragma once

#include <string>

namespace host::web {

// Fetches `url` in the background (its gzip copy `url`.gz where the browser can unpack it) and stores it
// whole at `path` in the in-memory file system. Until it has arrived the file does not exist (a read
// finds nothing rather than part of it); a failed fetch is tried again. The page is told "loading",
// "ready" or "failed" for its status line.
void FetchResourceInBackground(const std::string& url, const std::string& path);

}  // namespace host::web
