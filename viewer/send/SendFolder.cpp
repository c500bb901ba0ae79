#include "viewer/send/SendFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace vora::send {

namespace {

constexpr size_t kRandomPartLength = 6;  // mkdtemp's XXXXXX

bool IsSendFolderName(const std::string& name) {
    const std::string prefix = kSendFolderPrefix;
    return name.size() == prefix.size() + kRandomPartLength && name.starts_with(prefix);
}

// The folder the file lies in, by its name and, through links, by the file it reaches: a
// source given through a link into a send folder keeps that folder too.
std::vector<std::filesystem::path> FoldersOf(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> folders;
    if (file.empty()) {
        return folders;
    }
    std::error_code error;
    folders.push_back(std::filesystem::absolute(file, error).lexically_normal().parent_path());
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    if (!error) {
        folders.push_back(real.parent_path());
    }
    return folders;
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::optional<std::filesystem::path> CreateSendFolder(const std::filesystem::path& root,
                                                      std::string* why) {
    std::string pattern = (root / (std::string(kSendFolderPrefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        *why = "The folder for the copy cannot be made in " + root.string() + ": " +
               std::strerror(errno) + ".";
        return std::nullopt;
    }
    // mkdtemp's mode is already 0700 less the umask; a umask that takes the owner's rights
    // must not leave a folder the copy cannot be written into.
    if (::chmod(pattern.c_str(), S_IRWXU) != 0) {
        *why =
            "The folder for the copy cannot be made private: " + std::string(std::strerror(errno)) +
            ".";
        RemoveSendFolder(pattern);
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

void RemoveSendFolder(const std::filesystem::path& folder) noexcept {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void RemoveStaleSendFolders(const std::filesystem::path& root, const std::filesystem::path& keep,
                            std::chrono::system_clock::time_point now) noexcept {
    const std::vector<std::filesystem::path> kept = FoldersOf(keep);
    const auto cutoff = std::chrono::system_clock::to_time_t(now - kSendFolderLifetime);
    std::error_code error;
    std::filesystem::directory_iterator entries(root, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path folder = entries->path();
        if (!IsSendFolderName(folder.filename().string())) {
            continue;
        }
        // Only a real folder of this user: the temporary folder is shared, and a name like
        // ours may belong to someone else or be a link.
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid() || info.st_mtime >= cutoff) {
            continue;
        }
        bool keepIt = false;
        for (const std::filesystem::path& k : kept) {
            keepIt = keepIt || SameFolder(k, folder);
        }
        if (!keepIt) {
            RemoveSendFolder(folder);
        }
    }
}

}  // namespace vora::send
