#pragma once
#include <cstdint>

namespace engine {

// Game time is scaled by the time scale (0 stops it, its fixed steps and its waits);
// real time is not. Both are in seconds.
class Time {
public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static float timeScale() { return scale_; }
    static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    static double time() { return gameTime_; }
    static double unscaledTime() { return realTime_; }
    static double realtimeSinceStartup() { return realTime_; }
    static uint64_t frameCount() { return frame_; }
    static uint64_t fixedStepCount() { return fixedSteps_; }
    // The longest frame the game lets through; a stall beyond it slows the game instead.
    static float maximumDeltaTime() { return maxDelta_; }
    static bool inFixedStep() { return inFixed_; }

private:
    friend class Runtime;
    static void Reset();
    static inline float delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02f, scale_ = 1.0f;
    static inline float maxDelta_ = 1.0f / 3.0f;
    static inline double gameTime_ = 0, realTime_ = 0;
    static inline uint64_t frame_ = 0, fixedSteps_ = 0;
    static inline bool inFixed_ = false;
};

}  // namespace engine
