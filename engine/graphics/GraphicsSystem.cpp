/*
 * Registers the graphics system and resets the shared material, quality and render state both when
 * it is built and on every restart, so that each run begins alike. The constructor also adds a
 * read-only console root for the shadow settings; it reads them at the time of the question, and
 * an unknown member throws an error listing the valid ones.
 */
#include "engine/graphics/GraphicsSystem.h"

#include "engine/core/ScriptRoots.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderSettings.h"

namespace engine {

static SystemRegistration g_graphics("GraphicsSystem",
                                     [] { return std::make_unique<GraphicsSystem>(); });

GraphicsSystem::GraphicsSystem() {
    ResetAll();
    // quality.shadows -> "Off" | "Hard" | "Soft"; quality.shadowResolution; quality.shadowDistance
    ScriptRoots::Register("quality", [](const std::string& member, const std::string&) -> Value {
        if (member == "shadows") return QualitySettings::Name(QualitySettings::shadows());
        if (member == "shadowResolution")
            return QualitySettings::Name(QualitySettings::shadowResolution());
        if (member == "shadowDistance") return QualitySettings::shadowDistance();
        throw ScriptError("quality has shadows, shadowResolution and shadowDistance, not \"" +
                          member + "\"");
    });
}

void GraphicsSystem::OnRestart() { ResetAll(); }

void GraphicsSystem::ResetAll() {
    MaterialLibrary::Clear();
    QualitySettings::Reset();
    RenderSettings::Reset();
}

}  // namespace engine
