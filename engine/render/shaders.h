#pragma once
// The renderer's shader bodies, without the version line (gl_program.h adds the one the
// context needs). They keep to what GLSL 3.30 and GLSL ES 3.00 share.

namespace sw::shaders {

// Lit meshes: vertex colour × tint × texture, one sun, ambient, linear distance fog.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColour = aColour;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;
void main() {
    vec4 base = uTint * vColour * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToSun), 0.0);
    vec3 lit = base.rgb * (uAmbient + uSunColour * diffuse);
    float fog = 0.0;
    if (uFogRange.y > uFogRange.x)
        fog = clamp((distance(vWorld, uCamera) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColour = vec4(mix(lit, uFogColour, fog), base.a);
}
)";

// The sky: one triangle over the viewport; the colour follows the view ray's elevation.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColour;
void main() {
    vec4 nearPoint = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float e = dir.y;
    vec3 c = e >= 0.0 ? mix(uHorizon, uZenith, pow(e, 0.55)) : mix(uHorizon, uGround, clamp(-e * 6.0, 0.0, 1.0));
    fragColour = vec4(c, 1.0);
}
)";

// Sprites, particles and text: coloured quads, textured; text samples coverage from the
// red channel of the glyph atlas, whose coordinates come in pixels (uUvScale = 1 / size).
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv * uUvScale;
    vColour = aColour;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColour;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColour = vColour * t;
    if (fragColour.a <= 0.002) discard;
}
)";

}  // namespace sw::shaders
