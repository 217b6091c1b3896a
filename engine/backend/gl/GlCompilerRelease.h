#pragma once

namespace engine {

// Tells the driver when its shader compiler may go. Mesa keeps the GLSL compiler's built-in
// function library (about 6 MiB on llvmpipe) for as long as a context might compile again;
// glReleaseShaderCompiler gives it back, and the next compile builds it again (about a
// millisecond). Programs come in bursts (the warm-up's steps, a new scene's first frames), so
// the compiler goes once a burst has been over for a while, and again only after a new one.
// The compiler's code pages go with it, and again a few times later: a software rasteriser
// also compiles when a program first meets new state (a shadow layer first drawn, the first
// lines), with no program built.
class GlCompilerRelease {
public:
    static constexpr int kQuietFrames = 30;
    // Frames after the compiler went at which its code is given back again.
    static constexpr int kCodeAgain[] = {120, 600, 1800};
    enum class Release { None, Compiler, Code };
    // Called once a frame with the count of programs built so far (GlShader::BuildCount()):
    // what to give back this frame.
    Release Frame(int programsBuilt);

private:
    int seen_ = 0;    // programs built when last looked
    int quiet_ = -1;  // frames since the last new program; -1: nothing new since the release
    int since_ = -1;  // frames since the compiler went; -1: before that, or all rechecks done
};

}  // namespace engine
