/*
 * Turns a component class's registration block into a TypeInfo full of type-erased callbacks.
 * Register adds the entry to the TypeRegistry, then runs the type's body with a Reflect that
 * writes straight into that entry; chained calls append fields, class-wide fields and operations,
 * or adjust the field listed last. Member pointers end up captured in lambdas that take untyped
 * pointers: fields pass through Codec to and from Value, while operations convert their OpArg
 * first and hand a returned Routine to the Behaviour. ENGINE_REFLECT runs Register from a static
 * initialiser.
 */
#pragma once
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace detail {

// Strips references and const, so a parameter declared const std::string& is converted and stored
// as a plain std::string.
template <class P>
using Bare = std::remove_cvref_t<P>;

// Converts an operation's argument to the parameter type, numbers crossing between whole
// and floating as senders expect.
template <class P>
bool ConvertArg(const OpArg& arg, Bare<P>& out, std::string& error) {
    using T = Bare<P>;
    // Tested before the integral branch because bool counts as an integral type, and would
    // otherwise be rounded like a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
        if (auto* d = std::get_if<double>(&arg)) return out = *d != 0.0, true;
    } else if constexpr (std::is_integral_v<T>) {
        // Rounds to nearest with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        if (auto* d = std::get_if<double>(&arg)) return out = static_cast<T>(std::lround(*d)), true;
        if (auto* b = std::get_if<bool>(&arg)) return out = *b ? 1 : 0, true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto* d = std::get_if<double>(&arg)) return out = static_cast<T>(*d), true;
        if (auto* b = std::get_if<bool>(&arg)) return out = *b ? 1.0f : 0.0f, true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
        if (auto* d = std::get_if<double>(&arg)) {
            double r = std::round(*d);
            // A value within 1e-9 of a whole number is written without a fraction, so 3.0 gives
            // "3" while 0.25 gives "0.250000".
            out = (std::abs(*d - r) < 1e-9) ? std::to_string(static_cast<long long>(r))
                                            : std::to_string(*d);
            return true;
        }
    } else if constexpr (std::is_pointer_v<T>) {
        using C = std::remove_pointer_t<T>;
        if (auto* o = std::get_if<Object*>(&arg)) {
            // A null object is a valid argument for a pointer parameter: the operation is called
            // with nullptr and no error is raised.
            if (!*o) return out = nullptr, true;
            if constexpr (std::is_same_v<C, GameObject>) {
                // A GameObject parameter also accepts a component, which stands for the object
                // that owns it.
                if (auto* go = dynamic_cast<GameObject*>(*o)) return out = go, true;
                if (auto* c = dynamic_cast<Component*>(*o)) return out = c->gameObject(), true;
            } else {
                if (auto* c = dynamic_cast<C*>(*o)) return out = c, true;
                // A component parameter takes a component of that class directly, or searches a
                // game object for one. A component of another class fails here, even if its owner
                // has a fitting one.
                if (auto* go = dynamic_cast<GameObject*>(*o))
                    if (auto* c = go->GetComponent<C>()) return out = c, true;
            }
        }
    }
    // Reached when no branch accepts the pair, such as text sent to a number or a bool sent to
    // text. out keeps the value the caller gave it.
    error = "argument " + DescribeArg(arg) + " does not fit";
    return false;
}

// The label stored in OpInfo for the parameter. Its branches follow the order of ConvertArg, again
// with bool ahead of the integers.
template <class P>
std::string ArgName() {
    using T = Bare<P>;
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_integral_v<T>)
        return "int";
    else if constexpr (std::is_floating_point_v<T>)
        return "float";
    else if constexpr (std::is_same_v<T, std::string>)
        return "text";
    else
        return "object";
}

// A type overrides a callback when the name found from it is no longer Behaviour's own.
template <class T>
unsigned FrameCallsOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using Plain = void (Behaviour::*)();
        // The type of &T::Update names the class that declares the function, so an override in a
        // class between Behaviour and T sets the bit too. Declaring the callback is enough, even
        // with an empty body.
        unsigned calls = 0;
        if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) calls |= kFixedUpdateCall;
        if (!std::is_same_v<decltype(&T::Update), Plain>) calls |= kUpdateCall;
        if (!std::is_same_v<decltype(&T::LateUpdate), Plain>) calls |= kLateUpdateCall;
        return calls;
    }
}

template <class R>
void HandleResult(Component* self, R&& result) {
    // Only a Routine has an effect, and only when self is a Behaviour, which then starts it. Other
    // return values are dropped.
    if constexpr (std::is_same_v<Bare<R>, Routine>) {
        if (auto* b = dynamic_cast<Behaviour*>(self)) b->StartRoutine(std::move(result));
    }
}

}  // namespace detail

// The registration block of one component type: fields in the order a designer reads them,
// class-wide fields, and operations callable by name.
template <class T>
class Reflect {
public:
    using Type = T;
    explicit Reflect(TypeInfo& info) : info_(info) {}

