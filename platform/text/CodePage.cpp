/*
 * Sends each code page to the built-in single-byte tables first and to iconv otherwise; conversion
 * back from UTF-8 exists only for the built-in pages.
 */
#include "platform/text/CodePage.h"

#include "platform/text/IconvCodePages.h"
#include "platform/text/SingleByteCodePage.h"

namespace vora::text {

bool IsCodePageSupported(UINT codePage) {
    return SingleByteCodePage::Find(codePage) != nullptr || IconvCharsetFor(codePage) != nullptr;
}

std::optional<std::string> CodePageToUtf8(UINT codePage, std::string_view bytes) {
    if (const SingleByteCodePage* page = SingleByteCodePage::Find(codePage))
        return page->ToUtf8(bytes);
    if (const char* charset = IconvCharsetFor(codePage))
        return IconvToUtf8(charset, bytes);
    return std::nullopt;
}

// There is no iconv path here, so a page that CodePageToUtf8 accepts, such as 1251, still gives
// nullopt.
std::optional<std::string> Utf8ToCodePage(UINT codePage, std::string_view utf8) {
    if (const SingleByteCodePage* page = SingleByteCodePage::Find(codePage))
        return page->FromUtf8(utf8, '?');
    return std::nullopt;
}

}  // namespace vora::text
