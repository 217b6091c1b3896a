#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CodePages.h"

namespace engine {
namespace {

constexpr size_t kBytes = 2 << 20;

// A file of known bytes, mapped privately as a library's segments are.
struct MappedFile {
    std::string path;
    uint8_t* bytes = nullptr;

    MappedFile(const std::string& name, int protection) {
        path = testing::TempDir() + name + "-" + std::to_string(getpid());
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        std::vector<uint8_t> data(kBytes);
        for (size_t i = 0; i < kBytes; ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
        EXPECT_EQ(write(fd, data.data(), kBytes), static_cast<ssize_t>(kBytes));
        void* p = mmap(nullptr, kBytes, protection, MAP_PRIVATE, fd, 0);
        close(fd);
        EXPECT_NE(p, MAP_FAILED);
        bytes = static_cast<uint8_t*>(p);
    }
    ~MappedFile() {
        munmap(bytes, kBytes);
        unlink(path.c_str());
    }
    // Reads every page (it becomes resident); the sum shows what the pages hold.
    uint64_t Sum() const {
        uint64_t sum = 0;
        for (size_t i = 0; i < kBytes; i += 512) sum += bytes[i];
        return sum;
    }
};

// Read-only pages that are the file's own go back and read the same afterwards; pages the
// process wrote (a writable mapping, or one made read-only after writing, as the loader does
// with relocated data) are neither counted nor given back.
TEST(CodePages, FilePagesGoBackAndReadTheSameWhatTheProcessWroteStays) {
    MappedFile code("codepages-code", PROT_READ);
    MappedFile data("codepages-data", PROT_READ | PROT_WRITE);
    MappedFile relocated("codepages-relocated", PROT_READ | PROT_WRITE);
    for (MappedFile* f : {&data, &relocated})
        for (size_t i = 0; i < kBytes; i += 4096) f->bytes[i] = 1;
    ASSERT_EQ(mprotect(relocated.bytes, kBytes, PROT_READ), 0);

    const uint64_t codeSum = code.Sum(), dataSum = data.Sum(), relocatedSum = relocated.Sum();
    EXPECT_GE(CodePages::Resident("codepages-code"), kBytes / 2) << "read, so resident";
    EXPECT_EQ(CodePages::Resident("codepages-data"), 0u);
    EXPECT_EQ(CodePages::Resident("codepages-relocated"), 0u);

    EXPECT_EQ(CodePages::Release("codepages-nothing-of-that-name"), 0u);
    EXPECT_EQ(CodePages::Release("codepages-data"), 0u);
    EXPECT_EQ(CodePages::Release("codepages-relocated"), 0u);
    EXPECT_GE(CodePages::Release("codepages-code"), kBytes / 2);
    EXPECT_LT(CodePages::Resident("codepages-code"), kBytes / 8) << "given back";

    EXPECT_EQ(code.Sum(), codeSum) << "read again from the file";
    EXPECT_EQ(data.Sum(), dataSum) << "what was written is still there";
    EXPECT_EQ(relocated.Sum(), relocatedSum) << "what was written is still there";
}

}  // namespace
}  // namespace engine
