#pragma once
// Builds flat-shaded, per-vertex-coloured meshes out of simple solids: every triangle gets
// its own face normal, so low-poly shapes read crisply under one sun. Parts are placed with
// a transform stack; a mirrored transform (negative determinant) flips the winding so faces
// stay outward. Every solid closes itself with caps, and each triangle's cross(b - a, c - a)
// points out of it.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/assetio/asset_io.h"

namespace sw::assetgen {

using Rgb = glm::vec3;

// One cross-section of a loft along z: an ellipse (or a polygon of `sides` corners).
struct LoftSection {
    LoftSection(float z, glm::vec2 centre, glm::vec2 radius, std::optional<Rgb> colour = {})
        : z(z), centre(centre), radius(radius), colour(colour) {}

    float z;
    glm::vec2 centre;           // (x, y)
    glm::vec2 radius;           // half width, half height; 0 closes the loft to a point
    std::optional<Rgb> colour;  // colour of the strip from this section to the next
};

// A tapered, swept slab with a flattened diamond section, span along local +x from the root.
// The same shape serves wings, tail planes and (rotated) fins.
struct WingShape {
    WingShape(glm::vec3 rootLeadingEdge, float rootChord, float tipChord, float span, float sweep,
              float dihedral, float thickness, float tipColourFrom = 1.0f,
              std::optional<Rgb> tipColour = {})
        : rootLeadingEdge(rootLeadingEdge),
          rootChord(rootChord),
          tipChord(tipChord),
          span(span),
          sweep(sweep),
          dihedral(dihedral),
          thickness(thickness),
          tipColourFrom(tipColourFrom),
          tipColour(tipColour) {}

    glm::vec3 rootLeadingEdge;
    float rootChord;
    float tipChord;
    float span;
    float sweep;          // z of the tip's leading edge relative to the root's (negative: back)
    float dihedral;       // y of the tip relative to the root
    float thickness;      // of the chord, at the thickest point
    float tipColourFrom;  // span fraction where the tip colour starts
    std::optional<Rgb> tipColour;
};

class MeshBuilder {
  public:
    MeshBuilder();

    // --- state: transform, colour and an optional underside colour, saved by push/pop
    void push();
    void pop();
    void translate(glm::vec3 offset);
    void rotate(float degrees, glm::vec3 axis);
    void scale(glm::vec3 factors);
    void colour(Rgb rgb);
    // Faces whose normal points down (y below -0.35) take this colour: two-tone paint.
    void underside(std::optional<Rgb> rgb);

    // --- faces, counter-clockwise seen from the front
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // A one-sided quad turned to face `outward` (in local space), whatever its corner order.
    void quadFacing(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);
    // A planar convex polygon as a fan.
    void polygon(std::span<const glm::vec3> corners);

    // --- solids
    // Rings of equal size joined in order; orientation is worked out so faces point out.
    // stripColours (optional) colours the strip from ring i to ring i + 1.
    void loftRings(std::span<const std::vector<glm::vec3>> rings, bool capStart, bool capEnd,
                   std::span<const std::optional<Rgb>> stripColours = {});
    void loft(std::span<const LoftSection> sections, int sides, float angleOffset = 0.0f);
    void box(glm::vec3 centre, glm::vec3 size);
    // A planar convex polygon swept along offset.
    void extrude(std::span<const glm::vec3> polygon, glm::vec3 offset);
    // A cone or cylinder from a to b.
    void tube(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int sides);
    void sphere(glm::vec3 centre, glm::vec3 radius, int rings, int segments);
    void wing(const WingShape& shape);

    MeshData finish() const;

  private:
    struct State {
        glm::mat4 transform{1.0f};
        Rgb colour{0.8f};
        std::optional<Rgb> underside;
    };
    void emit(glm::vec3 a, glm::vec3 b, glm::vec3 c);

    std::vector<State> stack_;
    std::vector<MeshVertex> vertices_;
};

// A regular polygon ring in a plane z = const, starting at angle offset (radians).
std::vector<glm::vec3> ellipseRing(glm::vec3 centre, glm::vec2 radius, int sides,
                                   float angleOffset = 0.0f);

}  // namespace sw::assetgen
