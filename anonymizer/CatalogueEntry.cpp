#include "anonymizer/CatalogueEntry.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/text/PrintableText.h"

CatalogueEntry::CatalogueEntry(const char* code, uint32_t flags, int32_t number)
    : Code(code),
      Bit2((flags & 4u) != 0),
      IsError((flags & 3u) == 2),
      IsWarning((flags & 3u) == 1),
      HaltA((flags & 8u) != 0),
      HaltB((flags & 16u) != 0),
      Number(number) {}

std::string CatalogueEntry::Text() const {
    std::lock_guard lock(textLock_);
    return text_;
}

void ReportMessage(CatalogueEntry& entry, std::string_view text) {
    if (!text.empty()) {
        std::lock_guard lock(entry.textLock_);
        entry.text_ = std::string(text);
    }
    if (!entry.reported_.exchange(true)) {
        // A name in the text is already printable; nothing else in it drives the terminal.
        const std::string line = vora::text::PrintableMessage(text);
        if (entry.IsWarning) {
            std::printf("Warning: %s %s\n", entry.Code.c_str(), line.c_str());
        } else if (entry.IsError) {
            std::printf("Error: %s %s\n", entry.Code.c_str(), line.c_str());
        }
        std::fflush(stdout);
    }
    if (entry.HaltA || entry.HaltB) {
        // The entry marks a state the program must not leave.
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(24));
        }
    }
}
