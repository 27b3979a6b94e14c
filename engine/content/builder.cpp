// Building: a checked plan becomes objects. Everything that can be wrong was found while
// planning, so nothing here fails; the scene is not live yet, so no hook runs before every
// field is set.

#include <cassert>

#include "engine/content/content.h"
#include "engine/content/plan.h"

namespace sw {

namespace {

// What has been built so far, indexed as the plan is: objects[i] comes from plan.objects[i] and
// components[i][k] from its k-th component, so the indices in a PlannedRef look up directly.
struct Made {
    std::vector<SceneObject*> objects;
    std::vector<std::vector<Component*>> components;
};

// Writes one planned value into a field's memory. The casts are unchecked, so `at` must point at
// storage of the type f.kind stands for, and the value must hold the matching alternative.
void store(const FieldInfo& f, void* at, const PlannedValue& v, const Made& made) {
    switch (f.kind) {
        case FieldKind::Int:
            *static_cast<int*>(at) = std::get<int>(v);
            return;
        case FieldKind::Float:
            *static_cast<float*>(at) = std::get<float>(v);
            return;
        case FieldKind::Bool:
            *static_cast<bool*>(at) = std::get<bool>(v);
            return;
        case FieldKind::String:
            *static_cast<std::string*>(at) = std::get<std::string>(v);
            return;
        case FieldKind::Vec2:
            *static_cast<glm::vec2*>(at) = std::get<glm::vec2>(v);
            return;
        case FieldKind::Vec3:
            *static_cast<glm::vec3*>(at) = std::get<glm::vec3>(v);
            return;
        case FieldKind::Color:
            *static_cast<glm::vec4*>(at) = std::get<glm::vec4>(v);
            return;
        case FieldKind::Object: {
            // A negative object index is a null reference.
            const PlannedRef& r = std::get<PlannedRef>(v);
            static_cast<ObjectRef*>(at)->assign(
                r.object >= 0 ? made.objects[static_cast<std::size_t>(r.object)] : nullptr);
            return;
        }
        case FieldKind::Component: {
            // Both indices are needed here: object 2, component 1 reads made.components[2][1]. The
            // component index is not looked at when the object index is negative.
            const PlannedRef& r = std::get<PlannedRef>(v);
            static_cast<ComponentRefBase*>(at)->assign(
                r.object >= 0 ? made.components[static_cast<std::size_t>(r.object)]
                                               [static_cast<std::size_t>(r.component)]
                              : nullptr);
            return;
        }
        // Assets and templates are stored by name only; nothing is loaded at this point.
        case FieldKind::AudioClip:
            static_cast<AudioClipRef*>(at)->name = std::get<std::string>(v);
            return;
        case FieldKind::Texture:
            static_cast<TextureRef*>(at)->name = std::get<std::string>(v);
            return;
        case FieldKind::Mesh:
            static_cast<MeshRef*>(at)->name = std::get<std::string>(v);
            return;
        case FieldKind::Material:
            static_cast<MaterialRef*>(at)->name = std::get<std::string>(v);
            return;
        case FieldKind::Template:
            static_cast<TemplateRef*>(at)->name = std::get<std::string>(v);
            return;
    }
}

// A plain field takes the first planned value, so its list of values must not be empty; a list
// field may have none and then ends up empty.
void storeField(Component& c, const PlannedField& pf, const Made& made) {
    const FieldInfo& f = *pf.field;
    if (!f.list) {
        store(f, f.address(c), pf.values.front(), made);
        return;
    }
    // The list gets its full size before any element is written, so every index passed to
    // listElement exists.
    f.listResize(c, pf.values.size());
    for (std::size_t i = 0; i < pf.values.size(); ++i)
        store(f, f.listElement(c, i), pf.values[i], made);
}

}  // namespace

// Works in two passes: the first makes objects and their components, the second fills in the
// component fields.
std::vector<SceneObject*> buildPlan(const ScenePlan& plan, Scene& scene, SceneObject* parent) {
    assert(!scene.live() && "content is built into a scene before it goes live");
    Made made;
    made.objects.reserve(plan.objects.size());
    // Sized up front, unlike the objects, so that components[i] exists even for an object that has
    // none.
    made.components.resize(plan.objects.size());
    for (std::size_t i = 0; i < plan.objects.size(); ++i) {
        const PlannedObject& p = plan.objects[i];
        // A parent must stand before its children in the plan: while object 5 is being made,
        // made.objects holds only 0 to 4. A negative parent index puts the object under the
        // caller's `parent`.
        SceneObject* under =
            p.parent >= 0 ? made.objects[static_cast<std::size_t>(p.parent)] : parent;
        SceneObject& o = scene.createObject(p.name, under);
        o.setTag(p.tag);
        o.setLayer(p.layer);
        o.setActive(p.active);
        o.setLocalPosition(p.position);
        o.setLocalRotation(p.rotation);
        o.setLocalScale(p.scale);
        made.objects.push_back(&o);
        for (const PlannedComponent& pc : p.components) {
            std::unique_ptr<Component> c = pc.type->make();
            // Set while the component is still unattached, so addComponent receives it with its
            // planned enabled state.
            c->setEnabled(pc.enabled);
            made.components[i].push_back(
                &o.addComponent(std::move(c), pc.type->hooks, pc.type->clone));
        }
    }
    // References may point at anything in the plan, so fields go in once every object exists.
    for (std::size_t i = 0; i < plan.objects.size(); ++i) {
        const auto& components = plan.objects[i].components;
        for (std::size_t k = 0; k < components.size(); ++k)
            for (const PlannedField& pf : components[k].fields)
                storeField(*made.components[i][k], pf, made);
    }
    std::vector<SceneObject*> roots;
    // Plan roots are indices into the objects, and the result keeps their order.
    for (std::int32_t r : plan.roots) roots.push_back(made.objects[static_cast<std::size_t>(r)]);
    return roots;
}

}  // namespace sw
