// The shared objects of this build that are loaded at run time (the modules and the
// libraries only they use) carry no thread-local storage. Such a library's thread-local
// block is taken from the heap when a thread first touches it, and the sanitizer build's
// leak check at exit sometimes misreads such a block (when it sits 16 bytes into a page it
// takes the allocator's header for a glibc one) and crashes walking a range that does not
// exist. The component and registry libraries, and the base library they link (its note of
// the system's last failure is per thread), are linked by every program that loads a
// module, so their storage is part of the program's own and is exempt.
#include <elf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Whether the ELF file has a PT_TLS program header; false for anything that is not a
// 64-bit ELF file.
bool HasThreadLocalStorage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::string(reinterpret_cast<const char*>(header.e_ident), 4) != ELFMAG ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        return false;
    }
    for (Elf64_Half i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr program{};
        in.seekg(static_cast<std::streamoff>(header.e_phoff + i * header.e_phentsize));
        if (!in.read(reinterpret_cast<char*>(&program), sizeof program)) {
            return false;
        }
        if (program.p_type == PT_TLS) {
            return true;
        }
    }
    return false;
}

TEST(ThreadLocalStorage, NoLibraryLoadedAtRunTimeHasAny) {
    const std::set<std::string> linkedByEveryProgram = {"libvora_com.so", "libvora_registry.so",
                                                        "libvora_base.so"};
    size_t checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(VORA_LIBRARY_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".so" || linkedByEveryProgram.count(name) != 0) {
            continue;
        }
        ++checked;
        EXPECT_FALSE(HasThreadLocalStorage(entry.path())) << name;
    }
    EXPECT_GT(checked, 0u);
    EXPECT_TRUE(HasThreadLocalStorage(fs::path(VORA_LIBRARY_DIR) / "libvora_com.so"))
        << "the check itself reads program headers";
}

}  // namespace
