// log.h: the one error-log facility. Tests can capture the lines.
#pragma once

#include <functional>
#include <string>

namespace host {

void LogError(const std::string& line);
// Replaces where error lines go (stderr by default); returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink SetLogSink(LogSink sink);

}  // namespace host
