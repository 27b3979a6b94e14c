#pragma once
// The renderer's shader bodies, without the version line (gl_program.h adds the one the
// context needs). They keep to what GLSL 3.30 and GLSL ES 3.00 share.

namespace sw::shaders {

// Lit meshes: vertex colour × tint × texture, one sun, ambient, linear distance fog. The
// light and the fog are worked out per vertex: most meshes are flat-shaded anyway, and on
// a software rasteriser the per-pixel work is what a frame costs. Both shaders are built
// twice: with "#define TEXTURED" for meshes that have a texture, and without, so plain
// meshes skip the sampling and take their fog mixed into the colour, one value to
// interpolate and nothing to work out per pixel. Textured ones fold the colour, the fog
// and the texture's fade into a scale and an offset for the texel: a pixel costs one
// sample and one multiply-add.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform vec2 uDetailRange;
#ifdef TEXTURED
uniform vec4 uTextureAverage;
out vec4 vTexelScale;
out vec4 vTexelOffset;
out vec2 vUv;
#else
out vec4 vColour;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 light = uAmbient + uSunColour * max(dot(n, uToSun), 0.0);
    vec4 lit = vec4(aColour.rgb * uTint.rgb * light, aColour.a * uTint.a);
    float d = distance(world.xyz, uCamera);
    float fog = 0.0;
    if (uFogRange.y > uFogRange.x)
        fog = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
#ifdef TEXTURED
    float gone = clamp((d - uDetailRange.x) / (uDetailRange.y - uDetailRange.x), 0.0, 1.0);
    vTexelScale = vec4(lit.rgb * ((1.0 - gone) * (1.0 - fog)), lit.a * (1.0 - gone));
    vTexelOffset = vec4(lit.rgb * uTextureAverage.rgb * (gone * (1.0 - fog)) + uFogColour * fog,
                        lit.a * uTextureAverage.a * gone);
    vUv = aUv;
#else
    vColour = vec4(mix(lit.rgb, uFogColour, fog), lit.a);
#endif
    gl_Position = uViewProj * world;
}
)";

// A texture is detail seen up close: over uDetailRange it fades to its average colour
// (uTextureAverage, in the vertex shader's offset), which is what the plain program draws
// with beyond, so the far ground costs no texture reads and shows no seam.
inline constexpr const char* kMeshFragment = R"(
#ifdef TEXTURED
in vec4 vTexelScale;
in vec4 vTexelOffset;
in vec2 vUv;
uniform sampler2D uTexture;
#else
in vec4 vColour;
#endif
out vec4 fragColour;
void main() {
#ifdef TEXTURED
    fragColour = vTexelScale * texture(uTexture, vUv) + vTexelOffset;
#else
    fragColour = vColour;
#endif
}
)";

// The sky: a dome of unit directions around the eye (from a band under the horizon up),
// pushed to the far plane, coloured per vertex by elevation (zenith above, horizon at eye
// level, ground below). Pixels only
// take the interpolated colour: the sky covers much of the screen, and on a software
// rasteriser each full-screen shader costs milliseconds.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProj;
uniform vec3 uCamera;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColour;
void main() {
    float e = aDirection.y;
    vColour = e >= 0.0 ? mix(uHorizon, uZenith, sqrt(e)) : mix(uHorizon, uGround, clamp(-e * 6.0, 0.0, 1.0));
    vec4 p = uViewProj * vec4(uCamera + aDirection, 1.0);
    gl_Position = vec4(p.xy, p.w * 0.99999, p.w);  // just inside the far plane, behind everything
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour, 1.0);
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
