// The dump: a live scene written in the scene file format, objects depth-first from the
// roots in creation order, so loading a dump and dumping again gives the same text.

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/content.h"

namespace sw {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Generation in the high half and index in the low half, so two handles share a key only when both
// parts match: generation 2, index 5 gives 0x200000005.
std::uint64_t key(ObjectHandle h) {
    return (std::uint64_t{h.generation} << 32) | h.index;
}

// The shortest text that reads back as the same float, so 0.1f is written 0.1.
OrderedJson number(float f) {
    const std::string text = fmt::format("{}", f);
    // A plain widening of 0.1f would be dumped as 0.10000000149011612. The text "0.1" read back as
    // a double is dumped as 0.1. The widened value stays in d if the text cannot be parsed.
    double d = f;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

template <int N>
OrderedJson vector(const glm::vec<N, float>& v) {
    OrderedJson a = OrderedJson::array();
    for (int i = 0; i < N; ++i) a.push_back(number(v[i]));
    return a;
}

// Scalars only (any number of them in an array, up to four in an object), or up to four
// such small objects in an array.
bool isFlat(const OrderedJson& j) {
    // An array of scalars is flat at any length, but an array holding objects or an object itself
    // only up to four entries. Two references in a list stay on one line; five go on lines of
    // their own. An array inside anything makes it not flat, and since an object refuses
    // structured entries at once, the recursion goes one level down at most.
    bool scalars = true, small = j.size() <= 4;
    for (const auto& e : j) {
        if (!e.is_structured()) continue;
        scalars = false;
        if (!j.is_array() || !e.is_object() || !isFlat(e)) return false;
    }
    return j.is_array() ? scalars || small : scalars && small;
}

// Indented like nlohmann's dump, except that short arrays and references stay on one line
// ([0.0, 5.0, -10.0], {"id": "Gun"}), which keeps a dump readable.
void write(const OrderedJson& j, int indent, std::string& out) {
    // With the replace handler a string that is not valid UTF-8 is written with replacement
    // characters; the default handler would throw and lose the whole dump.
    const auto scalar = [](const OrderedJson& v) {
        return v.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    };
    if (!j.is_structured()) {
        out += scalar(j);
        return;
    }
    const bool isArray = j.is_array();
    if (j.empty()) {
        out += isArray ? "[]" : "{}";
        return;
    }
    // What is inside a flat value is flat too, so the nested write() calls add no line breaks in
    // the middle of an inline one.
    const bool inline_ = isFlat(j);
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    out += isArray ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        out += first ? "" : ",";
        out += inline_ ? (first ? "" : " ") : "\n" + pad;
        first = false;
        if (!isArray) out += scalar(it.key()) + ": ";
        write(*it, indent + 2, out);
    }
    if (!inline_) out += "\n" + std::string(static_cast<std::size_t>(indent), ' ');
    out += isArray ? ']' : '}';
}

// Works in passes that must keep their order: collect the objects, find which of them are pointed
// at, give those ids, and only then build the JSON, because object() and reference() look ids up
// and do not make them. One Dumper serves one run(): the collected order and sets are not cleared,
// so a second run would meet each object twice. The scene and registry are held by reference and
// must outlive it.
class Dumper {
  public:
    Dumper(const Scene& scene, const ComponentRegistry& registry)
        : scene_(scene), registry_(registry) {}

    std::string run() {
        scene_.forEachObject([&](const SceneObject& o) {
            if (!o.parent()) collect(o);
        });
        // All objects are collected before this pass, as targetOf() accepts only what is in
        // inScene_. A reference to an object later in the order would otherwise look like one that
        // leaves the scene.
        for (const SceneObject* o : order_) {
            forEachRefField(*o, [&](const FieldInfo& f, void* at) {
                if (const SceneObject* target = targetOf(f, at))
                    referenced_.insert(key(target->handle()));
            });
        }
        // Ids come from names, with a number added until the id is free: three referenced objects
        // named Gun become Gun, Gun#2 and Gun#3. If an earlier object is really named Gun#2, the
        // second Gun takes Gun#3. Ids are given in dump order, so the same tree gets the same ids,
        // and objects nobody refers to use up none.
        std::unordered_set<std::string> used;
        for (const SceneObject* o : order_) {
            if (!referenced_.contains(key(o->handle()))) continue;
            const std::string base = o->name().empty() ? std::string("object") : o->name();
            std::string id = base;
            for (int n = 2; used.contains(id); ++n) id = fmt::format("{}#{}", base, n);
            used.insert(id);
            ids_[key(o->handle())] = id;
        }
        OrderedJson objects = OrderedJson::array();
        scene_.forEachObject([&](const SceneObject& o) {
            if (!o.parent()) objects.push_back(object(o));
        });
        OrderedJson doc;
        doc["objects"] = std::move(objects);
        std::string text;
        write(doc, 0, text);
        return text + "\n";
    }

