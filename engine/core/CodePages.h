#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// The pages of a library's code that this process once ran stay counted in its resident set
// until the kernel is short of memory. A library used in bursts, such as the GL driver's
// shader compiler (LLVM: about 48 MiB of code touched by the first programs of a run), can give
// them back between bursts: they stay in the system's file cache and come back as soft faults
// the next time the code runs.
class CodePages {
public:
    // Resident bytes of the read-only mappings of files whose path contains `name` that hold
    // nothing but the file's own pages (code, constants; never relocated data, which a private
    // mapping keeps as pages of its own).
    static size_t Resident(std::string_view name);
    // Gives those pages back; the bytes that were resident. Linux only; 0 elsewhere.
    static size_t Release(std::string_view name);
};

}  // namespace engine
