#pragma once

namespace engine {

// Drains glGetError, logging each error with `where` (the first few only, so a broken frame loop
// cannot flood the log). Returns how many errors were pending.
int CheckGlErrors(const char* where);
// Errors seen by CheckGlErrors since the process started.
int TotalGlErrors();

}  // namespace engine
