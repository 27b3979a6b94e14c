/*
 * Keeps a list of handles per tag plus each object's position in its list, so leave reaches the
 * entry without searching. There is one position per slot index, so an object has to leave its old
 * tag before it joins another.
 */
#include "engine/core/tag_index.h"

#include <cassert>

namespace sw {

void TagIndex::join(const std::string& tag, ObjectHandle object) {
    List& list = lists_[tag];
    if (object.index >= placeOf_.size()) placeOf_.resize(object.index + 1);
    placeOf_[object.index] = list.entries.size();
    list.entries.push_back(object);
}

void TagIndex::leave(const std::string& tag, ObjectHandle object) {
    const auto it = lists_.find(tag);
    assert(it != lists_.end() && "the object has another tag");
    List& list = it->second;
    ObjectHandle& entry = list.entries[placeOf_[object.index]];
    assert(entry == object && "the object is not in this tag's list");
    entry = {};
    ++list.holes;
    if (list.holes == list.entries.size())
        lists_.erase(it);
    else if (2 * list.holes > list.entries.size())
        closeUp(list);
}

const std::vector<ObjectHandle>* TagIndex::objects(std::string_view tag) const {
    const auto it = lists_.find(tag);
    return it == lists_.end() ? nullptr : &it->second.entries;
}

// With five entries the third hole triggers this, as 6 > 5. Survivors keep their order, and
// writing in place works because kept never passes the entry being read.
void TagIndex::closeUp(List& list) {
    std::size_t kept = 0;
    for (const ObjectHandle h : list.entries) {
        if (!h) continue;
        placeOf_[h.index] = kept;
        list.entries[kept++] = h;
    }
    list.entries.resize(kept);
    list.holes = 0;
}

}  // namespace sw
