// Every kind of bad file, each with the one line it must give. A bad file yields no plan,
// so nothing of it can be built.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "test_components.h"

namespace sw {
namespace {

// Loads a table of broken scene files one after another and compares the complete error list of
// each with the text written beside it. A row carries the path, the expected lines and the limits
// to load with. The limits go into the constructor of ContentFolder, so the loop makes a new
// folder for each row and no limit leaks into the next. The test components must be in the global
// registry before the first load, because messages about Probe fields depend on its description
// being known.
const std::string kFixtures = STRIKEWING_SOURCE_DIR "/tests/engine/content/fixtures";

// Rows are filled by position, so the order of these fields is the order of the braces in the
// table.
struct ErrorCase {
    std::string file;
    // Compared as a whole vector: a missing, extra or reordered message fails the row.
    std::vector<std::string> errors;
    // Last and defaulted, so a row that needs no special limit can leave it out.
    ContentLimits limits = {};
};

// Takes a pointer to member, so one helper serves each std::size_t limit. For example,
// withLimit(&ContentLimits::maxObjects, 3) returns the defaults with maxObjects alone changed to
// 3.
ContentLimits withLimit(std::size_t ContentLimits::*field, std::size_t value) {
    ContentLimits l;
    l.*field = value;
    return l;
}

// Separate from withLimit, which accepts pointers to std::size_t members and nothing else; the
// depth is given as an int.
ContentLimits withDepth(int value) {
    ContentLimits l;
    l.maxHierarchyDepth = value;
    return l;
}

class ErrorCases : public testing::Test {
  protected:
    // GoogleTest calls this once, before the first test of the suite, so the registry is filled
    // before a ContentFolder receives it.
    static void SetUpTestSuite() { test::registerTestComponents(ComponentRegistry::global()); }
};

TEST_F(ErrorCases, EachBadFileGivesItsLineAndNoPlan) {
    // Neighbouring string literals join into one message, so a comma slipped between two pieces
    // would turn one expected error into two. Messages name the file where the problem was found,
    // which need not be the one loaded: bad/cyclic_include.json reports shared/cycle_b.json, where
    // the circle closes. bad/three_problems.json appears twice: with default limits it gives three
    // errors, but with a limit of 64 bytes its 161 bytes give the size error alone.
    const std::vector<ErrorCase> cases = {
        {"bad/syntax.json",
         {"bad/syntax.json:3:18: invalid JSON: syntax error while parsing object key - unexpected "
          "'}'; "
          "expected string literal"}},
        {"bad/unknown_component.json",
         {"bad/unknown_component.json: object 'Splash', component 'Prob': unknown component"}},
        {"bad/unknown_field.json",
         {"bad/unknown_field.json: object 'Gun', component 'Probe', field 'sped': unknown field"}},
        {"bad/wrong_type.json",
         {"bad/wrong_type.json: object 'Rig/Gun', component 'Probe', field 'count': expected int, "
          "got string"}},
        {"bad/wrong_type_vector.json",
         {"bad/wrong_type_vector.json: object 'Gun', component 'Probe', field 'offset': expected "
          "vec3 (an array of 3 "
          "numbers), got an array of 2"}},
        {"bad/wrong_type_list.json",
         {"bad/wrong_type_list.json: object 'Gun', component 'Probe', field 'steps': element 1: "
          "expected int, got float"}},
        {"bad/dangling_id.json",
         {"bad/dangling_id.json: object 'Gun', component 'Probe', field 'target': no object with "
          "id 'radar' in this "
          "file"}},
        {"bad/dangling_path.json",
         {"bad/dangling_path.json: object 'Gun', component 'Probe', field 'rack': element 1: no "
          "object at path "
          "'Rig/Radar'"}},
        {"bad/duplicate_id.json",
         {"bad/duplicate_id.json: object 'B', key 'id': duplicate id 'twin' (also object 'A')"}},
        {"bad/wrong_kind_missing_component.json",
         {"bad/wrong_kind_missing_component.json: object 'Gun', component 'Probe', field 'marker': "
          "object 'Lamp' has "
          "no Marker component"}},
        {"bad/wrong_kind_named_component.json",
         {"bad/wrong_kind_named_component.json: object 'Gun', component 'Probe', field 'marker': "
          "the field takes a "
          "Marker, not a Probe"}},
        {"bad/wrong_kind_object_field.json",
         {"bad/wrong_kind_object_field.json: object 'Gun', component 'Probe', field 'target': an "
          "object reference "
          "cannot name a component"}},
        {"bad/wrong_kind_template.json",
         {"bad/wrong_kind_template.json: object 'Gun', component 'Probe', field 'shot': expected "
          "template name (a "
          "string or null), got an object"}},
        {"bad/cyclic_include.json",
         {"shared/cycle_b.json: key 'include': cyclic include: shared/cycle_a.json -> "
          "shared/cycle_b.json -> "
          "shared/cycle_a.json"}},
        {"bad/cyclic_template.json",
         {"resources/loop_b.json: object 'B/loop_a', key 'template': cyclic template: "
          "resources/loop_a.json -> "
          "resources/loop_b.json -> resources/loop_a.json"}},
        {"bad/missing_template.json",
         {"bad/missing_template.json: object 'Rig/Gun', key 'template': no template 'turet' in "
          "resources/"}},
        {"bad/missing_template_field.json",
         {"bad/missing_template_field.json: object 'Gun', component 'Probe', field 'shot': no "
          "template 'bullet' in "
          "resources/"}},
        {"bad/missing_include.json",
         {"bad/missing_include.json: key 'include': no file 'shared/nothing.json'"}},
        {"bad/unknown_key.json",
         {"bad/unknown_key.json: object 'Gun', key 'postion': unknown key"}},
        {"bad/missing_override_target.json",
         {"bad/missing_override_target.json: object 'Turret', key 'overrides': no object at path "
          "'Barrel' in template "
          "'turret'"}},
        {"bad/deep.json", {"bad/deep.json:1:140: nesting deeper than 128 levels"}},
        {"bad/three_problems.json",
         {"bad/three_problems.json: object 'A', key 'layer': 40 is not a layer (0 to 31)",
          "bad/three_problems.json: object 'B', component 'Probe', field 'armed': expected bool, "
          "got int",
          "bad/three_problems.json: object 'B', component 'Probe', field 'target': no object with "
          "id 'nowhere' in "
          "this file"}},
        {"bad/three_problems.json",
         {"bad/three_problems.json: file is 161 bytes, more than the limit of 64 bytes"},
         withLimit(&ContentLimits::maxFileBytes, 64)},
        {"bad/many_objects.json",
         {"bad/many_objects.json: more than 3 objects (templates and includes counted)"},
         withLimit(&ContentLimits::maxObjects, 3)},
        {"bad/deep_objects.json",
         {"bad/deep_objects.json: object 'A/B/C': objects nested more than 2 levels deep"},
         withDepth(2)},
    };
    for (const ErrorCase& c : cases) {
        // All rows fail on the same two lines below, so the trace adds the file name to tell them
        // apart.
        SCOPED_TRACE(c.file);
        const ContentFolder folder(kFixtures, ComponentRegistry::global(), c.limits);
        const LoadResult loaded = folder.loadScene(c.file);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports each row that is
        // wrong.
        EXPECT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.errors, c.errors);
    }
}

}  // namespace
}  // namespace sw
