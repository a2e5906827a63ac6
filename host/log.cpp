// log.cpp: error lines to stderr or to a sink set by a test.
#include "host/log.h"

#include <cstdio>

namespace host {
namespace {
LogSink& Sink()
{
    static LogSink sink = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    return sink;
}
}  // namespace

void LogError(const std::string& line) { Sink()(line); }

LogSink SetLogSink(LogSink sink)
{
    LogSink old = Sink();
    Sink() = std::move(sink);
    return old;
}

}  // namespace host
