#include "engine/render/renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/font_set.h"
#include "engine/render/internal/gl_program.h"
#include "engine/render/internal/glyph_atlas.h"
#include "engine/render/internal/overlay_draw.h"
#include "engine/render/internal/program_cache.h"
#include "engine/render/internal/quad_batch.h"
#include "engine/render/internal/scaled_target.h"
#include "engine/render/internal/shaders.h"
#include "engine/render/internal/sprite_cut.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_cache.h"
#include "engine/visual/visual.h"

namespace sw {

namespace {

// The least a sprite's opaque core must cover on the screen, in pixels, to be drawn on its
// own without blending: smaller cores save less than the extra draws cost.
constexpr float kMinCorePixels = 4096.0f;

// Degrees below the horizon where the sky has become the ground colour (the sky shader's
// fade ends at about -9.6 degrees).
constexpr float kSkyBandBottom = -10.0f;

// A mesh's texture is detail for the near ground: full within kDetailNear units of the eye,
// faded to its average colour by kDetailFar, and past that not sampled at all.
constexpr float kDetailNear = 50.0f;
constexpr float kDetailFar = 200.0f;

constexpr GLbitfield kDepth = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
constexpr GLbitfield kColourAndDepth = GL_COLOR_BUFFER_BIT | kDepth;

// Frustum planes (a, b, c, d with a·x + b·y + c·z + d >= 0 inside) of a view-projection.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                  t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
    return p;
}

bool sphereVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

LineAlign lineAlignOf(const std::string& name) {
    if (name == "center" || name == "centre") return LineAlign::Center;
    if (name == "right") return LineAlign::Right;
    return LineAlign::Left;
}

LineAlign lineAlignOf(TextAnchor a) {
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? LineAlign::Left : column == 1 ? LineAlign::Center : LineAlign::Right;
}

// A soft round dot: particles without a texture of their own.
Image makePuff() {
    constexpr int kSide = 32;
    Image img;
    img.width = img.height = kSide;
    img.rgba.resize(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* px = &img.rgba[static_cast<std::size_t>((y * kSide + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(a * a * 255.0f);
        }
    return img;
}

// The sky above a band just under the horizon: below it the sky is the ground colour all
// the way down, which the view's clear gives for free, so the pass shades only the band and
// the sky above it. Rings lie closer together above the horizon, where the colour changes
// fastest; below it the colour goes with the elevation's sine, which a band interpolates.
// Few and broad triangles: a software rasteriser shades every block of pixels an edge
// passes through, and a ring cut into 30-degree segments draws the same gradient as a
// finer one to within a level or three.
void makeSkyDome(gl::VertexArray& vao, gl::Buffer& vertices, gl::Buffer& indices,
                 GLsizei& indexCount) {
    constexpr float kRings[] = {kSkyBandBottom, -5, 0, 2, 5, 10, 18, 30, 48, 70, 90};
    constexpr int kSegments = 12;
    std::vector<glm::vec3> dirs;
    for (float elevation : kRings)
        for (int i = 0; i <= kSegments; ++i) {
            const float a = glm::radians(elevation),
                        b = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
            dirs.emplace_back(std::cos(a) * std::cos(b), std::sin(a), std::cos(a) * std::sin(b));
        }
    std::vector<std::uint16_t> index;
    constexpr int kRow = kSegments + 1;
    for (int r = 0; r + 1 < static_cast<int>(std::size(kRings)); ++r)
        for (int i = 0; i < kSegments; ++i) {
            const auto a = static_cast<std::uint16_t>(r * kRow + i),
                       b = static_cast<std::uint16_t>(a + kRow);
            for (std::uint16_t k :
                 {a, static_cast<std::uint16_t>(a + 1), b, static_cast<std::uint16_t>(a + 1),
                  static_cast<std::uint16_t>(b + 1), b})
                index.push_back(k);
        }
    vao = gl::makeVertexArray();
    vertices = gl::makeBuffer();
    indices = gl::makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dirs.size() * sizeof(glm::vec3)),
                 dirs.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(index.size() * sizeof(std::uint16_t)), index.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount = static_cast<GLsizei>(index.size());
}

}  // namespace

// One variant of the lit mesh program and where its uniforms are.
struct MeshProgram {
    gl::Program program;
    GLint model = -1, viewProj = -1, normalMatrix = -1, texture = -1, tint = -1, toSun = -1,
          sunColour = -1, ambient = -1, camera = -1, fogColour = -1, fogRange = -1,
          detailRange = -1, textureAverage = -1;

    void find() {
        const GLuint m = program.get();
        model = glGetUniformLocation(m, "uModel");
        viewProj = glGetUniformLocation(m, "uViewProj");
        normalMatrix = glGetUniformLocation(m, "uNormalMatrix");
        texture = glGetUniformLocation(m, "uTexture");
        tint = glGetUniformLocation(m, "uTint");
        toSun = glGetUniformLocation(m, "uToSun");
        sunColour = glGetUniformLocation(m, "uSunColour");
        ambient = glGetUniformLocation(m, "uAmbient");
        camera = glGetUniformLocation(m, "uCamera");
        fogColour = glGetUniformLocation(m, "uFogColour");
        fogRange = glGetUniformLocation(m, "uFogRange");
        detailRange = glGetUniformLocation(m, "uDetailRange");
        textureAverage = glGetUniformLocation(m, "uTextureAverage");
    }
    // What stays the same for every mesh of a view.
    void setView(const glm::mat4& viewProjection, const Lighting& light, glm::vec3 eye) const {
        glUseProgram(program.get());
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(texture, 0);
        const glm::vec3 toSunDir = glm::length(light.sunDirection) > 0
                                       ? -glm::normalize(light.sunDirection)
                                       : glm::vec3(0, 1, 0);
        glUniform3fv(toSun, 1, glm::value_ptr(toSunDir));
        glUniform3fv(sunColour, 1, glm::value_ptr(glm::vec3(light.sunColor)));
        glUniform3fv(ambient, 1, glm::value_ptr(glm::vec3(light.ambient)));
        glUniform3fv(camera, 1, glm::value_ptr(eye));
        glUniform3fv(fogColour, 1, glm::value_ptr(glm::vec3(light.fogColor)));
        glUniform2f(fogRange, light.fog ? light.fogStart : 0.0f, light.fog ? light.fogEnd : 0.0f);
        glUniform2f(detailRange, kDetailNear, kDetailFar);
    }
};

struct Renderer::Impl {
    MeshProgram plainMesh, texturedMesh;
    gl::Program skyProgram, quadProgram;
    struct {
        GLint viewProj, camera, zenith, horizon, ground;
    } sky{};
    gl::VertexArray skyVao;
    gl::Buffer skyVertices, skyIndices;
    GLsizei skyIndexCount = 0;
    gl::Texture atlasTexture;
    glm::ivec2 atlasUploaded{0};
    // A mesh's texture tiles: its coordinates run in world units over the tile's size (the
    // ground's detail repeats every few dozen units). Textures themselves clamp at their
    // edges, as sprites, icons and glyphs need.
    gl::Sampler meshSampler;
    std::unique_ptr<QuadBatch> quads;
    std::unique_ptr<OverlayDraw> overlay;  // a GUI's triangles over the frame
    ScaledTarget scaled;

    // What one view draws, gathered before any drawing so every glyph is in the atlas
    // (and the atlas uploaded) before the first quad goes out.
    struct Blended {
        int order = 0;
        float depth = 0.0f;  // along the view
        QuadMaterial material;
        std::uint32_t first = 0, count = 0;  // vertices in `arena`
        const MeshRenderer* mesh = nullptr;  // a see-through mesh instead of quads
        std::uint32_t sequence = 0;          // gathered as the how-manyth
    };
    struct Opaque {
        float distance = 0.0f;  // to the nearest point of the chunk's sphere
        const MeshRenderer* mesh = nullptr;
        const MeshRun* run = nullptr;
        bool detailed = false;  // near enough for its texture to show
    };
    std::vector<Opaque> opaque;
    std::vector<Blended> blended;
    std::vector<QuadVertex> arena;
    TextBlock text;

    std::vector<MeshRenderer*> meshRenderers;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particles;
    std::vector<TextLabel3D*> labels;
    std::vector<UiText*> uiTexts;
    std::vector<Lighting*> lights;
    std::vector<RenderView> views;  // sorted by depth
    Lighting defaultLighting;
    GLuint puff = 0;
};

Renderer::Renderer(GlApi api, RendererConfig config, Log& log)
    : api_(api), log_(log), impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    // The programs build while the rest is set up (see gl_program.h).
    allowParallelShaderCompile();
    const ProgramCache cache(config.programCache);
    const std::string texturedVertex = std::string("#define TEXTURED\n") + shaders::kMeshVertex;
    const std::string texturedFragment = std::string("#define TEXTURED\n") + shaders::kMeshFragment;
    ProgramBuild plain(api, "mesh", shaders::kMeshVertex, shaders::kMeshFragment, cache);
    ProgramBuild textured(api, "textured mesh", texturedVertex, texturedFragment, cache);
    ProgramBuild sky(api, "sky", shaders::kSkyVertex, shaders::kSkyFragment, cache);
    ProgramBuild quad(api, "quad", shaders::kQuadVertex, shaders::kQuadFragment, cache);
    fonts_ = config.fonts ? config.fonts : std::make_shared<FontSet>(log, config.fontFamily);
    fonts_->setLog(log);
    atlas_ = std::make_unique<GlyphAtlas>(*fonts_);
    textures_ = std::make_unique<TextureCache>(config.textureFolders, log);
    meshes_ = std::make_unique<MeshCache>(config.meshFolders, log);
    makeSkyDome(d.skyVao, d.skyVertices, d.skyIndices, d.skyIndexCount);
    d.atlasTexture = gl::makeTexture();
    d.meshSampler = gl::makeSampler();
    glSamplerParameteri(d.meshSampler.get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(d.meshSampler.get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(d.meshSampler.get(), GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(d.meshSampler.get(), GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures_->put("__particle", makePuff());
    d.puff = textures_->texture(TextureRef{"__particle"});
    d.plainMesh.program = plain.finish(log);
    d.texturedMesh.program = textured.finish(log);
    d.skyProgram = sky.finish(log);
    d.quadProgram = quad.finish(log);
    ok_ = d.plainMesh.program && d.texturedMesh.program && d.skyProgram && d.quadProgram;
    if (!ok_) return;
    d.plainMesh.find();
    d.texturedMesh.find();
    const GLuint s = d.skyProgram.get();
    d.sky = {glGetUniformLocation(s, "uViewProj"), glGetUniformLocation(s, "uCamera"),
             glGetUniformLocation(s, "uZenith"), glGetUniformLocation(s, "uHorizon"),
             glGetUniformLocation(s, "uGround")};
    d.quads = std::make_unique<QuadBatch>(d.quadProgram.get(), stats_);
    d.overlay = std::make_unique<OverlayDraw>(d.quadProgram.get());
}

Renderer::~Renderer() = default;

void Renderer::drawOverlay(glm::vec2 displaySize, std::span<const OverlayList> lists) {
    if (ok_) impl_->overlay->draw(displaySize, drawable_, lists);
}

GLuint Renderer::setOverlayCoverage(glm::ivec2 size, std::span<const std::uint8_t> pixels) {
    return ok_ ? impl_->overlay->setCoverage(size, pixels) : 0;
}

void Renderer::setRenderScale(float scale) {
    renderScale_ = std::clamp(scale, 0.25f, 1.0f);
}

void Renderer::beginFrame(glm::ivec2 drawableSize) {
    drawable_ = glm::max(drawableSize, glm::ivec2(1));
    stats_ = {};
    atlas_->beginFrame();
}

namespace {

void uploadAtlas(GlyphAtlas& atlas, GLuint texture, glm::ivec2& uploaded) {
    if (!atlas.dirty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const glm::ivec2 size = atlas.size();
    if (atlas.grewSinceUpload() || uploaded != size) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        uploaded = size;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels().data());
    }
    atlas.markUploaded();
}

// The enabled components of a kind on active objects, from the scene's list of that kind
// (the render components have no subclasses), into a list kept between frames.
template <class T>
void gather(const Scene& scene, std::vector<T*>& out) {
    out.clear();
    scene.findAllOfExactType<T>(out);
    std::erase_if(out, [](const T* c) { return !c->enabled(); });
}

}  // namespace

void Renderer::drawScene(const Scene& scene, const std::vector<RenderView>& viewList) {
    if (!ok_) return;
    Impl& d = *impl_;
    textures_->sync(scene.findSystem<RuntimeTextures>());
    std::vector<RenderView>& views = d.views;
    views.assign(viewList.begin(), viewList.end());
    gather(scene, d.meshRenderers);
    gather(scene, d.sprites);
    gather(scene, d.particles);
    gather(scene, d.labels);
    gather(scene, d.uiTexts);
    gather(scene, d.lights);
    const Lighting& light = d.lights.empty() ? d.defaultLighting : *d.lights.front();

    // Views are few: an insertion sort keeps equal depths in their order without the
    // scratch buffer std::stable_sort takes from the heap every frame.
    for (std::size_t i = 1; i < views.size(); ++i)
        for (std::size_t j = i; j > 0 && views[j].depth < views[j - 1].depth; --j)
            std::swap(views[j], views[j - 1]);

    glDisable(GL_SCISSOR_TEST);
    auto perspective = [](const RenderView& v) { return v.projection[3][3] == 0.0f; };
    // The world views go to the scaled picture until the first orthographic one.
    bool inTarget = renderScale_ < 1.0f && !views.empty() && perspective(views.front()) &&
                    d.scaled.bind(ScaledTarget::sizeFor(drawable_, renderScale_));
    if (!inTarget) d.scaled.release();
    const glm::ivec2 target = inTarget ? d.scaled.size() : drawable_;
    const glm::vec2 toTarget = glm::vec2(target) / glm::vec2(drawable_);
    // Where the first view does not paint every pixel, last frame's picture must not show.
    const bool covered =
        !views.empty() &&
        (views.front().clear == ViewClear::Sky || views.front().clear == ViewClear::SolidColor) &&
        views.front().viewport == glm::ivec4(0, 0, drawable_.x, drawable_.y);
    if (!covered) {
        glViewport(0, 0, target.x, target.y);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(kColourAndDepth);
    }
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (const RenderView& v : views) {
        if (inTarget && !perspective(v)) {
            d.scaled.present(drawable_);
            inTarget = false;
        }
        ++stats_.layers;
        const glm::mat4 viewProj = v.projection * v.view;
        const auto planes = frustumPlanes(viewProj);
        const glm::ivec4 rect =
            inTarget
                ? glm::ivec4(glm::round(glm::vec4(v.viewport) *
                                        glm::vec4(toTarget.x, toTarget.y, toTarget.x, toTarget.y)))
                : v.viewport;
        glViewport(rect.x, rect.y, rect.z, rect.w);
        glScissor(rect.x, rect.y, rect.z, rect.w);
        // Clears keep to the view; a full-screen view needs no scissor, and clearing depth
        // with stencil lets the driver clear the packed buffer in one go.
        if (v.viewport == glm::ivec4(0, 0, drawable_.x, drawable_.y))
            glDisable(GL_SCISSOR_TEST);
        else
            glEnable(GL_SCISSOR_TEST);
        // --- gather what this view shows
        d.opaque.clear();
        d.blended.clear();
        d.arena.clear();
        const glm::vec3 eye = v.position;
        // See-through things sort by depth along the view, not by distance from the eye:
        // a label lying just in front of its panel must draw after it wherever it sits.
        auto depthOf = [&](glm::vec3 p) { return (v.view * glm::vec4(p, 1.0f)).z; };
        for (const MeshRenderer* mr : d.meshRenderers) {
            const SceneObject& o = mr->object();
            if (!v.shows(o.layer()) || !mr->mesh) continue;
            const GpuMesh& gm = meshes_->mesh(mr->mesh);
            const glm::mat4 world = o.worldMatrix();
            const glm::vec3 s = o.lossyScale();
            const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            auto sphereOf = [&](glm::vec3 lo, glm::vec3 hi) {
                return std::pair{glm::vec3(world * glm::vec4((lo + hi) * 0.5f, 1.0f)),
                                 glm::length(hi - lo) * 0.5f * scale};
            };
            if (mr->color.a < 0.999f) {
                const auto [centre, radius] = sphereOf(gm.boundsMin, gm.boundsMax);
                if (sphereVisible(planes, centre, radius))
                    d.blended.push_back({0, depthOf(centre), {}, 0, 0, mr});
                continue;
            }
            auto nearestOf = [&](glm::vec3 centre, float radius) {
                return std::max(glm::distance(eye, centre) - radius, 0.0f);
            };
            for (const MeshChunk& chunk : gm.chunks) {
                const auto [centre, radius] = sphereOf(chunk.boundsMin, chunk.boundsMax);
                if (!sphereVisible(planes, centre, radius)) continue;
                const float nearest = nearestOf(centre, radius);
                // A cell that its texture reaches only in part takes it on the quarters it
                // reaches: the near ground's texture reads are most of what it costs.
                const bool partly =
                    mr->texture && nearest < kDetailFar &&
                    std::any_of(chunk.quarters.begin(), chunk.quarters.end(), [&](const auto& q) {
                        const auto [c, r] = sphereOf(q.boundsMin, q.boundsMax);
                        return nearestOf(c, r) >= kDetailFar;
                    });
                if (!partly) {
                    d.opaque.push_back({nearest, mr, &chunk.runAt(nearest), nearest < kDetailFar});
                    continue;
                }
                for (const MeshPart& q : chunk.quarters) {
                    const auto [c, r] = sphereOf(q.boundsMin, q.boundsMax);
                    const float qNearest = nearestOf(c, r);
                    if (sphereVisible(planes, c, r))
                        d.opaque.push_back({qNearest, mr, &q.run, qNearest < kDetailFar});
                }
            }
        }
        auto addQuads = [&](int order, float distance, const QuadMaterial& material,
                            std::span<const QuadVertex> q) {
            d.blended.push_back({order, distance, material,
                                 static_cast<std::uint32_t>(d.arena.size()),
                                 static_cast<std::uint32_t>(q.size()), nullptr});
            d.arena.insert(d.arena.end(), q.begin(), q.end());
        };
        const glm::vec2 viewportPixels(rect.z, rect.w);
        for (const SpriteRenderer* sr : d.sprites) {
            const SceneObject& o = sr->object();
            if (!v.shows(o.layer()) || sr->color.a <= 0.0f) continue;
            const float u0 = sr->flipX ? 1.0f : 0.0f, vTop = sr->flipY ? 1.0f : 0.0f;
            const SpriteQuad quad{o.worldMatrix(),
                                  sr->size * 0.5f,
                                  {u0, 1.0f - vTop},
                                  {1.0f - u0, vTop},
                                  toColour8(sr->color)};
            const float depth = depthOf(o.position());
            const QuadMaterial material{textures_->texture(sr->texture), false, {1, 1}};
            // The part of an opaque sprite that comes out opaque goes unblended, right
            // after its rim: the two never overlap, so the sprites still stack in order.
            const std::optional<SpriteCut> cut = cutAtOpaqueCore(
                quad, textures_->opaqueCore(sr->texture), textures_->size(sr->texture), viewProj,
                viewportPixels, kMinCorePixels);
            if (!cut) {
                addQuads(sr->order, depth, material, quad.corners());
                continue;
            }
            if (cut->rimQuads > 0)
                addQuads(sr->order, depth, material,
                         std::span<const QuadVertex>(cut->rim).first(
                             static_cast<std::size_t>(cut->rimQuads) * 4));
            QuadMaterial coreMaterial = material;
            coreMaterial.opaque = true;
            addQuads(sr->order, depth, coreMaterial, cut->core);
        }
        // Billboards face the view: its right and up axes in world space.
        const glm::vec3 right{v.view[0][0], v.view[1][0], v.view[2][0]};
        const glm::vec3 up{v.view[0][1], v.view[1][1], v.view[2][1]};
        for (const ParticleSystem* ps : d.particles) {
            if (!v.shows(ps->object().layer()) || ps->particles().empty()) continue;
            const std::uint32_t first = static_cast<std::uint32_t>(d.arena.size());
            const float h = ps->size * 0.5f;
            for (const Particle& p : ps->particles()) {
                const float life =
                    p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
                const auto c =
                    toColour8({ps->color.r, ps->color.g, ps->color.b, ps->color.a * life});
                const glm::vec3 r = right * h, u = up * h;
                d.arena.push_back({p.position - r - u, {0, 1}, c});
                d.arena.push_back({p.position + r - u, {1, 1}, c});
                d.arena.push_back({p.position + r + u, {1, 0}, c});
                d.arena.push_back({p.position - r + u, {0, 0}, c});
            }
            const GLuint tex = ps->texture ? textures_->texture(ps->texture) : d.puff;
            d.blended.push_back({0,
                                 depthOf(ps->object().position()),
                                 {tex, false, {1, 1}},
                                 first,
                                 static_cast<std::uint32_t>(d.arena.size()) - first,
                                 nullptr});
        }
        for (const TextLabel3D* tl : d.labels) {
            const SceneObject& o = tl->object();
            if (!v.shows(o.layer()) || tl->text.empty()) continue;
            const int px = std::clamp(tl->fontSize, 4, 256);
            layoutText(*atlas_, tl->text, px, lineAlignOf(tl->alignment), 0.0f, d.text);
            if (d.text.quads.empty()) continue;
            const float lineHeight = atlas_->metrics(px).lineHeight;
            const float unit =
                tl->characterSize / (lineHeight > 0 ? lineHeight : static_cast<float>(px));
            const glm::vec2 anchor = anchorFraction(tl->anchorPoint());
            const glm::vec2 size = d.text.size;
            const glm::mat4 world = o.worldMatrix();
            const auto c = toColour8(tl->color);
            const std::uint32_t first = static_cast<std::uint32_t>(d.arena.size());
            // Block pixels (y down from the top) to the object's plane (y up), anchor at 0.
            auto place = [&](glm::vec2 p) {
                const glm::vec2 local{(p.x - anchor.x * size.x) * unit,
                                      (size.y - p.y - anchor.y * size.y) * unit};
                return glm::vec3(world * glm::vec4(local, 0.0f, 1.0f));
            };
            for (const TextQuad& q : d.text.quads) {
                d.arena.push_back({place({q.min.x, q.max.y}), {q.uvMin.x, q.uvMax.y}, c});
                d.arena.push_back({place({q.max.x, q.max.y}), {q.uvMax.x, q.uvMax.y}, c});
                d.arena.push_back({place({q.max.x, q.min.y}), {q.uvMax.x, q.uvMin.y}, c});
                d.arena.push_back({place({q.min.x, q.min.y}), {q.uvMin.x, q.uvMin.y}, c});
            }
            d.blended.push_back({0,
                                 depthOf(o.position()),
                                 {d.atlasTexture.get(), true, {1, 1}},
                                 first,
                                 static_cast<std::uint32_t>(d.arena.size()) - first,
                                 nullptr});
        }
        uploadAtlas(*atlas_, d.atlasTexture.get(), d.atlasUploaded);

        // A view that clears only depth and draws no opaque mesh (the HUD) tests nothing
        // against it: it skips the full-screen clear and the test.
        const bool depthTest = v.clear != ViewClear::DepthOnly || !d.opaque.empty();
        glDepthMask(GL_TRUE);

        switch (v.clear) {
            case ViewClear::Sky:
                // A perspective view clears to the ground colour the sky has below its band,
                // and the band goes over that before the meshes; an orthographic view has no
                // horizon, so it takes the horizon's colour.
                if (v.projection[3][3] == 0.0f)
                    glClearColor(light.skyGround.r, light.skyGround.g, light.skyGround.b, 1.0f);
                else
                    glClearColor(light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b, 1.0f);
                glClear(kColourAndDepth);
                break;
            case ViewClear::SolidColor:
                glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, v.clearColor.a);
                glClear(kColourAndDepth);
                break;
            case ViewClear::DepthOnly:
                if (depthTest) glClear(kDepth);
                break;
            case ViewClear::Nothing:
                break;
        }

        glDisable(GL_BLEND);
        // The sky first, over the clear, neither testing nor writing depth; the meshes then
        // paint over it. On a software rasteriser reading the depth of every sky pixel costs
        // more than shading the part of the band that the ground covers.
        if (v.clear == ViewClear::Sky && v.projection[3][3] == 0.0f) {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glUseProgram(d.skyProgram.get());
            glUniformMatrix4fv(d.sky.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(d.sky.camera, 1, glm::value_ptr(eye));
            glUniform3fv(d.sky.zenith, 1, glm::value_ptr(glm::vec3(light.skyZenith)));
            glUniform3fv(d.sky.horizon, 1, glm::value_ptr(glm::vec3(light.skyHorizon)));
            glUniform3fv(d.sky.ground, 1, glm::value_ptr(glm::vec3(light.skyGround)));
            glBindVertexArray(d.skyVao.get());
            glDrawElements(GL_TRIANGLES, d.skyIndexCount, GL_UNSIGNED_SHORT, nullptr);
            stats_.addDraw(static_cast<std::uint64_t>(d.skyIndexCount));
        }

        // --- opaque meshes, unblended (blending reads every pixel back: costly in software)
        if (depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        d.texturedMesh.setView(viewProj, light, eye);
        d.plainMesh.setView(viewProj, light, eye);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, d.meshSampler.get());
        const MeshProgram* current = &d.plainMesh;
        // One run of a mesh, or all of it at full detail; beyond its texture's reach, a
        // textured mesh takes the texture's average colour as a tint instead.
        auto drawMesh = [&](const MeshRenderer& mr, const MeshRun* only, bool detailed) {
            const GpuMesh& gm = meshes_->mesh(mr.mesh);
            const bool textured = mr.texture && detailed;
            const MeshProgram& p = textured ? d.texturedMesh : d.plainMesh;
            if (&p != current) glUseProgram(p.program.get());
            current = &p;
            const glm::mat4 world = mr.object().worldMatrix();
            // Meshes wind counter-clockwise seen from outside in world space; the left-handed
            // view shows that clockwise on screen, and a mirroring transform turns it back.
            glFrontFace(glm::determinant(glm::mat3(viewProj * world)) > 0.0f ? GL_CW : GL_CCW);
            glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(world));
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE,
                               glm::value_ptr(glm::inverseTranspose(glm::mat3(world))));
            const glm::vec4 average = textures_->average(mr.texture);
            const glm::vec4 tint = mr.texture && !detailed ? mr.color * average : mr.color;
            glUniform4fv(p.tint, 1, glm::value_ptr(tint));
            if (textured) {
                glUniform4fv(p.textureAverage, 1, glm::value_ptr(average));
                glBindTexture(GL_TEXTURE_2D, textures_->texture(mr.texture));
            }
            // A decal's depth is pulled toward the eye by a step and by its slope for each
            // level, so it wins over what it lies on at every angle and distance, whichever
            // draws first.
            if (mr.decal > 0) {
                const float pull = -static_cast<float>(mr.decal);
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(pull, pull);
            }
            glBindVertexArray(gm.vao.get());
            auto draw = [&](const MeshRun& r) {
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.firstIndex) *
                                                       sizeof(std::uint32_t)));
                stats_.addDraw(r.vertexCount);
            };
            if (only)
                draw(*only);
            else
                for (const MeshChunk& c : gm.chunks) draw(c.lods[0]);
            if (mr.decal > 0) glDisable(GL_POLYGON_OFFSET_FILL);
        };
        // Near to far, so hidden fragments fail the depth test before they are shaded.
        std::sort(
            d.opaque.begin(), d.opaque.end(),
            [](const Impl::Opaque& a, const Impl::Opaque& b) { return a.distance < b.distance; });
        for (const Impl::Opaque& o : d.opaque) drawMesh(*o.mesh, o.run, o.detailed);
        glBindSampler(0, 0);  // the quads' textures clamp

