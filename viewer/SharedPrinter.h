#pragma once
// The printer every recording window prints on: opened on the desktop's default printer
// when the frame is created, its settings (paper, orientation, copies) kept in one printer
// object that all windows share. Empty when there is no default printer; printing then
// says so and print preview stays disabled.
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

class SharedPrinter {
  public:
    // A null `printer` (no default printer) leaves it empty.
    explicit SharedPrinter(const QPrinterInfo& printer);

    bool Empty() const { return printer_ == nullptr; }
    // The shared printer; null when empty.
    QPrinter* Printer() const { return printer_.get(); }

  private:
    std::unique_ptr<QPrinter> printer_;
};
