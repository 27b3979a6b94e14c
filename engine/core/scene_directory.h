#pragma once
// The scene list: every scene the game can load, in list order (a scene's position is
// its index). Each entry knows how to prepare its scene: preparing may run off the main
// thread (a background load parses the file there) and yields a build step that fills a
// new scene on the main thread, or an error that keeps the current scene.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Scene;

struct PreparedScene {
    std::function<void(Scene&)> build;
    std::string error;  // non-empty: the scene cannot be loaded
};

using ScenePreparer = std::function<PreparedScene()>;

class SceneDirectory {
  public:
    // Adds a scene at the end of the list, or replaces the preparer of a listed one.
    void add(std::string name, ScenePreparer preparer);
    std::optional<int> position(std::string_view name) const;
    const std::string* nameAt(int position) const;
    const ScenePreparer* preparer(std::string_view name) const;
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string name;
        ScenePreparer preparer;
    };
    std::vector<Entry> entries_;
};

}  // namespace sw
