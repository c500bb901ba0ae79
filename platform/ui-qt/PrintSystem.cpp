/*
 * Sends each print system question to a detached thread through Ask and waits a bounded time for
 * the answer, counting every question asked. Printers reads the default and available queue names,
 * and MakePrinter builds a printer through the QtPrintSettings function of the same name.
 */
#include "platform/ui-qt/PrintSystem.h"

#include <QPrinterInfo>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/ui-qt/QtPrintSettings.h"

namespace print_system {

namespace {

// Atomic, so a test may change the wait while questions run on other threads.
std::atomic<long long> g_patienceMs{10000};
std::atomic<int> g_asked{0};

// Runs the question on a thread of its own and waits for its answer a bounded time.
template <class T>
std::optional<T> Ask(std::function<T()> question) {
    struct Answer {
        std::mutex mutex;
        std::condition_variable ready;
        std::optional<T> value;
    };
    // Shared with the detached thread, which may outlive this call and still writes its answer
    // after a timeout.
    const auto answer = std::make_shared<Answer>();
    ++g_asked;
    std::thread([answer, question = std::move(question)] {
        T value = question();
        const std::lock_guard lock(answer->mutex);
        answer->value = std::move(value);
        answer->ready.notify_all();
    }).detach();
    std::unique_lock lock(answer->mutex);
    // The predicate covers an answer that arrives before the wait begins and wakeups that come
    // without an answer; on timeout the worker keeps running and its later answer is dropped.
    if (!answer->ready.wait_for(lock, std::chrono::milliseconds(g_patienceMs.load()),
                                [&] { return answer->value.has_value(); })) {
        return std::nullopt;
    }
    return std::move(answer->value);
}

}  // namespace

std::optional<PrinterList> Printers() {
    return Ask<PrinterList>([] {
        PrinterList list;
        list.defaultPrinter = QPrinterInfo::defaultPrinterName().toStdString();
        for (const QString& name : QPrinterInfo::availablePrinterNames()) {
            list.printers.push_back(name.toStdString());
        }
        return list;
    });
}

std::unique_ptr<QPrinter> MakePrinter(const PrintSettings& settings) {
    std::optional<std::unique_ptr<QPrinter>> printer =
        Ask<std::unique_ptr<QPrinter>>([settings] { return ::MakePrinter(settings); });
    return printer ? std::move(*printer) : nullptr;
}

void SetPatience(std::chrono::milliseconds patience) {
    g_patienceMs = patience.count();
}

int QuestionsAsked() {
    return g_asked.load();
}

}  // namespace print_system
