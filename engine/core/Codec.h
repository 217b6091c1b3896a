/*
 * Converts typed fields to scene data and back, with one Codec specialisation per kind of type,
 * chosen at compile time; a type without one does not compile. Lists and records call the codecs
 * of what they hold, so nested data is handled recursively, and on a bad value each level puts its
 * index or field name in front of the message. The RefCodec is handed down through these calls for
 * the references at the bottom; plain values ignore it. Records describe themselves through a
 * static Reflect, which RecordReflect turns into a field list.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Conversions between field types and scene data. Read throws DataError saying what it expected.
template <class T, class Enable = void>
struct Codec;

// Declared ahead because the IsRecord test has to name it; the definition comes after the codecs,
// which its field() uses.
template <class S>
class RecordReflect;

// Enums name their values once: ENGINE_ENUM(Space, {"World", Space::World}, {"Self", Space::Self})
template <class E>
struct EnumNames;

// Specialises EnumNames, so it must stand at global or engine namespace scope and before the first
// use of Codec<E>. The variadic part is needed because the braced pairs contain commas. Write
// takes the first name whose value matches.
#define ENGINE_ENUM(E, ...)                                                         \
    template <>                                                                     \
    struct engine::EnumNames<E> {                                                   \
        static const std::vector<std::pair<const char*, E>>& values() {             \
            static const std::vector<std::pair<const char*, E>> v{__VA_ARGS__};     \
            return v;                                                               \
        }                                                                           \
    };

template <class S>
concept IsRecord = requires(RecordReflect<S>& r) { S::Reflect(r); };

template <class E>
concept HasEnumNames = requires { EnumNames<E>::values(); };

inline std::string KindOf(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::boolean: return "a bool";
        case Value::value_t::string: return "a text";
        case Value::value_t::array: return "a list";
        case Value::value_t::object: return "an object";
        default: return "a number";
    }
}

[[noreturn]] inline void Expected(const std::string& what, const Value& v) {
    throw DataError("expected " + what + ", got " + KindOf(v));
}

// A number that fits a float: NaN, infinities and values past the float range are refused.
inline float ReadFloat(const Value& v, const std::string& what) {
    if (!v.is_number()) Expected(what, v);
    // Read as a double first, so 1e39 can still be seen and refused; the limit of 3.4e38 sits just
    // under the largest float.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 3.4e38)
        throw DataError("expected " + what + " within the float range, got " + v.dump());
    return static_cast<float>(d);
}

// Lists in scene data stay small; a huge one is a mistake, not a level.
inline constexpr size_t kMaxListSize = 100000;

template <>
struct Codec<bool> {
    static const char* name() { return "bool"; }
    static Value Write(bool b, RefCodec*) { return b; }
    // Whole numbers count too, nonzero as true, so 0 and 1 work; 1.0 is refused.
    static void Read(bool& out, const Value& v, RefCodec*) {
        if (v.is_boolean()) out = v.get<bool>();
        else if (v.is_number_integer()) out = v.get<int64_t>() != 0;
        else Expected("a bool", v);
    }
};

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static const char* name() { return sizeof(I) > 4 ? "int64" : "int"; }
    static Value Write(I i, RefCodec*) { return static_cast<int64_t>(i); }
    static void Read(I& out, const Value& v, RefCodec*) {
        using L = std::numeric_limits<I>;
        auto refuse = [&] {
            throw DataError("expected a whole number from " + std::to_string(L::min()) + " to " +
                            std::to_string(L::max()) + ", got " + v.dump());
        };
        // Tested first because is_number_integer also holds for unsigned values, and one above the
        // int64 maximum would come out negative there.
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(L::max())) refuse();
            out = static_cast<I>(u);
        } else if (v.is_number_integer()) {
            const int64_t n = v.get<int64_t>();
            if (n < static_cast<int64_t>(L::min()) ||
                (n > 0 && static_cast<uint64_t>(n) > static_cast<uint64_t>(L::max())))
                refuse();
            out = static_cast<I>(n);
        } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) {
            // A float with no fraction, such as 3.0, is taken as whole. The upper bound is
            // exclusive at max + 1 because the int64 maximum has no exact double: it rounds to
            // 2^63, which a <= test would let through to an overflowing cast.
            const double d = v.get<double>();
            if (!(d >= static_cast<double>(L::min()) && d < static_cast<double>(L::max()) + 1.0))
                refuse();
            out = static_cast<I>(d);
        } else {
            Expected("a whole number", v);
        }
    }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static const char* name() { return "float"; }
    static Value Write(F f, RefCodec*) { return static_cast<double>(f); }
    // double fields take this path too, so they keep float range and precision.
    static void Read(F& out, const Value& v, RefCodec*) {
        out = static_cast<F>(ReadFloat(v, "a number"));
    }
};

template <>
struct Codec<std::string> {
    static const char* name() { return "text"; }
    static Value Write(const std::string& s, RefCodec*) { return s; }
    static void Read(std::string& out, const Value& v, RefCodec*) {
        if (!v.is_string()) Expected("a text", v);
        out = v.get<std::string>();
    }
};

// Takes a list of exactly N numbers or an object with named axes, where an absent axis is 0: {"y":
// 2} as a vec3 gives (0, 2, 0). out must point at N floats in a row, which the vector codecs get
// from &out.x.
template <int N>
inline void ReadFloats(float* out, const Value& v, const char* what) {
    static const char* keys[] = {"x", "y", "z", "w"};
    if (v.is_array() && v.size() == N) {
        for (int i = 0; i < N; ++i) out[i] = ReadFloat(v[i], what);
    } else if (v.is_object()) {
        // Unknown keys are looked for before anything is written, so {"x": 1, "z": 2} for a vec2
        // is refused with out untouched.
        for (auto it = v.begin(); it != v.end(); ++it) {
            int i = 0;
            while (i < N && it.key() != keys[i]) ++i;
            if (i == N)
                throw DataError("expected " + std::string(what) + ", got the unknown key \"" +
                                it.key() + "\"");
        }
        for (int i = 0; i < N; ++i)
            out[i] = v.contains(keys[i]) ? ReadFloat(v[keys[i]], what) : 0.0f;
    } else {
        Expected(what, v);
    }
}

template <>
struct Codec<glm::vec2> {
    static const char* name() { return "vec2"; }
    static Value Write(const glm::vec2& p, RefCodec*) { return Value::array({p.x, p.y}); }
    static void Read(glm::vec2& out, const Value& v, RefCodec*) { ReadFloats<2>(&out.x, v, "[x, y]"); }
};
template <>
struct Codec<glm::vec3> {
    static const char* name() { return "vec3"; }
    static Value Write(const glm::vec3& p, RefCodec*) { return Value::array({p.x, p.y, p.z}); }
    static void Read(glm::vec3& out, const Value& v, RefCodec*) { ReadFloats<3>(&out.x, v, "[x, y, z]"); }
};
template <>
struct Codec<glm::vec4> {
    static const char* name() { return "vec4"; }
    static Value Write(const glm::vec4& p, RefCodec*) { return Value::array({p.x, p.y, p.z, p.w}); }
    static void Read(glm::vec4& out, const Value& v, RefCodec*) { ReadFloats<4>(&out.x, v, "[x, y, z, w]"); }
};
// Rotations are written as Euler degrees, the way designers think of them.
template <>
struct Codec<glm::quat> {
    static const char* name() { return "rotation"; }
    static Value Write(const glm::quat& q, RefCodec*) {
        glm::vec3 e = math::ToEuler(q);
        return Value::array({e.x, e.y, e.z});
    }
    static void Read(glm::quat& out, const Value& v, RefCodec*) {
        // Four numbers are a quaternion in x, y, z, w order; other forms are tried as Euler
        // degrees. glm's constructor takes w first, hence f[3] in front, and normalize evens out
        // the length: [0, 0, 0, 2] becomes no rotation.
        if (v.is_array() && v.size() == 4) {
            float f[4];
            ReadFloats<4>(f, v, "[x, y, z, w]");
            out = glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
            return;
        }
        glm::vec3 e;
        ReadFloats<3>(&e.x, v, "Euler degrees [x, y, z]");
        out = math::FromEuler(e);
    }
};

Color ParseColor(const Value& v);
std::string ColorHex(const Color& c);

template <>
struct Codec<Color> {
    static const char* name() { return "colour"; }
    static Value Write(const Color& c, RefCodec*) { return Value::array({c.r, c.g, c.b, c.a}); }
    static void Read(Color& out, const Value& v, RefCodec*) { out = ParseColor(v); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* name() { return "enum"; }
    // A value without a name, such as a combination of flags, is written as its number, which Read
    // takes back.
    static Value Write(E e, RefCodec*) {
        if constexpr (HasEnumNames<E>)
            for (auto& [n, val] : EnumNames<E>::values())
                if (val == e) return n;
        return static_cast<int64_t>(e);
    }
    static void Read(E& out, const Value& v, RefCodec*) {
        if (v.is_number_integer()) {
            const int64_t n = v.get<int64_t>();
            // A value the enum names, or (flag sets such as axis locks) a combination of its
            // named bits; a stray number past every named bit is no state at all.
            if constexpr (HasEnumNames<E>) {
                // With names for 1, 2 and 4, bits is 7: 5 passes as 4 + 1, while 8 leaves a bit
                // outside and is refused. A negative number passes just when a name has that
                // value.
                bool known = false;
                int64_t bits = 0;
                for (auto& [name, val] : EnumNames<E>::values()) {
                    known |= static_cast<int64_t>(val) == n;
                    bits |= static_cast<int64_t>(val);
                }
                if (!known && (n < 0 || (n & ~bits) != 0))
                    throw DataError("expected an enum name or value, got " + std::to_string(n));
            }
            out = static_cast<E>(n);
            return;
        }
        if constexpr (HasEnumNames<E>) {
            if (v.is_string()) {
                std::string names;
                for (auto& [n, val] : EnumNames<E>::values()) {
                    if (v.get<std::string>() == n) {
                        out = val;
                        return;
                    }
                    names += names.empty() ? n : std::string(", ") + n;
                }
                throw DataError("expected one of " + names + ", got \"" + v.get<std::string>() + "\"");
            }
        }
        Expected("an enum name or value", v);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string name() { return std::string("list<") + Codec<T>::name() + ">"; }
    static Value Write(const std::vector<T>& list, RefCodec* refs) {
        Value a = Value::array();
        for (const auto& e : list) a.push_back(Codec<T>::Write(e, refs));
        return a;
    }
    static void Read(std::vector<T>& out, const Value& v, RefCodec* refs) {
        if (!v.is_array()) Expected("a list", v);
        // Checked before the allocation below, so an oversized list costs nothing. The entries are
        // then read into result and moved to out at the end; a bad one leaves the old list whole.
        if (v.size() > kMaxListSize)
            throw DataError("expected a list of at most " + std::to_string(kMaxListSize) +
                            " entries, got " + std::to_string(v.size()));
        std::vector<T> result(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                // vector<bool> packs its entries and has no bool& to hand out, so each goes
                // through a local.
                if constexpr (std::is_same_v<T, bool>) {
                    bool b = false;
                    Codec<bool>::Read(b, v[i], refs);
                    result[i] = b;
                } else {
                    Codec<T>::Read(result[i], v[i], refs);
                }
            } catch (const DataError& e) {
                throw DataError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        out = std::move(result);
    }
};

// References to objects and components: a scene path, {"path": P, "type": T}, or null.
template <class T>
struct Codec<Ref<T>> {
    static std::string name() {
        if constexpr (std::is_same_v<T, GameObject>) return "Ref<GameObject>";
        else {
            const TypeInfo* t = TypeOf<T>();
            return "Ref<" + (t ? t->name : std::string("?")) + ">";
        }
    }
    static Value Write(const Ref<T>& r, RefCodec* refs) {
        T* p = r.get();
        // A reference to a component is written as its object; which component it was comes back
        // from T when read. Without a RefCodec the object cannot be named, so null is written.
        if (!p || !refs) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return refs->WriteObject(p);
        else return refs->WriteObject(p->gameObject());
    }
    static void Read(Ref<T>& out, const Value& v, RefCodec* refs) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        // null is settled above, so a reference can still be cleared where no RefCodec is at hand.
        if (!refs) throw DataError("references cannot be set here");
        GameObject* go = refs->ReadObject(v);
        if (!go) {
            out = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = go;
        } else {
            T* c = go->GetComponent<T>();
            // The message cuts T's name out of name(): "Ref<Collider>" has 13 characters, so
            // substr(4, 8) gives "Collider".
            if (!c) throw DataError("expected a " + name().substr(4, name().size() - 5) +
                                    " on object \"" + go->name + "\"");
            out = c;
        }
    }
};

template <class S>
    requires IsRecord<S>
struct Codec<S> {
    // A constant, so naming a record's type does not ask for its field list: a record holding a
    // list of its own kind can be described without Fields() calling itself.
    static const char* name() { return "record"; }
    static Value Write(const S& s, RefCodec* refs);
    static void Read(S& out, const Value& v, RefCodec* refs);
};

// Field lists of nested records (plain structs with a static Reflect).
template <class S>
class RecordReflect {
public:
    // The stored functions capture the member pointer alone and get the object as void*, so self
    // must really point at an S. Codec<F> is picked here, which lets a field be a list or another
    // record.
    template <class F>
    RecordReflect& field(const char* name, F S::*member) {
        fields.push_back(FieldInfo{
            name, Codec<F>::name(),
            [member](const void* self, RefCodec* refs) {
                return Codec<F>::Write(static_cast<const S*>(self)->*member, refs);
            },
            [member](void* self, const Value& v, RefCodec* refs) {
                Codec<F>::Read(static_cast<S*>(self)->*member, v, refs);
            }});
        return *this;
    }
    static const std::vector<FieldInfo>& Fields() {
        // Built on first use and shared from then on; the fields stand in the order Reflect adds
        // them.
        static const std::vector<FieldInfo> list = [] {
            RecordReflect r;
            S::Reflect(r);
            return r.fields;
        }();
        return list;
    }
    std::vector<FieldInfo> fields;
};

template <class S>
    requires IsRecord<S>
Value Codec<S>::Write(const S& s, RefCodec* refs) {
    Value o = Value::object();
    for (const auto& f : RecordReflect<S>::Fields()) o[f.name] = f.get(&s, refs);
    return o;
}

// Fields the data leaves out keep the value out already has, so struct defaults survive; a key
// that matches no field is refused.
template <class S>
    requires IsRecord<S>
void Codec<S>::Read(S& out, const Value& v, RefCodec* refs) {
    if (!v.is_object()) Expected("an object of fields", v);
    const auto& fields = RecordReflect<S>::Fields();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (const auto& candidate : fields)
            if (candidate.name == it.key()) f = &candidate;
        if (!f) throw DataError("unknown field \"" + it.key() + "\"");
        try {
            f->set(&out, it.value(), refs);
        } catch (const DataError& e) {
            // With each level adding its part, a bad entry in a list of records reads like
            // .points: [2]: .x: expected a number, got a text.
            throw DataError("." + it.key() + ": " + e.what());
        }
    }
}

}  // namespace engine
