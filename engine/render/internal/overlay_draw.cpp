/*
 * Streams each overlay list's vertices and indices into one pair of buffers and draws its runs in
 * the order given, each with its own clip, texture and coverage flag. The constructor records the
 * attribute layout and the index buffer in a vertex array, so draw only binds that array and
 * refills the buffers. setCoverage is separate from drawing: it fills a texture and returns its
 * name, which a run can then carry as its own texture.
 */
#include "engine/render/internal/overlay_draw.h"

#include <cstddef>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace sw {

OverlayDraw::OverlayDraw(GLuint quadProgram) : program_(quadProgram), slots_(quadProgram) {
    vao_ = gl::makeVertexArray();
    vertices_ = gl::makeBuffer();
    indices_ = gl::makeBuffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    // The sprite program's position is 3D; a 2D one takes z = 0.
    pointQuadAttributes(2, sizeof(OverlayVertex), offsetof(OverlayVertex, position),
                        offsetof(OverlayVertex, uv), offsetof(OverlayVertex, colour));
    // The index buffer binding belongs to the vertex array, so it is made while that array is
    // bound; draw fills the index buffer without binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBindVertexArray(0);
}

GLuint OverlayDraw::setCoverage(glm::ivec2 size, std::span<const std::uint8_t> pixels) {
    // Made once and refilled by later calls, so the name returned stays the same when the size or
    // the pixels change.
    if (!coverage_) coverage_ = gl::makeTexture();
    glBindTexture(GL_TEXTURE_2D, coverage_.get());
    // Rows are packed with no padding. At GL's default alignment of 4, a row 5 pixels wide would
    // be read as 8 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    // Only level 0 exists, and GL's default minifying filter wants mipmaps, without which the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return coverage_.get();
}

void OverlayDraw::draw(glm::vec2 displaySize, glm::ivec2 drawable,
                       std::span<const OverlayList> lists) {
    if (lists.empty() || displaySize.x <= 0.0f || displaySize.y <= 0.0f) return;
    const glm::vec2 toPixels = glm::vec2(drawable) / displaySize;
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    // Bottom and top are passed swapped, so y = 0 is the top of the display and y grows downwards.
    const glm::mat4 viewProj = glm::ortho(0.0f, displaySize.x, displaySize.y, 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(slots_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform2f(slots_.uvScale, 1.0f, 1.0f);
    glUniform1i(slots_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    // A sampler object left on unit 0 would override the filter and wrap settings of the textures
    // themselves.
    glBindSampler(0, 0);
    glBindVertexArray(vao_.get());
    // Neither start value matches a real run, so the first run drawn sets both; after that only a
    // change costs a call.
    int coverage = -1;
    GLuint texture = ~0u;
    for (const OverlayList& list : lists) {
        glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size_bytes()),
                     list.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size_bytes()),
                     list.indices.data(), GL_STREAM_DRAW);
        for (const OverlayRun& run : list.runs) {
            // The scissor counts from the bottom left, in pixels.
            const glm::vec4 c = run.clip * glm::vec4(toPixels, toPixels);
            // Skipping an empty or inverted clip also keeps a negative width or height from
            // glScissor, which is a GL error.
            if (c.z <= c.x || c.w <= c.y || run.indexCount == 0) continue;
            // With a drawable 600 high, a clip from y = 100 to 150 becomes a scissor box starting
            // at 450, 50 high.
            glScissor(static_cast<GLint>(c.x),
                      static_cast<GLint>(static_cast<float>(drawable.y) - c.w),
                      static_cast<GLsizei>(c.z - c.x), static_cast<GLsizei>(c.w - c.y));
            if (coverage != int(run.coverage)) {
                coverage = int(run.coverage);
                glUniform1i(slots_.coverage, coverage);
            }
            if (texture != run.texture) {
                texture = run.texture;
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            // The offset is in bytes: a run whose firstIndex is 6 starts at byte 12.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.firstIndex) *
                                                   sizeof(std::uint16_t)));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace sw
