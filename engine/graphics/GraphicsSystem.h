#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

// Keeps the process-wide presentation state (named materials, quality and render settings)
// as a fresh process has it, and answers the console's "quality" root.
class GraphicsSystem : public EngineSystem {
public:
    GraphicsSystem();
    void OnRestart() override;
    static void ResetAll();
};

}  // namespace engine
