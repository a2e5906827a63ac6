// web_next_task.h: running a step of work in a task of its own, as soon as the page is free.
#pragma once

namespace host::web {

// Calls fn(arg) in a new task once the tasks already queued have run, so that the page answers input and
// draws between the steps of a long piece of work. A message the page posts to itself, not a zero
// timeout: a browser holds each timeout of a chain of them back by 4 ms from the fifth on.
void RunInNextTask(void (*fn)(void*), void* arg);

}  // namespace host::web
