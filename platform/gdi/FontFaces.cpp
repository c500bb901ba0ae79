/*
 * Maps a requested font face name to the installed face drawn in its place, by a case-insensitive
 * linear search of a fixed table in which the first match wins.
 */
#include "platform/gdi/FontFaces.h"

#include <algorithm>
#include <cctype>

namespace vora::gdi {

namespace {

struct FaceMapping {
    std::string_view requested;
    std::string_view installed;
};

constexpr FaceMapping kFaces[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"System", "DejaVu Sans"},
};

bool SameFace(std::string_view a, std::string_view b) {
    // The four-iterator std::equal also compares lengths, so "MS Shell Dlg" does not match "MS
    // Shell Dlg 2"; the unsigned char cast keeps tolower defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string InstalledFace(std::string_view face) {
    for (const FaceMapping& m : kFaces)
        if (SameFace(face, m.requested))
            return std::string(m.installed);
    return std::string(face);
}

}  // namespace vora::gdi
