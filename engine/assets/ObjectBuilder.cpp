/*
 * Builds a tree of scene objects from its JSON description, either from nothing or on top of a
 * template. Each object goes through the same order: creation, properties, components, overrides,
 * then children by recursion. References go into the caller's scope, which has to be resolved
 * after the whole tree is built. Most mistakes are recorded and the build goes on, so one load can
 * report many of them.
 */
#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Json.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace vx {

namespace {
// Stops a template that contains itself, directly or through others, from recursing without end.
constexpr int MAX_TEMPLATE_DEPTH = 24;
// A key that is read below but not listed here would still be reported as unknown, so a new key
// has to be added in both places.
const std::initializer_list<std::string_view> OBJECT_KEYS = {"name",     "tag",      "layer",    "active",
                                                             "position", "rotation", "scale",    "components",
                                                             "children", "template", "overrides"};

std::string ChildPlace(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}
} // namespace

// The caller owns the result. It is null only when the description is not an object or its
// template cannot be built; other errors still give an object.
std::unique_ptr<SceneObject> ObjectBuilder::Build(const Json& description, ReferenceScope& scope,
                                                  const std::string& parentPath) {
    if (!description.is_object()) {
        Error(parentPath.empty() ? "(top)" : parentPath, "an object must be described by a JSON object");
        return nullptr;
    }
    // Stands in when the name is absent or not a string; in the second case ReadProperties reports
    // the wrong type.
    std::string name = "Object";
    if (auto n = description.find("name"); n != description.end() && n->is_string())
        name = n->get<std::string>();
    std::string place = ChildPlace(parentPath, name);

    for (auto it = description.begin(); it != description.end(); ++it) {
        bool known = false;
        for (auto k : OBJECT_KEYS)
            known = known || it.key() == k;
        if (!known) Error(place, "unknown key \"" + it.key() + "\"");
    }

    std::unique_ptr<SceneObject> object;
    if (description.contains("template")) {
        object = FromTemplate(description, place);
        if (!object) return nullptr;
        // Without a name of its own the object keeps the template's, so later messages use that
        // name instead of "Object".
        if (!description.contains("name")) place = ChildPlace(parentPath, object->name);
    } else {
        if (description.contains("overrides")) Error(place, "\"overrides\" needs a \"template\"");
        object = engine_.GetWorld().CreateDetached(name);
    }
    // Only keys that are present are applied, so on an object made from a template the others keep
    // the template's values.
    ReadProperties(*object, description, place);

    if (auto comps = description.find("components"); comps != description.end()) {
        if (!comps->is_array())
            Error(place, "\"components\" must be an array");
        else
            for (const Json& c : *comps)
                AddComponent(*object, c, scope, place);
    }
    // Runs before the children below are attached, so a path here cannot reach an object added by
    // this description's own "children". References inside the overrides can, as they are resolved
    // later.
    if (auto ov = description.find("overrides"); ov != description.end())
        ApplyOverrides(*object, *ov, scope, place);
    if (auto children = description.find("children"); children != description.end()) {
        if (!children->is_array())
            Error(place, "\"children\" must be an array");
        else
            for (const Json& c : *children) {
                auto child = Build(c, scope, place);
                if (child) {
                    // The parent owns the child through children_, while parent_ is a plain
                    // pointer back. A child that failed to build is left out and its siblings are
                    // still built.
                    child->parent_ = object.get();
                    object->children_.push_back(std::move(child));
                }
            }
    }
    return object;
}

std::unique_ptr<SceneObject> ObjectBuilder::FromTemplate(const Json& description, const std::string& place) {
    const Json& t = description["template"];
    if (!t.is_string()) {
        Error(place, "\"template\" must be a content path");
        return nullptr;
    }
    // The depth grows by one with each template inside another: a builder at depth 23 still loads
    // one and passes on 24, and a builder at 24 refuses.
    if (depth_ >= MAX_TEMPLATE_DEPTH) {
        Error(place, "templates nest too deeply (does \"" + t.get<std::string>() + "\" contain itself?)");
        return nullptr;
    }
    auto tpl = engine_.Assets().Load<Template>(t.get<std::string>());
    if (!tpl) {
        Error(place, "cannot load template \"" + t.get<std::string>() + "\"");
        return nullptr;
    }
    // This file's scope is not passed on, so references inside the template cannot join the ones
    // pending here. Its errors go to the same list.
    return tpl->Build(engine_, errors_, depth_ + 1);
}