    // Marks the field registered last as a read-out: shown to scripts and the inspector,
    // refused by scene data and `set`.
    Reflect& readOnly() {
        // Touches the last entry of fields alone, so it must directly follow the field it marks; a
        // staticField or op in between doesn't change which one that is. With no field listed it
        // does nothing.
        if (!info_.fields.empty()) info_.fields.back().readOnly = true;
        return *this;
    }

    // D may be a base class of T, so inherited members can be listed. The callbacks cast self
    // straight back to T*, so it must be the address of the T itself, as info.cast returns it.
    template <class F, class D>
    Reflect& field(const char* name, F D::*member) {
        info_.fields.push_back(
            FieldInfo{name, Codec<F>::name(),
                      [member](const void* self, RefCodec* refs) {
                          return Codec<F>::Write(static_cast<const T*>(self)->*member, refs);
                      },
                      [member](void* self, const Value& v, RefCodec* refs) {
                          Codec<F>::Read(static_cast<T*>(self)->*member, v, refs);
                      }});
        return *this;
    }

    // Limits the field just listed: scene data outside [lo, hi] fails to load. For the fields
    // that size memory or work (counts, rates), so a typo cannot ask for a billion of them.
    Reflect& range(double lo, double hi) {
        // Needs a field already listed, since back() requires a non-empty vector.
        auto& f = info_.fields.back();
        // Wraps the setter already in place, which inner copies before f.set is replaced. A second
        // range on the same field therefore adds its check to the first.
        f.set = [inner = f.set, lo, hi](void* self, const Value& v, RefCodec* refs) {
            // Written as a negated "inside" test so that NaN, which fails both comparisons, is
            // refused too. Values that aren't numbers go on to the inner setter, which decides
            // about them.
            if (v.is_number() && !(v.get<double>() >= lo && v.get<double>() <= hi)) {
                auto text = [](double d) {
                    std::string t = std::to_string(d);
                    // to_string writes six decimals: "0.500000" is cut to "0.5", and "10.000000"
                    // to "10." and then "10". The point stops the trimming, so the zero in 10
                    // survives.
                    t.erase(t.find_last_not_of('0') + 1);
                    if (t.back() == '.') t.pop_back();
                    return t;
                };
                throw DataError("expected a number from " + text(lo) + " to " + text(hi) +
                                ", got " + v.dump());
            }
            inner(self, v, refs);
        };
        return *this;
    }

    // A field read and written through accessors (for values with side effects on change).
    template <class F>
    Reflect& property(const char* name, F (T::*getter)() const, void (T::*setter)(F)) {
        info_.fields.push_back(FieldInfo{name, Codec<detail::Bare<F>>::name(),
                                         [getter](const void* self, RefCodec* refs) {
                                             return Codec<detail::Bare<F>>::Write(
                                                 (static_cast<const T*>(self)->*getter)(), refs);
                                         },
                                         [setter](void* self, const Value& v, RefCodec* refs) {
                                             // Decodes into a temporary first, so the accessor
                                             // gets a complete value in one call and isn't called
                                             // at all if Read throws. F must be
                                             // default-constructible.
                                             detail::Bare<F> tmp{};
                                             Codec<detail::Bare<F>>::Read(tmp, v, refs);
                                             (static_cast<T*>(self)->*setter)(tmp);
                                         }});
        return *this;
    }
    // This overload and the next serve setters that take a const reference, with getters returning
    // by value or by reference; both share propertyRef.
    template <class F>
    Reflect& property(const char* name, F (T::*getter)() const, void (T::*setter)(const F&)) {
        return propertyRef<F>(name, getter, setter);
    }
    template <class F>
    Reflect& property(const char* name, const F& (T::*getter)() const,
                      void (T::*setter)(const F&)) {
        return propertyRef<F>(name, getter, setter);
    }

    template <class F>
    Reflect& staticField(const char* name, F* address) {
        // Shared by the last two callbacks: one saves the current value here, the other copies it
        // back. If 5 is saved and play changes the field to 9, restoring gives 5. Before a save it
        // holds F{}, so the save has to come first.
        auto start = std::make_shared<F>();
        info_.statics.push_back(StaticFieldInfo{
            name, Codec<F>::name(),
            [address] {
                // Class-wide fields are read and written without a RefCodec, so F's Codec has to
                // work with a null one.
                RefCodec* none = nullptr;
                return Codec<F>::Write(*address, none);
            },
            [address](const Value& v) { Codec<F>::Read(*address, v, nullptr); },
            [address, start] { *start = *address; }, [address, start] { *address = *start; }});
        return *this;
    }
    // Class-wide handles (`instance` and the like) start empty in every fresh process.
    template <class C>
    Reflect& staticField(const char* name, Ref<C>* address) {
        // Overload resolution prefers this version for a Ref because Ref<C>* is more specialised
        // than F*. Nothing is saved for it: the third callback is empty, and the restoring one
        // clears the handle.
        info_.statics.push_back(StaticFieldInfo{
            name, Codec<Ref<C>>::name(),
            [address] {
                // Shown as a transform path, or null when the target is gone. For a component it
                // is the path of its owner, so two components on one object read the same.
                C* p = address->get();
                if (!p) return Value(nullptr);
                if constexpr (std::is_same_v<C, GameObject>)
                    return Value(p->transform()->path());
                else
                    return Value(p->gameObject()->transform()->path());
            },
            [](const Value&) { throw DataError("class-wide references cannot be set from data"); },
            [] {}, [address] { *address = nullptr; }});
        return *this;
    }

