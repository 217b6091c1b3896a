#pragma once
#include <optional>
#include <string>

#include "engine/core/Codec.h"

namespace engine {

// A field that may be left out of the data: null (or absent) means "not given", so a copy of
// the object keeps it unset and defaults from elsewhere (a shared material) still apply.
template <class T>
struct Codec<std::optional<T>> {
    static std::string name() { return std::string("optional<") + Codec<T>::name() + ">"; }
    static Value Write(const std::optional<T>& o, RefCodec* refs) {
        return o ? Codec<T>::Write(*o, refs) : Value(nullptr);
    }
    static void Read(std::optional<T>& out, const Value& v, RefCodec* refs) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        T t{};
        Codec<T>::Read(t, v, refs);
        out = std::move(t);
    }
};

}  // namespace engine