void ObjectBuilder::ReadProperties(SceneObject& o, const Json& description, const std::string& place) {
    // No scope is needed, as none of these values is a reference. The suffixes below complete the
    // place, as in "file: Canvas/Chamber: scale".
    FieldReader r(engine_.Assets(), errors_, nullptr, file_ + ": " + place);
    if (auto v = description.find("name"); v != description.end())
        FieldCodec<std::string>::Read(*v, o.name, r.Sub(": name"));
    if (auto v = description.find("tag"); v != description.end())
        FieldCodec<std::string>::Read(*v, o.tag, r.Sub(": tag"));
    if (auto v = description.find("layer"); v != description.end())
        FieldCodec<int>::Read(*v, o.layer, r.Sub(": layer"));
    if (auto v = description.find("position"); v != description.end())
        FieldCodec<Vec3>::Read(*v, o.transform.localPosition, r.Sub(": position"));
    if (auto v = description.find("rotation"); v != description.end())
        FieldCodec<float>::Read(*v, o.transform.localRotation, r.Sub(": rotation"));
    if (auto v = description.find("scale"); v != description.end()) {
        // A single number scales both axes, so 2 gives {2, 2}; anything else has to be an [x, y]
        // pair.
        if (v->is_number())
            o.transform.localScale = {v->get<float>(), v->get<float>()};
        else
            FieldCodec<Vec2>::Read(*v, o.transform.localScale, r.Sub(": scale"));
    }
    if (auto v = description.find("active"); v != description.end()) {
        // Read into a local because the state is changed through SetActive, not by writing a
        // field.
        bool active = true;
        FieldCodec<bool>::Read(*v, active, r.Sub(": active"));
        o.SetActive(active);
    }
}

void ObjectBuilder::AddComponent(SceneObject& o, const Json& description, ReferenceScope& scope,
                                 const std::string& place) {
    if (!description.is_object() || !description.contains("type") || !description["type"].is_string()) {
        Error(place, "a component needs a \"type\"");
        return;
    }
    const std::string typeName = description["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type) return Error(place, "unknown component type \"" + typeName + "\"");
    // Such a type can still be named in "overrides", where it matches components derived from it.
    if (!type->factory)
        return Error(place, "component type \"" + typeName + "\" cannot be created on its own");
    Component* c = o.AddComponent(*type);
    FieldReader r(engine_.Assets(), errors_, &scope, file_ + ": " + place + ": " + typeName);
    // The two skipped keys belong to the description itself and would otherwise be reported as
    // unknown fields.
    ReadDeclaredFields(c, type->AllFields(), description, r, {"type", "enabled"});
    // Applied after the fields, so the plain values are in place when SetEnabled runs. References
    // to objects are still pending at that point.
    if (auto e = description.find("enabled"); e != description.end()) {
        bool enabled = true;
        FieldCodec<bool>::Read(*e, enabled, r.Sub(".enabled"));
        c->SetEnabled(enabled);
    }
}

// Expects two levels, object path and then component type, with the fields inside. An entry that
// fails is reported and skipped, and the others still apply.
void ObjectBuilder::ApplyOverrides(SceneObject& root, const Json& overrides, ReferenceScope& scope,
                                   const std::string& place) {
    if (!overrides.is_object()) return Error(place, "\"overrides\" must map object paths to components");
    for (auto byPath = overrides.begin(); byPath != overrides.end(); ++byPath) {
        // An empty key adds nothing to the place, so messages about it name the root itself.
        std::string targetPlace = byPath.key().empty() ? place : place + "/" + byPath.key();
        SceneObject* target = root.FindPath(byPath.key());
        if (!target) {
            Error(targetPlace, "the template has no object at \"" + byPath.key() + "\"");
            continue;
        }
        if (!byPath.value().is_object()) {
            Error(targetPlace, "overrides must map component types to fields");
            continue;
        }
        for (auto byType = byPath.value().begin(); byType != byPath.value().end(); ++byType) {
            const TypeInfo* type = TypeRegistry::Instance().Find(byType.key());
            Component* c = nullptr;
            if (type)
                for (const auto& comp : target->Components())
                    if (comp->Type().IsA(*type)) {
                        c = comp.get();
                        break;
                    }
            // Reached both for a type name the registry does not know and for a known type this
            // object lacks.
            if (!c) {
                Error(targetPlace, "no component \"" + byType.key() + "\" to override");
                continue;
            }
            FieldReader r(engine_.Assets(), errors_, &scope,
                          file_ + ": " + targetPlace + ": " + byType.key());
            if (!byType.value().is_object()) {
                r.Error("overrides must be an object of fields");
                continue;
            }
            // Uses the fields of the component's actual type, so an override under a base type's
            // name can also set fields of the derived type. Fields not mentioned keep the
            // template's values.
            ReadDeclaredFields(c, c->Type().AllFields(), byType.value(), r, {"enabled"});
            if (auto e = byType.value().find("enabled"); e != byType.value().end() && e->is_boolean())
                c->SetEnabled(e->get<bool>());
        }
    }
}

} // namespace vx
