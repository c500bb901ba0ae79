#pragma once
// A name from outside (a file's path, say) where Qt reads marks of its own in the text: in a
// window title "[*]" is the place of a changed document's star, and in a menu entry "&"
// marks the shortcut letter. The name is made printable (vora::text::PrintableText) and each
// mark doubled, which Qt shows as the mark itself, so the name is shown as it is.
#include <QString>
#include <string_view>

// For a window title: "bed[*]4.vor" stays "bed[*]4.vor", not another file's "bed4.vor".
QString WindowTitleName(std::string_view name);
// For a menu entry: "amp&x&&y.vor" stays "amp&x&&y.vor", with no shortcut letter of its own.
QString MenuEntryName(std::string_view name);
