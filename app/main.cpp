/*
 * Parses the command line and hands control to App. A parse error returns 2, and help or version
 * returns 0, before an App exists; a nonzero result from Start becomes the exit code, and Run is
 * reached only when Start returns 0.
 */
#include <cstdio>

#include "App.h"
#include "CommandLine.h"
#include "engine/core/HeapTrim.h"
#include "engine/core/StartupTimes.h"

int main(int argc, char** argv) {
    engine::StartupTimes::Begin();
    engine::HeapTrim::MapLargeBlocks();
    CommandLine cl;
    std::string error = cl.Parse(argc, argv);
    if (!error.empty()) {
        std::fprintf(stderr, "curbside: %s\n", error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("curbside %s\n", CURBSIDE_VERSION);
        return 0;
    }
    App app(std::move(cl));
    if (int rc = app.Start(); rc != 0) return rc;
    return app.Run();
}
