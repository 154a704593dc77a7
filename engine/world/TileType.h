#pragma once
// Run-time description of a tile class: its name, base class, factory and the
// fields a tile asset file may set. Each tile class declares itself once:
//
//   class WaterTile : public Tile {
//       VX_TILE(WaterTile, Tile)
//   public:
//       bool deep = false;
//       static void Describe(TileTypeBuilder<WaterTile>& t) { t.Field("deep", &WaterTile::deep); }
//   };
//   // WaterTile.cpp, inside the class's namespace:
//   VX_REGISTER_TILE(WaterTile)
//
// Fields use the same value formats as component fields (FieldCodec.h), except
// references to scene objects, which a shared asset cannot hold.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/FieldReader.h"

namespace vx {

class TileBase;

struct TileField {
    std::string name;
    std::function<void(TileBase& tile, const Json& value, const FieldReader& reader)> read;
    std::function<Json(const TileBase& tile, const FieldWriter& writer)> write;
};

class TileType {
public:
    std::string name;
    const TileType* base = nullptr;
    std::function<std::shared_ptr<TileBase>()> factory; // empty for abstract classes
    std::vector<TileField> fields;                      // this class's own

    bool IsA(const TileType& other) const;
    /// Every field of the class and its bases, base classes first.
    std::vector<const TileField*> AllFields() const;
};

template <class T> class TileTypeBuilder {
public:
    explicit TileTypeBuilder(TileType& type) : type_(type) {}

    template <class M> TileTypeBuilder& Field(std::string name, M T::*member) {
        TileField f;
        f.name = std::move(name);
        f.read = [member](TileBase& tile, const Json& j, const FieldReader& r) {
            FieldCodec<M>::Read(j, static_cast<T&>(tile).*member, r);
        };
        f.write = [member](const TileBase& tile, const FieldWriter& w) -> Json {
            return FieldCodec<M>::Write(static_cast<const T&>(tile).*member, w);
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

private:
    TileType& type_;
};

/// A tile class that declares fields: static void Describe(TileTypeBuilder<T>&).
template <class T>
concept DescribesTile = std::is_same_v<decltype(&T::Describe), void (*)(TileTypeBuilder<T>&)>;

template <class T> TileType BuildTileType(const char* name) {
    TileType t;
    t.name = name;
    t.base = &T::Super::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.factory = [] { return std::shared_ptr<TileBase>(std::make_shared<T>()); };
    if constexpr (DescribesTile<T>) {
        TileTypeBuilder<T> b(t);
        T::Describe(b);
    }
    return t;
}

} // namespace vx

/// Declares a tile class's run-time type. Put it first in the class body.
#define VX_TILE(Class, Base)                                                                                 \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static const ::vx::TileType& StaticType();                                                               \
    const ::vx::TileType& Type() const override {                                                            \
        return StaticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:

/// Defines and registers the tile type by its class name; in the class's .cpp file.
#define VX_REGISTER_TILE(Class)                                                                              \
    const ::vx::TileType& Class::StaticType() {                                                              \
        static const ::vx::TileType type = ::vx::BuildTileType<Class>(#Class);                               \
        return type;                                                                                         \
    }                                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const bool vxTileRegistered##Class =                                                    \
        ::vx::TileRegistry::Instance().Add(&Class::StaticType());                                            \
    }
