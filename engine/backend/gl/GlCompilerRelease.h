#pragma once

namespace engine {

// Tells the driver when its shader compiler may go. Mesa keeps the GLSL compiler's built-in
// function library (about 6 MiB on llvmpipe) for as long as a context might compile again;
// glReleaseShaderCompiler gives it back, and the next compile builds it again (about a
// millisecond). Programs come in bursts (the warm-up's steps, a new scene's first frames), so
// the compiler goes once a burst has been over for a while, and again only after a new one.
class GlCompilerRelease {
public:
    static constexpr int kQuietFrames = 30;
    // Called once a frame with the count of programs built so far (GlShader::BuildCount());
    // true on the frame to release the compiler on.
    bool Frame(int programsBuilt);

private:
    int seen_ = 0;    // programs built when last looked
    int quiet_ = -1;  // frames since the last new program; -1: nothing new since the release
};

}  // namespace engine
