// web_resources.h: large resources fetched after start, so that they do not hold up the first frame.
#pragma once

#include <string>
#include <vector>

namespace host::web {

// Fetches the files `names` (beside the page) into `folder`: the first at once, the others one at a time
// when the page is idle, so that what the first puzzle needs comes before the rest. Each file appears
// whole or not at all; a failed fetch is tried again. The page is told "loading", "playable" once the
// first file is in, "ready" once every one is, or "failed".
void FetchFilesInBackground(const std::vector<std::string>& names, const std::string& folder);

}  // namespace host::web
