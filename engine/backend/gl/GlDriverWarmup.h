#pragma once

namespace engine {

// Loads the GL driver's shared objects on a thread of their own while the main thread does
// other start-up work (the display connection, the first preferences). Mesa's drivers and the
// LLVM they link are tens of megabytes to map and relocate; the window's own driver load then
// finds them in memory. Best effort: a driver elsewhere, or none, simply costs what it did.
class GlDriverWarmup {
public:
    static void Start();
    // Waits for the loading to end; the window calls it before it asks for a GL context.
    static void Wait();
};

}  // namespace engine
