#pragma once
#include <cstdlib>
#include <string>

// Why a test that opens a real window cannot run here, or "" when a display is there.
inline std::string NoDisplayReason() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return "";
#ifdef CURBSIDE_NO_DISPLAY_REASON
    return "no X display: " CURBSIDE_NO_DISPLAY_REASON;
#else
    return "no X display (DISPLAY is unset)";
#endif
}

#define SKIP_WITHOUT_DISPLAY()                                                            \
    do {                                                                                  \
        if (const std::string why = NoDisplayReason(); !why.empty()) GTEST_SKIP() << why; \
    } while (0)
