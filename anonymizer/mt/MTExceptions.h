#pragma once
// The kernel's own exception types. Each carries a text; MTException also carries the
// system error number of a failed kernel call (0 when there is none).
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

class MTTextException : public std::exception {
  public:
    explicit MTTextException(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }

  private:
    std::string text_;
};

// Kept for tasks that signal these conditions themselves: on Linux a division by zero or a
// bad memory access is a signal, never an exception.
class DivByZeroException : public MTTextException {
  public:
    using MTTextException::MTTextException;
};

class GeneralProtectionFault : public MTTextException {
  public:
    using MTTextException::MTTextException;
};

class MTException : public MTTextException {
  public:
    explicit MTException(std::string text, uint32_t errorNumber = 0)
        : MTTextException(std::move(text)), errorNumber_(errorNumber) {}
    uint32_t ErrorNumber() const { return errorNumber_; }

  private:
    uint32_t errorNumber_;
};
