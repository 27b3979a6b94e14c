/*
 * Maps scene names to preparers in a plain vector searched linearly, where the index serves as the
 * scene's position.
 */
#include "engine/core/scene_directory.h"

namespace sw {

// Replacing keeps the entry's place, so positions already handed out stay valid.
void SceneDirectory::add(std::string name, ScenePreparer preparer) {
    for (Entry& e : entries_)
        if (e.name == name) {
            e.preparer = std::move(preparer);
            return;
        }
    entries_.push_back(Entry{std::move(name), std::move(preparer)});
}

std::optional<int> SceneDirectory::position(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

// An out-of-range position gives null. The returned pointer may dangle once add() grows the
// vector.
const std::string* SceneDirectory::nameAt(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(position)].name;
}

const ScenePreparer* SceneDirectory::preparer(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e.preparer;
    return nullptr;
}

}  // namespace sw
