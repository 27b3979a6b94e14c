#pragma once
// The game's meshes, one builder per shape. Sizes and pivots are listed in README.md; all use
// the game's axes: x right, y up, nose or front along +z, units of about a metre.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assetio/asset_io.h"

namespace sw::assetgen {

// aircraft.cpp: origin at the fuselage centre, about 10 units nose to tail.
MeshData buildJetFighter();
MeshData buildEnemyFighter();
MeshData buildAttackPlane();
MeshData buildPropPlane();
// One gear leg, pivot at the top of the strut, wheel below it.
MeshData buildLandingGear();

// ground_vehicles.cpp, emplacements.cpp and buildings.cpp: origin on the ground at the
// footprint's centre, except the anti-aircraft gun's mount, which turns about its origin.
MeshData buildTank();
MeshData buildTruck();
MeshData buildAAGunBase();
MeshData buildAAGunMount();
MeshData buildBunker();
MeshData buildRadar();
MeshData buildFuelDepot();
MeshData buildHangar();
MeshData buildControlTower();
MeshData buildBlockBuilding();

// runway.cpp: 40 wide, 600 long from z = 0 to z = 600, surface at y = 0.1: the asphalt
// slab, and its painted markings apart, which fill the holes left in its top. The paint is
// the part worth the ground's detail texture: on the dark asphalt its grain would move a
// pixel by a level or two, for a texture read on most of the screen during the roll.
MeshData buildRunway();
MeshData buildRunwayPaint();

// terrain.cpp: the levels' ground, flat around the shared airfield, each style's country
// beyond it; terrain.cpp's opening comment lists what each style promises where.
enum class TerrainStyle { Valley, Gunship, GroundAttack, Peaks };
struct TerrainRecipe {
    std::string name;  // of both files: <name>.swmesh and <name>.swheight
    TerrainStyle style;
    std::uint32_t seed;
};
// "terrain" (Level1's valley), then terrain_g1..g10, terrain_a1..a10 and terrain_p1..p10.
std::vector<TerrainRecipe> terrainRecipes();
HeightMap buildTerrainHeights(const TerrainRecipe& recipe);
MeshData buildTerrainMesh(const TerrainRecipe& recipe, const HeightMap& heights);

// props.cpp
MeshData buildMissile();
MeshData buildTracer();
MeshData buildTree();
MeshData buildRock();

}  // namespace sw::assetgen
