#pragma once
// The private folders that hold Send's anonymized copies: one fresh folder per Send, readable
// only by the user, under the temporary folder. A copy handed to the mail client stays (the
// client may read it after the hand-over); folders of earlier sends are removed a day later.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vora::send {

inline constexpr char kSendFolderPrefix[] = "vora-send-";
inline constexpr std::chrono::hours kSendFolderLifetime{24};

// <root>/vora-send-XXXXXX with mode 0700; nothing, with the reason in *why, when it cannot be
// made.
std::optional<std::filesystem::path> CreateSendFolder(const std::filesystem::path& root,
                                                      std::string* why);

// The folder with everything in it; a folder already gone is fine. Never follows a link.
void RemoveSendFolder(const std::filesystem::path& folder) noexcept;

// Removes this user's send folders under `root` last changed before now - lifetime, except
// the one that holds `keep` (a recording opened from such a folder is never deleted).
void RemoveStaleSendFolders(const std::filesystem::path& root, const std::filesystem::path& keep,
                            std::chrono::system_clock::time_point now) noexcept;

}  // namespace vora::send
