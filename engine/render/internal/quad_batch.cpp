/*
 * Gathers quads in pending_ and draws them with one call when the material changes, the batch is
 * full, a new view begins or the caller flushes. The usual order is begin, any number of adds,
 * then flush; without that last flush the queued quads stay undrawn. Every quad uses the same
 * six-index pattern, so the index buffer is filled once in the constructor and only vertices are
 * uploaded per draw.
 */
#include "engine/render/internal/quad_batch.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace sw {

std::array<std::uint8_t, 4> toColour8(glm::vec4 c) {
    // Adding a half makes the cast round to nearest: 0.5 becomes 128 and 1.0 stays 255. The clamp
    // comes first because casting a float outside the byte's range is undefined.
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g),
            static_cast<std::uint8_t>(v.b), static_cast<std::uint8_t>(v.a)};
}

// A uniform the program doesn't use gets location -1, and GL silently ignores values set there.
QuadProgramSlots::QuadProgramSlots(GLuint program)
    : viewProj(glGetUniformLocation(program, "uViewProj")),
      uvScale(glGetUniformLocation(program, "uUvScale")),
      coverage(glGetUniformLocation(program, "uCoverage")),
      texture(glGetUniformLocation(program, "uTexture")) {}

void pointQuadAttributes(GLint positionSize, GLsizei stride, std::size_t position, std::size_t uv,
                         std::size_t colour) {
    // With a buffer bound, GL takes this pointer argument as a byte offset into it.
    auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, at(position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(uv));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(colour));
}

QuadBatch::QuadBatch(GLuint program, FrameStats& stats)
    : program_(program), stats_(stats), slots_(program) {
    vao_ = gl::makeVertexArray();
    vertices_ = gl::makeBuffer();
    indices_ = gl::makeBuffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    pointQuadAttributes(3, sizeof(QuadVertex), offsetof(QuadVertex, position),
                        offsetof(QuadVertex, uv), offsetof(QuadVertex, colour));
    std::vector<std::uint16_t> index(kMaxQuads * 6);
    // Two triangles share the diagonal from corner 0 to corner 2: quad 2 gets 8, 9, 10 and 8, 10,
    // 11. The last quad ends at vertex 65535, the highest a 16-bit index can name, so kMaxQuads
    // cannot grow with this index type.
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t quad[6] = {
            b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
            b, static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)};
        std::copy(std::begin(quad), std::end(quad),
                  index.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(index.size() * sizeof(std::uint16_t)), index.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    pending_.reserve(4096);
}

void QuadBatch::begin(const glm::mat4& viewProj) {
    // Quads already queued belong to the old view, and flush reads viewProj_, so they must be
    // drawn before it changes.
    flush();
    viewProj_ = viewProj;
}

void QuadBatch::add(const QuadMaterial& material, std::span<const QuadVertex> corners) {
    // flush draws with material_, so the queued quads go out before the new material replaces it.
    if (!(material == material_)) flush();
    material_ = material;
    // Only whole quads are taken: of 7 corners the first 4 are queued and the other 3 dropped.
    for (std::size_t i = 0; i + 3 < corners.size(); i += 4) {
        // Checked per quad, so one long span may be split over several draws.
        if (pending_.size() / 4 >= kMaxQuads) flush();
        pending_.insert(pending_.end(), corners.begin() + static_cast<std::ptrdiff_t>(i),
                        corners.begin() + static_cast<std::ptrdiff_t>(i + 4));
    }
}

void QuadBatch::flush() {
    if (pending_.empty()) return;
    glUseProgram(program_);
    glUniformMatrix4fv(slots_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform2f(slots_.uvScale, material_.uvScale.x, material_.uvScale.y);
    glUniform1i(slots_.coverage, material_.coverage ? 1 : 0);
    glUniform1i(slots_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, material_.texture);
    glBindVertexArray(vao_.get());
    // Unlike the index buffer, this binding is not kept by the vertex array, so the upload needs
    // it made here.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    // A fresh store each time: the driver need not wait for the last draw from it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending_.size() * sizeof(QuadVertex)),
                 pending_.data(), GL_STREAM_DRAW);
    const auto quads = static_cast<GLsizei>(pending_.size() / 4);
    if (material_.opaque) glDisable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    if (material_.opaque) glEnable(GL_BLEND);
    stats_.addDraw(pending_.size());
    glBindVertexArray(0);
    // clear keeps the vector's capacity, so later batches seldom allocate.
    pending_.clear();
}

}  // namespace sw