    template <class D, class R>
    Reflect& op(const char* name, R (D::*method)()) {
        // The argument is ignored, so a sender may pass one to an operation that takes none, and
        // the call still reports success.
        info_.ops.push_back(OpInfo{name, "", [method](Component* self, const OpArg&, std::string&) {
                                       auto* t = static_cast<T*>(self);
                                       if constexpr (std::is_void_v<R>)
                                           (t->*method)();
                                       else
                                           detail::HandleResult(self, (t->*method)());
                                       return true;
                                   }});
        return *this;
    }
    template <class D, class R, class P>
    Reflect& op(const char* name, R (D::*method)(P)) {
        info_.ops.push_back(OpInfo{name, detail::ArgName<P>(),
                                   [method](Component* self, const OpArg& arg, std::string& error) {
                                       // The converted argument lives only until this callback
                                       // returns, so an operation that takes a reference must not
                                       // keep it, nor may a Routine it returns.
                                       detail::Bare<P> value{};
                                       // On failure the method isn't called, and the sender gets
                                       // false with the reason in error.
                                       if (!detail::ConvertArg<P>(arg, value, error)) return false;
                                       auto* t = static_cast<T*>(self);
                                       if constexpr (std::is_void_v<R>)
                                           (t->*method)(value);
                                       else
                                           detail::HandleResult(self, (t->*method)(value));
                                       return true;
                                   }});
        return *this;
    }

    // Returns true so that ENGINE_REFLECT can initialise a static bool with the call, which makes
    // registration happen during static initialisation.
    static bool Register(const char* name, std::type_index base, void (*body)(Reflect<T>&)) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        info.baseType = base;
        info.frameCalls = detail::FrameCallsOf<T>();
        // Abstract types and those without a default constructor are still registered, but get no
        // create function from here.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        // An unchecked downcast: c must already be a T, which isInstance can tell. Casting to T*
        // before the result becomes void* applies any base-class offset, and the field callbacks
        // rely on that.
        info.cast = [](Component* c) -> void* { return static_cast<T*>(c); };
        info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        // Added before the body runs, so the body fills the registry's own entry through this
        // reference, not the local info that was moved from.
        TypeInfo& added = TypeRegistry::Get().Add(std::move(info));
        Reflect<T> r(added);
        body(r);
        return true;
    }

private:
    // G and S are deduced whole, so one body serves getters that return F and getters that return
    // const F&. Like property, it decodes into a temporary before calling the setter.
    template <class F, class G, class S>
    Reflect& propertyRef(const char* name, G getter, S setter) {
        info_.fields.push_back(FieldInfo{name, Codec<F>::name(),
                                         [getter](const void* self, RefCodec* refs) {
                                             return Codec<F>::Write(
                                                 (static_cast<const T*>(self)->*getter)(), refs);
                                         },
                                         [setter](void* self, const Value& v, RefCodec* refs) {
                                             F tmp{};
                                             Codec<F>::Read(tmp, v, refs);
                                             (static_cast<T*>(self)->*setter)(tmp);
                                         }});
        return *this;
    }
    // Refers to the entry without owning it, so a Reflect must not outlive it; Register uses one
    // only while the body runs.
    TypeInfo& info_;
};

}  // namespace engine

// A field under its member's own name, so the name is written once:
//   r.ENGINE_FIELD(speed).ENGINE_FIELD(angle).readOnly();
#define ENGINE_FIELD(member) \
    field(#member, &std::remove_reference_t<decltype(r)>::Type::member)

// Registers a component type under its own name, next to its class:
//   ENGINE_REFLECT(Spinner, Behaviour) { r.field("speed", &Spinner::speed); }
#define ENGINE_REFLECT(T, Base)                                                   \
    static void EngineReflectBody_##T(::engine::Reflect<T>& r);                   \
    [[maybe_unused]] static const bool kEngineReflected_##T =                     \
        ::engine::Reflect<T>::Register(#T, typeid(Base), &EngineReflectBody_##T); \
    static void EngineReflectBody_##T([[maybe_unused]] ::engine::Reflect<T>& r)
