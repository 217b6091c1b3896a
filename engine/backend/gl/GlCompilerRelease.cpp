#include "engine/backend/gl/GlCompilerRelease.h"

#include <iterator>

namespace engine {

GlCompilerRelease::Release GlCompilerRelease::Frame(int programsBuilt) {
    if (programsBuilt != seen_) {
        seen_ = programsBuilt;
        quiet_ = 0;
        since_ = -1;
        return Release::None;
    }
    if (quiet_ >= 0 && ++quiet_ >= kQuietFrames) {
        quiet_ = -1;
        since_ = 0;
        return Release::Compiler;
    }
    if (since_ < 0) return Release::None;
    ++since_;
    for (int frame : kCodeAgain)
        if (since_ == frame) {
            if (frame == *std::prev(std::end(kCodeAgain))) since_ = -1;
            return Release::Code;
        }
    return Release::None;
}

}  // namespace engine
