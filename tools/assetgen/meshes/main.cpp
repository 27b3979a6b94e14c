// assetgen_meshes: writes the game's meshes, and each terrain's mesh and height map.
#include <vector>

#include "tools/assetgen/common/generator_main.h"
#include "tools/assetgen/meshes/meshes.h"

using namespace sw;
using namespace sw::assetgen;

int main(int argc, char** argv) {
    // Wraps a builder function in a closure that builds and encodes only when called, so filling
    // the table below costs no mesh work.
    auto mesh = [](MeshData (*build)()) { return [build] { return encodeMesh(build()); }; };
    std::vector<GeneratedFile> files = {
        {"jet_fighter.swmesh", mesh(buildJetFighter)},
        {"attack_plane.swmesh", mesh(buildAttackPlane)},
        {"prop_plane.swmesh", mesh(buildPropPlane)},
        {"fighter_enemy.swmesh", mesh(buildEnemyFighter)},
        {"landing_gear.swmesh", mesh(buildLandingGear)},
        {"tank.swmesh", mesh(buildTank)},
        {"truck.swmesh", mesh(buildTruck)},
        {"aa_gun_base.swmesh", mesh(buildAAGunBase)},
        {"aa_gun_mount.swmesh", mesh(buildAAGunMount)},
        {"bunker.swmesh", mesh(buildBunker)},
        {"radar.swmesh", mesh(buildRadar)},
        {"fuel_depot.swmesh", mesh(buildFuelDepot)},
        {"hangar.swmesh", mesh(buildHangar)},
        {"control_tower.swmesh", mesh(buildControlTower)},
        {"block_building.swmesh", mesh(buildBlockBuilding)},
        {"runway.swmesh", mesh(buildRunway)},
        {"runway_paint.swmesh", mesh(buildRunwayPaint)},
        {"missile.swmesh", mesh(buildMissile)},
        {"tracer.swmesh", mesh(buildTracer)},
        {"tree.swmesh", mesh(buildTree)},
        {"rock.swmesh", mesh(buildRock)},
    };
    // The closures copy the recipe because they are called after this loop, when the temporary
    // list that t refers to is gone; capturing by reference would dangle.
    for (const TerrainRecipe& t : terrainRecipes()) {
        files.push_back({t.name + ".swmesh",
                         [t] { return encodeMesh(buildTerrainMesh(t, buildTerrainHeights(t))); }});
        // The heights are worked out again here, so neither file depends on the other having been
        // generated first. The two agree only while buildTerrainHeights gives the same result for
        // the same recipe.
        files.push_back(
            {t.name + ".swheight", [t] { return encodeHeightMap(buildTerrainHeights(t)); }});
    }
    // The generator's result becomes the process's exit status.
    return runGenerator("assetgen_meshes", files, argc, argv);
}
