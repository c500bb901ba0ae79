#include "platform/text/IconvCodePages.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>
#include <mutex>
#include <type_traits>

#include "platform/text/Unicode.h"

namespace vora::text {

namespace {

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

IconvHandle OpenToUtf8(const char* charset) {
    iconv_t cd = iconv_open("UTF-8", charset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return IconvHandle(cd);
}

struct Page {
    UINT codePage;
    const char* charset;
};

// The Windows variants of each page, by their glibc names.
constexpr Page kPages[] = {
    {874, "CP874"},   {932, "CP932"},   {936, "CP936"},   {949, "CP949"},
    {950, "CP950"},   {1251, "CP1251"}, {1253, "CP1253"}, {1254, "CP1254"},
    {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"}, {1258, "CP1258"},
};

}  // namespace

const char* IconvCharsetFor(UINT codePage) {
    // Whether the C library has a page is asked once, when a text first names it: it cannot
    // change while we run, and opening every page up front loads a dozen converter modules
    // (about 15 ms) where a recording needs one.
    static std::array<std::once_flag, std::size(kPages)> asked;
    static std::array<bool, std::size(kPages)> available{};
    for (size_t i = 0; i < std::size(kPages); ++i) {
        if (kPages[i].codePage != codePage)
            continue;
        std::call_once(asked[i], [i] { available[i] = OpenToUtf8(kPages[i].charset) != nullptr; });
        return available[i] ? kPages[i].charset : nullptr;
    }
    return nullptr;
}

std::string IconvToUtf8(const char* charset, std::string_view bytes) {
    std::string out;
    IconvHandle cd = OpenToUtf8(charset);
    if (!cd) {
        // Only reachable when the library refuses a page it opened before: keep the
        // text's length visible rather than returning nothing.
        for (size_t i = 0; i < bytes.size(); ++i)
            AppendUtf8(out, kReplacementCharacter);
        return out;
    }
    char buffer[1024];
    // Appends what iconv wrote. With null input it flushes what a stateful page (1255
    // and 1258 combine marks with their base letter) still holds.
    const auto step = [&](char** in, size_t* inLeft) {
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        const size_t r = iconv(cd.get(), in, inLeft, &o, &oLeft);
        const int err = errno;
        out.append(buffer, static_cast<size_t>(o - buffer));
        return r == static_cast<size_t>(-1) ? err : 0;
    };
    const auto flush = [&] {
        while (step(nullptr, nullptr) == E2BIG) {
        }
    };

    out.reserve(bytes.size() * 2);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        const int err = step(&in, &inLeft);
        if (err == 0 || err == E2BIG)
            continue;
        // EILSEQ (no such character) or EINVAL (a sequence cut off by the end of the
        // text): replace one byte and go on after it.
        flush();
        AppendUtf8(out, kReplacementCharacter);
        ++in;
        --inLeft;
    }
    flush();
    return out;
}

}  // namespace vora::text
