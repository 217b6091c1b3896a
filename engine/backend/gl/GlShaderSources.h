#pragma once

namespace engine::glsl {

// GLSL 330 core sources of the renderer's programs.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;  // needs a prefix: kMeshAnyLook or MeshLookPrefix()
extern const char* const kMeshAnyLook;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::glsl
