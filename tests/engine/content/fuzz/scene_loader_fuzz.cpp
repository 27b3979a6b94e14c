// libFuzzer target for the scene loader: any bytes as a scene file of the test fixture
// folder (so includes and templates resolve). Whatever the input, loading never crashes,
// leaks or trips a sanitizer, every error is one line, and a scene that loads dumps to a
// file that loads again into the same scene.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/content/content.h"
#include "engine/content/test_components.h"

namespace {

using sw::ComponentRegistry;
using sw::ContentFolder;
using sw::LoadResult;
using sw::Scene;

const ContentFolder& folder() {
    static const ContentFolder f = [] {
        sw::test::registerTestComponents(ComponentRegistry::global());
        return ContentFolder(STRIKEWING_SOURCE_DIR "/tests/engine/content/fixtures",
                             ComponentRegistry::global());
    }();
    return f;
}

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

// Rotations are renormalised on every load, so they may move in the last bit; everything
// else must match exactly.
bool same(const nlohmann::json& a, const nlohmann::json& b, bool rotation = false) {
    if (a.is_number() && b.is_number() && rotation)
        return std::fabs(a.get<double>() - b.get<double>()) < 1e-6;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !same(*it, *other, it.key() == "rotation")) return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i], rotation)) return false;
        return true;
    }
    return a == b;
}

std::string buildAndDump(const sw::ScenePlan& plan) {
    Scene scene(nullptr, "fuzz");
    sw::buildPlan(plan, scene);
    return sw::dumpScene(scene, ComponentRegistry::global());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LoadResult loaded = folder().loadSceneText("fuzz.json", text);
    for (const std::string& e : loaded.errors)
        if (e.find('\n') != std::string::npos || e.find('\r') != std::string::npos)
            fail("an error of two lines", e);
    if (!loaded.ok()) {
        if (loaded.errors.empty()) fail("no plan and no error", std::string(text));
        return 0;
    }
    const std::string dumped = buildAndDump(*loaded.plan);
    const LoadResult again = folder().loadSceneText("dump.json", dumped);
    if (!again.ok()) fail(again.errors.front().c_str(), dumped);
    const std::string redumped = buildAndDump(*again.plan);
    if (!same(nlohmann::json::parse(dumped), nlohmann::json::parse(redumped)))
        fail("the dump changed", dumped + redumped);
    return 0;
}
