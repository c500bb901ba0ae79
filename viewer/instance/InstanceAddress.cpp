/*
 * Builds the lock and socket paths from a folder, the user id and a display part that is either
 * sanitized or hashed. It also picks and checks that folder from the session's environment.
 */
#include "viewer/instance/InstanceAddress.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/text/PrintableText.h"

namespace {

std::string Hex64(uint64_t value) {
    static const char kDigits[] = "0123456789abcdef";
    // Sixteen digits, the least significant written last: 0x1f gives fifteen zeros, then "1f".
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i) {
        text[static_cast<size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return text;
}

// FNV-1a: stable from one build to the next, so two viewers agree on the name.
uint64_t Fnv1a(const std::string& text) {
    // These are the 64-bit FNV-1a offset basis and prime; each byte is folded in as unsigned.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 0x100000001b3ull;
    }
    return hash;
}

std::string DisplayPart(const std::string& display) {
    constexpr size_t kLongest = 32;
    // A long name becomes "h" and 16 hex digits, 17 characters in all; two long names can share a
    // hash.
    if (display.size() > kLongest) {
        return "h" + Hex64(Fnv1a(display));
    }
    // Short names keep their length, with every character outside letters, digits, '.' and '-'
    // made '_': ":0" becomes "_0", and an empty display becomes "none".
    std::string part = display.empty() ? "none" : display;
    for (char& c : part) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!plain) {
            c = '_';
        }
    }
    return part;
}

bool UsableFolder(const std::string& folder, std::string& why) {
    struct stat info {};
    // lstat, so a symbolic link to a folder fails the folder test below.
    if (lstat(folder.c_str(), &info) != 0) {
        why = vora::text::PrintableText(folder) + ": " + std::strerror(errno);
        return false;
    }
    // The mode must be exactly 0700, with no setuid, setgid or sticky bit.
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 07777) != 0700) {
        why =
            vora::text::PrintableText(folder) + " is not a folder of this user's alone (mode 0700)";
        return false;
    }
    return true;
}

}  // namespace

std::optional<InstanceAddress> MakeInstanceAddress(const std::string& folder, uid_t user,
                                                   const std::string& display) {
    const std::string base =
        folder + "/voraviewer-" + std::to_string(user) + "-" + DisplayPart(display);
    InstanceAddress address{folder, base + ".lock", base + ".socket"};
    // The path must leave a byte for the terminating zero; the lock path is two bytes shorter, so
    // it fits whenever this does.
    if (address.socketPath.size() >= sizeof(sockaddr_un::sun_path)) {
        return std::nullopt;
    }
    return address;
}

std::optional<InstanceAddress> SessionInstanceAddress(const InstanceSession& session,
                                                      std::string& why) {
    std::string folder = session.runtimeFolder;
    if (folder.empty()) {
        const std::string& temp = session.temporaryFolder;
        folder =
            (temp.empty() ? std::string("/tmp") : temp) + "/voraviewer-" + std::to_string(getuid());
        // An existing folder is accepted here and checked by UsableFolder below; a runtime folder
        // is never created.
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            why = vora::text::PrintableText(folder) + ": " + std::strerror(errno);
            return std::nullopt;
        }
    }
    if (!UsableFolder(folder, why)) {
        return std::nullopt;
    }
    std::optional<InstanceAddress> address = MakeInstanceAddress(folder, getuid(), session.display);
    if (!address) {
        why = vora::text::PrintableText(folder) + " is too long a path for a local socket";
    }
    return address;
}
