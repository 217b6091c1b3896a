#include "engine/backend/gl/GlShaderSources.h"

namespace engine::glsl {

// Vertex layout shared by meshes and dynamic geometry: position, normal, uv, colour.
// Vertex layout shared by meshes and dynamic geometry: position, normal, uv, colour. Meshes are
// drawn instanced; each copy brings its own model and normal matrix, colour and emission.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec3 iEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalBias;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
flat out vec3 vEmission;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vNormal = normalize(iNormalMatrix * aNormal);
    vWorld = world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor * iColor;
    vEmission = iEmission;
    // Pushing the lookup point out along the normal removes acne without peter-panning.
    vShadow = uLightViewProj * vec4(world.xyz + vNormal * uNormalBias, 1.0);
    gl_Position = uViewProj * world;
}
)";

// The switches below (TEXTURED, UNLIT, SHADOW_MODE, FOG) are defined in front of this text:
// as uniforms in the one program that serves every look, or as constants in a program made for
// one look. A software rasteriser runs both sides of every branch for each pixel, so a
// constant switch drops the texture fetches and shadow taps a look does not use.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
flat in vec3 vEmission;
uniform sampler2D uTexture;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform int uPcfSide;
uniform vec3 uCameraPos;
uniform vec3 uShadowOrigin;
uniform float uShadowDistance;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

// Colours up to 0.8 pass unchanged; brighter ones roll off instead of clipping to flat white.
vec3 Shoulder(vec3 x) {
    vec3 over = max(x - 0.8, 0.0);
    return min(x, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}

float ShadowFactor(vec3 n) {
    if (SHADOW_MODE == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Fade out toward the shadow distance (from the camera the map was fitted to) so the edge
    // of the shadowed area is not visible; past it nothing is sampled.
    float d = length(vWorld - uShadowOrigin);
    if (d >= uShadowDistance) return 1.0;
    float fade = smoothstep(uShadowDistance * 0.8, uShadowDistance, d);
    float lit = 0.0;
    if (SHADOW_MODE == 1) {
        lit = texture(uShadowMap, p);
    } else {
        // A square of hardware-filtered compares, a texel apart: the edge is about side + 1
        // texels wide.
        float h = float(uPcfSide) * 0.5 - 0.5;
        for (int y = 0; y < uPcfSide; ++y)
            for (int x = 0; x < uPcfSide; ++x)
                lit += texture(uShadowMap, p + vec3((vec2(x, y) - h) * uShadowTexel, 0.0));
        lit /= float(uPcfSide * uPcfSide);
    }
    return mix(1.0 - uShadowStrength * (1.0 - lit), 1.0, fade);
}

void main() {
    vec4 albedo = vColor;
    if (TEXTURED) albedo *= texture(uTexture, vUv);
    vec3 rgb;
    if (UNLIT) {
        rgb = albedo.rgb;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float ndl = max(dot(n, uToSun), 0.0);
        float shadow = ndl > 0.0 ? ShadowFactor(n) : 1.0;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        rgb = Shoulder(albedo.rgb * (ambient + uSunColor * ndl * shadow));
    }
    rgb += vEmission;
    if (FOG) {
        float f = clamp((length(vWorld - uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x),
                        0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

const char* const kMeshAnyLook = R"(#version 330 core
uniform bool uUseTexture;
uniform bool uUnlit;
uniform int uShadowMode;
uniform bool uFog;
#define TEXTURED uUseTexture
#define UNLIT uUnlit
#define SHADOW_MODE uShadowMode
#define FOG uFog
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// One big triangle at the far plane, drawn after the opaque meshes so only the sky that shows
// is shaded. The view ray is linear across the screen, so the vertices work it out once.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(smoothstep(0.0, 1.0, h), 0.55))
                      : mix(uSkyHorizon, uSkyGround, smoothstep(0.0, 0.25, -h));
    float s = max(dot(dir, uToSun), 0.0);
    c += uSunColor * (pow(s, 400.0) * 0.8 + pow(s, 12.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// Lines and billboards: world-space ribbons and quads built on the CPU each frame.
const char* const kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kUnlitFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform bool uRound;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uRound) {
        float d = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.55, 1.0, d);
        if (c.a <= 0.003) discard;
    }
    if (uFog) {
        float f = clamp((length(vWorld - uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x),
                        0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

// UI in output pixels. aLocal is the offset from the rect centre and aShape holds the half size
// and corner radius, so rounded corners come out of a distance function, antialiased, and the
// quad's mip level.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uViewport;
// Atlas pages take texel coordinates (1 / the page's size), other textures 0..1 (1).
uniform vec2 uTexelScale;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
flat out float vLod;
void main() {
    vUv = aUv * uTexelScale;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape.xyz;
    vLod = aShape.w;
    gl_Position = vec4(aPos.x / uViewport.x * 2.0 - 1.0, 1.0 - aPos.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
// The quad's mip level, worked out on the CPU: no per-pixel derivatives.
flat in float vLod;
// Always texture times colour: plain colour samples a white texel and glyphs are white with
// their coverage as alpha, so one draw holds quads, pictures and text alike.
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor * textureLod(uTexture, vUv, vLod);
    float r = vShape.z;
    // Rounded corners: the rule of RoundedCornerCoverage (engine/render/UiQuadShape.h), which
    // the CPU painter uses; the two must stay the same.
    if (r > 0.0) {
        vec2 q = abs(vLocal) - (vShape.xy - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace engine::glsl
