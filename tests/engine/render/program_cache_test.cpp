// Programs kept between runs as the driver's binaries: a second build of the same sources
// comes from the cache, and a damaged or foreign file is a miss that the build from source
// replaces, never a failure.

#include "engine/render/internal/program_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/internal/gl_program.h"
#include "engine/render/internal/shaders.h"
#include "render_fixture.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Runs the program cache against real files in a scratch folder, under each GL API. One test
// builds a single program again and again through short-lived cache objects, so the file on disk
// is all that passes from one build to the next, and spoils that file between builds. The other
// test lets whole renderers fill and reuse the folder and compares what they draw. Both start from
// an empty folder, which the first hit-or-miss and file-count checks depend on.
class ProgramCacheTest : public test::RenderFixture {
  protected:
    void SetUp() override {
        // A skip in the base returns only from the base, so the folder is still named here and
        // TearDown has a real path to remove.
        test::RenderFixture::SetUp();
        // The process id keeps test processes running at the same time out of each other's files.
        folder = fs::temp_directory_path() / ("strikewing-programs-" + std::to_string(getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        test::RenderFixture::TearDown();
    }
    // Builds the sky program through a cache on `folder`; says whether it was a hit.
    bool buildSky(bool& linked) {
        const ProgramCache cache(folder);
        // Leaves `linked` as it was, so callers check for a disabled cache first.
        if (!cache.enabled()) return false;
        ProgramBuild build(GetParam(), "sky", shaders::kSkyVertex, shaders::kSkyFragment, cache);
        linked = static_cast<bool>(build.finish(engine.log()));
        return build.cached();
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        // Iterating a folder that doesn't exist would throw; before the first build it counts as
        // empty.
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
        return out;
    }
    fs::path folder;
};

TEST_P(ProgramCacheTest, ASecondBuildComesFromTheCacheAndABadFileIsRebuiltOverSafely) {
    if (!ProgramCache(folder).enabled()) GTEST_SKIP() << "this driver offers no binary format";
    bool linked = false;
    EXPECT_FALSE(buildSky(linked)) << "nothing kept yet";
    EXPECT_TRUE(linked);
    ASSERT_EQ(files().size(), 1u);
    const fs::path file = files().front();
    const auto goodSize = fs::file_size(file);
    EXPECT_TRUE(buildSky(linked)) << "the same sources on the same driver";
    EXPECT_TRUE(linked);

    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    // Each entry spoils the file that the previous round's rebuild left whole, so the damages
    // don't add up.
    const Damage damages[] = {
        {"garbage", [&] { std::ofstream(file, std::ios::binary) << "not a program at all"; }},
        {"cut short", [&] { fs::resize_file(file, goodSize / 2); }},
        {"empty", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc); }},
        {"kept for another key",
         [&] {
             // Opening with both in and out keeps the contents; out alone would truncate the file,
             // making this a second "empty" case.
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(8);  // the key, after the magic and the version
             f.put(static_cast<char>(0x77));
         }},
        {"a stray byte on the end",
         [&] { std::ofstream(file, std::ios::binary | std::ios::app) << 'x'; }},
        {"its binary mangled",
         [&] {
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(32);
             // Overwrites bytes 32 to 95 in place, leaving the length unchanged as long as the
             // file is at least 96 bytes long.
             for (int i = 0; i < 64; ++i) f.put(static_cast<char>(0x5a));
         }},
    };
    for (const Damage& d : damages) {
        d.apply();
        bool hit = buildSky(linked);
        EXPECT_TRUE(linked) << d.name << ": built from source";
        // A mangled binary the driver still takes is the driver's affair; any other damage
        // is a miss.
        if (std::string(d.name) != "its binary mangled") {
            EXPECT_FALSE(hit) << d.name;
        }
        EXPECT_EQ(fs::file_size(file), goodSize) << d.name << ": the file is whole again";
        EXPECT_TRUE(buildSky(linked)) << d.name << ": and serves the next build";
    }
    EXPECT_EQ(engine.log().lines().size(), 0u) << "a miss is not an error to report";
}

TEST_P(ProgramCacheTest, AProgramFromTheCacheDrawsTheSameSky) {
    if (!ProgramCache(folder).enabled()) GTEST_SKIP() << "this driver offers no binary format";
    const Scene& s = scene([](Scene&) {});
    auto skyWith = [&] {
        RendererConfig config;
        config.programCache = folder;
        // The new renderer is complete before the assignment destroys the old one, so the second
        // call can take programs only from the folder.
        renderer = std::make_unique<Renderer>(window->api(), config, engine.log());
        EXPECT_TRUE(renderer->ok());
        return draw(s, {perspectiveView({0, 10, 0})});
    };
    const Image built = skyWith();
    EXPECT_EQ(files().size(), 4u) << "the renderer's programs, kept";
    const Image cached = skyWith();
    // Exact equality, with no tolerance: scene, view and driver are the same in both draws.
    EXPECT_EQ(built.rgba, cached.rgba);
}

INSTANTIATE_TEST_SUITE_P(Apis, ProgramCacheTest, ::testing::Values(GlApi::Desktop, GlApi::Es),
                         [](const auto& info) { return test::apiName(info.param); });

}  // namespace
}  // namespace sw