  private:
    // Depth-first, parent before children, which is also the order object() writes in. An object
    // of another scene ends the walk at this point: neither it nor what hangs below it enters
    // inScene_, so references to them are written as null.
    void collect(const SceneObject& o) {
        if (&o.scene() != &scene_) return;
        inScene_.insert(key(o.handle()));
        order_.push_back(&o);
        for (std::size_t i = 0; i < o.children().size(); ++i)
            if (const SceneObject* c = o.child(i)) collect(*c);
    }

    // Calls f with the field and the address of one reference, once for a single field and once
    // per element for a list. Removed components and those of unregistered types are skipped, as
    // they are in object(), so a reference that is not written does not give its target an id.
    template <class F>
    void forEachRefField(const SceneObject& o, F&& f) {
        for (const auto& c : o.components()) {
            const ComponentType* type = c->removed() ? nullptr : registry_.typeOf(*c);
            if (!type) continue;
            for (const FieldInfo& field : type->fields) {
                if (field.kind != FieldKind::Object && field.kind != FieldKind::Component) continue;
                if (!field.list) {
                    f(field, field.address(*c));
                    continue;
                }
                for (std::size_t i = 0; i < field.listSize(*c); ++i)
                    f(field, field.listElement(*c, i));
            }
        }
    }

    // The object a reference field points at, if it is in this scene (and, for a
    // component, of a registered type).
    const SceneObject* targetOf(const FieldInfo& f, void* at) const {
        const SceneObject* target = nullptr;
        if (f.kind == FieldKind::Object) {
            target = static_cast<ObjectRef*>(at)->get();
        } else {
            const Component* c = static_cast<ComponentRefBase*>(at)->getComponent();
            if (c && registry_.typeOf(*c)) target = &c->object();
        }
        // run() marks targets through this same test, which is how a target gets its entry in ids_
        // before reference() asks for it with at(). Loosening the test for one of them would break
        // that lookup.
        return target && inScene_.contains(key(target->handle())) && &target->scene() == &scene_
                   ? target
                   : nullptr;
    }

    OrderedJson reference(const FieldInfo& f, void* at) const {
        const SceneObject* target = targetOf(f, at);
        if (!target) return nullptr;
        OrderedJson r;
        r["id"] = ids_.at(key(target->handle()));
        if (f.kind == FieldKind::Component) {
            // targetOf() has already found this component to be set and of a registered type, so
            // neither pointer is null here.
            const Component* c = static_cast<ComponentRefBase*>(at)->getComponent();
            const ComponentType* type = registry_.typeOf(*c);
            // Counts the live components of the same type that stand before the target. On an
            // object with components A, B, A, a reference to the second A gets index 1, and one to
            // the first A gets no index key.
            int index = 0;
            for (const auto& other : target->components()) {
                if (other.get() == c) break;
                if (!other->removed() && registry_.typeOf(*other) == type) ++index;
            }
            r["component"] = type->name;
            if (index > 0) r["index"] = index;
        }
        return r;
    }

    // The kind must match what the address really points at, because each case casts without a
    // check. List elements come through here one at a time, so a list needs no case of its own.
    OrderedJson value(const FieldInfo& f, void* at) const {
        switch (f.kind) {
            case FieldKind::Int:
                return *static_cast<int*>(at);
            case FieldKind::Float:
                return number(*static_cast<float*>(at));
            case FieldKind::Bool:
                return *static_cast<bool*>(at);
            case FieldKind::String:
                return *static_cast<std::string*>(at);
            case FieldKind::Vec2:
                return vector(*static_cast<glm::vec2*>(at));
            case FieldKind::Vec3:
                return vector(*static_cast<glm::vec3*>(at));
            case FieldKind::Color:
                return vector(*static_cast<glm::vec4*>(at));
            case FieldKind::Object:
            case FieldKind::Component:
                return reference(f, at);
            case FieldKind::AudioClip:
                return asset(static_cast<AudioClipRef*>(at)->name);
            case FieldKind::Texture:
                return asset(static_cast<TextureRef*>(at)->name);
            case FieldKind::Mesh:
                return asset(static_cast<MeshRef*>(at)->name);
            case FieldKind::Material:
                return asset(static_cast<MaterialRef*>(at)->name);
            case FieldKind::Template:
                return asset(static_cast<TemplateRef*>(at)->name);
        }
        return nullptr;
    }