        // --- see-through things, back to front (sprites by order first)
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        // Ties keep the order things were gathered in (a sort with no scratch buffer).
        for (std::size_t i = 0; i < d.blended.size(); ++i)
            d.blended[i].sequence = static_cast<std::uint32_t>(i);
        std::sort(d.blended.begin(), d.blended.end(),
                  [](const Impl::Blended& a, const Impl::Blended& b) {
                      if (a.order != b.order) return a.order < b.order;
                      if (a.depth != b.depth) return a.depth > b.depth;
                      return a.sequence < b.sequence;
                  });
        const glm::vec2 atlasScale = 1.0f / glm::vec2(atlas_->size());
        d.quads->begin(viewProj);
        for (const Impl::Blended& b : d.blended) {
            if (b.mesh) {
                d.quads->flush();
                glEnable(GL_CULL_FACE);
                current = nullptr;  // the quads had their own program
                glBindSampler(0, d.meshSampler.get());
                drawMesh(*b.mesh, nullptr, true);
                glBindSampler(0, 0);
                glDisable(GL_CULL_FACE);
                continue;
            }
            QuadMaterial material = b.material;
            if (material.coverage) material.uvScale = atlasScale;
            d.quads->add(material, std::span<const QuadVertex>(d.arena).subspan(b.first, b.count));
        }
        d.quads->flush();
        glDepthMask(GL_TRUE);
    }

    if (inTarget) d.scaled.present(drawable_);

    // --- screen text over every view, in pixels from the bottom-left
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawable_.x, drawable_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    d.arena.clear();
    d.blended.clear();
    const glm::vec2 screen(drawable_);
    for (const UiText* ut : d.uiTexts) {
        if (ut->text.empty()) continue;
        const glm::vec4 rect = ut->rectOn(screen);
        const TextAnchor align = ut->alignmentPoint();
        layoutText(*atlas_, ut->text, std::clamp(ut->fontSize, 4, 256), lineAlignOf(align),
                   rect.z > 0 ? rect.z : 0.0f, d.text);
        const glm::vec2 f = anchorFraction(align);
        const glm::vec2 block = d.text.size;
        const float left = std::round(rect.x + f.x * (rect.z - block.x));
        const float top = std::round(rect.y + f.y * (rect.w - block.y) + block.y);
        const auto c = toColour8(ut->color);
        const std::uint32_t first = static_cast<std::uint32_t>(d.arena.size());
        for (const TextQuad& q : d.text.quads) {
            d.arena.push_back({{left + q.min.x, top - q.max.y, 0}, {q.uvMin.x, q.uvMax.y}, c});
            d.arena.push_back({{left + q.max.x, top - q.max.y, 0}, {q.uvMax.x, q.uvMax.y}, c});
            d.arena.push_back({{left + q.max.x, top - q.min.y, 0}, {q.uvMax.x, q.uvMin.y}, c});
            d.arena.push_back({{left + q.min.x, top - q.min.y, 0}, {q.uvMin.x, q.uvMin.y}, c});
        }
        d.blended.push_back({0,
                             0,
                             {d.atlasTexture.get(), true, {1, 1}},
                             first,
                             static_cast<std::uint32_t>(d.arena.size()) - first,
                             nullptr});
    }
    if (!d.arena.empty()) {
        ++stats_.layers;
        uploadAtlas(*atlas_, d.atlasTexture.get(), d.atlasUploaded);
        d.quads->begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
        const QuadMaterial material{d.atlasTexture.get(), true, 1.0f / glm::vec2(atlas_->size())};
        d.quads->add(material, d.arena);
        d.quads->flush();
    }
    glBindVertexArray(0);
    glUseProgram(0);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR && !glErrorLogged_) {
        log_.write(fmt::format("Renderer: OpenGL error {:#x} while drawing '{}' (reported once)", e,
                               scene.name()));
        glErrorLogged_ = true;
    }
}

Image Renderer::readPixels() const {
    Image img;
    img.width = drawable_.x;
    img.height = drawable_.y;
    img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
    std::vector<std::uint8_t> rows(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&rows[static_cast<std::size_t>(img.height - 1 - y) * stride], stride,
                    &img.rgba[static_cast<std::size_t>(y) * stride]);
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace sw
