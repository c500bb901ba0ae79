#pragma once
// One numbered message of the anonymizer's catalogue. A report prints the entry at most
// once in the life of the process (as a warning or an error, or not at all, as its flags
// say) and keeps the last text given; entries marked to halt stop the reporting thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

class CatalogueEntry {
  public:
    CatalogueEntry(const char* code, uint32_t flags, int32_t number);
    CatalogueEntry(const CatalogueEntry&) = delete;
    CatalogueEntry& operator=(const CatalogueEntry&) = delete;

    const std::string Code;
    const bool Bit2;
    const bool IsError;
    const bool IsWarning;
    const bool HaltA;
    const bool HaltB;
    const int32_t Number;

    std::string Text() const;
    bool Reported() const { return reported_.load(); }

  private:
    friend void ReportMessage(CatalogueEntry& entry, std::string_view text);

    mutable std::mutex textLock_;
    std::string text_;
    std::atomic<bool> reported_{false};
};

// Prints "Warning: <code> <text>" or "Error: <code> <text>" on standard output the first
// time the entry is reported; a non-empty text replaces the stored one.
void ReportMessage(CatalogueEntry& entry, std::string_view text);