    // An unset asset must be written as null: decodeAsset() refuses an empty string as a name.
    static OrderedJson asset(const std::string& name) {
        return name.empty() ? OrderedJson(nullptr) : OrderedJson(name);
    }

    OrderedJson component(Component& c, const ComponentType& type) const {
        OrderedJson j;
        j["type"] = type.name;
        // Written only when it differs from the usual state, unlike the fields below, which are
        // written whatever their values.
        if (!c.enabled()) j["enabled"] = false;
        if (type.fields.empty()) return j;
        // This reference points into j, whose ordered keys are stored in a vector. Adding another
        // key to j while it is in use could move the storage and leave it dangling, so new keys
        // belong above this line.
        OrderedJson& fields = j["fields"] = OrderedJson::object();
        for (const FieldInfo& f : type.fields) {
            if (!f.list) {
                fields[f.name] = value(f, f.address(c));
                continue;
            }
            OrderedJson list = OrderedJson::array();
            for (std::size_t i = 0; i < f.listSize(c); ++i)
                list.push_back(value(f, f.listElement(c, i)));
            fields[f.name] = std::move(list);
        }
        return j;
    }

    // Keys appear in the order they are set here, since the JSON type keeps insertion order. Id
    // and name come first, and keys at their plain values are left out to keep the text short.
    OrderedJson object(const SceneObject& o) const {
        OrderedJson j;
        if (auto it = ids_.find(key(o.handle())); it != ids_.end()) j["id"] = it->second;
        j["name"] = o.name();
        if (o.tag() != "Untagged") j["tag"] = o.tag();
        if (o.layer() != 0) j["layer"] = o.layer();
        if (!o.activeSelf()) j["active"] = false;
        // The comparison is exact, so even a tiny offset is written and not lost on the way back.
        if (o.localPosition() != glm::vec3(0.0f)) j["position"] = vector(o.localPosition());
        if (o.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            const glm::quat& q = o.localRotation();
            // The order is w, x, y, z, the one readRotation() expects of four numbers. Three
            // numbers would be read as Euler angles, so all four must be written.
            j["rotation"] =
                OrderedJson::array({number(q.w), number(q.x), number(q.y), number(q.z)});
        }
        if (o.localScale() != glm::vec3(1.0f)) j["scale"] = vector(o.localScale());
        OrderedJson components = OrderedJson::array();
        for (const auto& c : o.components())
            if (const ComponentType* type = c->removed() ? nullptr : registry_.typeOf(*c))
                components.push_back(component(*c, *type));
        if (!components.empty()) j["components"] = std::move(components);
        // Nesting is what records the parent, so there is no key for it. Empty child slots are
        // skipped, and an object without children gets no key at all.
        OrderedJson children = OrderedJson::array();
        for (std::size_t i = 0; i < o.children().size(); ++i)
            if (const SceneObject* c = o.child(i)) children.push_back(object(*c));
        if (!children.empty()) j["children"] = std::move(children);
        return j;
    }

    const Scene& scene_;
    const ComponentRegistry& registry_;
    std::vector<const SceneObject*> order_;
    // Keys of the objects found by collect(), and of those among them that some written reference
    // points at.
    std::unordered_set<std::uint64_t> inScene_, referenced_;
    // Holds referenced objects only; object() takes a missing entry to mean that no id is written.
    std::unordered_map<std::uint64_t, std::string> ids_;
};

}  // namespace

// The text ends with a newline, also for a scene without objects, where "objects" is an empty
// array inside a document of three lines.
std::string dumpScene(const Scene& scene, const ComponentRegistry& registry) {
    return Dumper(scene, registry).run();
}

}  // namespace sw
