#include "visual/render/PageWorkers.h"

#include "platform/posix/ThreadEnds.h"
#include "visual/render/ModuleResources.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace vora::visual {
namespace {

// Qt's pool hands a job over under a lock of its own, built without the thread checker.
#if defined(__SANITIZE_THREAD__)
char handOver;
void Handing() {
    __tsan_release(&handOver);
}
void Taking() {
    __tsan_acquire(&handOver);
}
#else
void Handing() {}
void Taking() {}
#endif

// The pool ends with the application it belongs to, and its threads with it: whole, not only
// past their last job.
class PageWorkerPool : public QObject {
public:
    explicit PageWorkerPool(QObject* application) : QObject(application) {
        setObjectName(kPageWorkersName);
        // A transform, two measures, and one of each that a newer render made useless.
        pool.setMaxThreadCount(6);
        // Threads that stay until the jobs are waited for, rather than come and go between
        // them: the ends to wait for are those few.
        pool.setExpiryTimeout(-1);
    }
    ~PageWorkerPool() override { WaitForDone(); }
    // Qt's wait ends the pool's threads as well; later jobs start new ones.
    void WaitForDone() {
        pool.waitForDone();
        threadEnds.WaitForAll(std::chrono::seconds(2));
    }
    QThreadPool pool;
    vora::posix::ThreadEnds threadEnds;
};

std::mutex handedMutex;
std::deque<std::function<void()>>& Handed() {
    static auto* handed = new std::deque<std::function<void()>>;
    return *handed;
}

void RunOneHanded() {
    std::function<void()> call;
    {
        const std::lock_guard lock(handedMutex);
        if (Handed().empty())
            return;
        call = std::move(Handed().front());
        Handed().pop_front();
    }
    call();
}

PageWorkerPool& PageWorkers() {
    static QPointer<PageWorkerPool> pool;
    if (!pool) {
        pool = new PageWorkerPool(QCoreApplication::instance());
        static const bool joinedAtExit = [] {
            // The jobs lay out text and load the page images: what they use of Qt must
            // outlive them. Qt's font and image statics come into being on first use and
            // go in the reverse order of their making, after any exit handler made later.
            QFontMetricsF(QFont()).height();
            PageImage(QUrl(QString(kPageResourceBase) + "/GIF/215"));
            std::atexit([] { delete pool.data(); });
            return true;
        }();
        (void)joinedAtExit;
    }
    return *pool;
}

}  // namespace

void StartPageJob(std::function<void()> job) {
    PageWorkerPool& workers = PageWorkers();
    std::function<void()> run = [job = std::move(job), &workers]() mutable {
        Taking();
        workers.threadEnds.NoteThisThread();
        job();
        job = nullptr;  // what it holds goes on this thread
    };
    Handing();
    workers.pool.start(std::move(run));
}

void WaitForPageJobs() {
    PageWorkers().WaitForDone();
}

void HandToInterface(std::function<void()> call) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    {
        const std::lock_guard lock(handedMutex);
        Handed().push_back(std::move(call));
    }
    QMetaObject::invokeMethod(
        application, [] { RunOneHanded(); }, Qt::QueuedConnection);
}

}  // namespace vora::visual
