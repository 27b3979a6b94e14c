#pragma once
// Planning: one content file (with what it includes and places) checked and turned into a
// ScenePlan. Each file is a unit with its own ids; references are resolved when its unit
// ends, so a file may point forward, and a finished template or include is a closed plan
// that placements copy.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/json_text.h"
#include "engine/content/plan.h"
#include "engine/content/problems.h"
#include "engine/content/values.h"

namespace sw::content {

class Planner {
  public:
    Planner(const ContentFolder& folder, Problems& problems)
        : folder_(folder), problems_(problems) {}

    // Null when the file has problems (they are in `problems`).
    std::shared_ptr<ScenePlan> planScene(const std::string& file,
                                         const std::string_view* text = nullptr);
    std::shared_ptr<ScenePlan> planTemplate(const std::string& name);

    static std::string templateFile(std::string_view name) {
        return "resources/" + std::string(name) + ".json";
    }

  private:
    enum class Kind { Scene, Template };
    struct Pending {
        WrittenRef ref;
        const FieldInfo* field = nullptr;
        int element = -1;  // in a list field
    };
    struct Unit {
        std::string file;
        std::vector<PlannedObject> objects;
        std::vector<std::int32_t> roots;
        std::unordered_map<std::string, std::int32_t> ids;
        std::vector<Pending> pending;
        std::vector<std::string> templateNames;
    };
    // Which keys an object entry may have where it stands.
    enum class Entry { Plain, Placement, Override };

    std::shared_ptr<const ScenePlan> planFile(const std::string& file, Kind kind,
                                              const std::string_view* text);
    void planUnit(Unit& u, const Json& doc, Kind kind);
    bool canEnter(const Unit& u, std::string_view object, std::string_view key,
                  const std::string& file, const char* what);
    void planInclude(Unit& u, const Json& value);
    std::int32_t planEntry(Unit& u, const Json& entry, std::int32_t parent);
    std::int32_t planPlacement(Unit& u, const Json& entry, std::int32_t parent);
    void applyObjectKeys(Unit& u, std::int32_t index, const Json& entry, Entry kind);
    void planComponent(Unit& u, std::int32_t index, const Json& entry, bool matchExisting);
    void planField(Unit& u, std::int32_t index, std::size_t component, const FieldInfo& info,
                   const Json& value);
    bool decodeInto(Unit& u, const FieldInfo& info, int element, const Json& json,
                    PlannedValue& out, std::string& error);
    std::int32_t addObject(Unit& u, std::int32_t parent);
    bool roomFor(Unit& u, std::size_t more);
    std::int32_t copyPlan(Unit& u, const ScenePlan& plan, std::int32_t parent);
    void resolve(Unit& u);
    bool resolveRef(Unit& u, const std::vector<std::vector<std::int32_t>>& children,
                    const Pending& p, PlannedRef& out, std::string& error);
    std::int32_t findPath(const Unit& u, const std::vector<std::vector<std::int32_t>>& children,
                          std::string_view path, std::string& error) const;
    std::int32_t findInCopy(const Unit& u, std::int32_t root, std::int32_t end,
                            std::string_view path, std::string& error) const;
    void checkDepth(Unit& u);
    std::string cycleText(const std::string& closing) const;
    std::string objectPath(const Unit& u, std::int32_t index) const;
    static std::shared_ptr<ScenePlan> finish(const ScenePlan& unitPlan);

    void problem(const Unit& u, std::string_view object, std::string_view component,
                 std::string_view key, std::string_view field, std::string_view what);

    const ContentFolder& folder_;
    Problems& problems_;
    std::vector<std::string> stack_;  // files being planned, outermost first
    std::unordered_map<std::string, std::shared_ptr<const ScenePlan>>
        done_;  // null: the file failed
    bool tooMany_ = false;
};

}  // namespace sw::content
