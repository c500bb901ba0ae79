#include "visual/render/PageWorkers.h"

#include "visual/render/JoinedWorkers.h"
#include "visual/render/ModuleResources.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <cstdlib>
#include <deque>
#include <mutex>

namespace vora::visual {
namespace {

// A transform, two measures, and one of each that a newer render made useless.
constexpr std::size_t kPageWorkerCount = 6;

// Joins the workers when the application it belongs to goes.
class PageWorkerPool : public QObject {
public:
    explicit PageWorkerPool(QObject* application) : QObject(application) {}
    JoinedWorkers workers{kPageWorkerCount};
};

PageWorkerPool* MakePool() {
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
    return pool.data();
}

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

}  // namespace

void StartPageJob(std::function<void()> job) {
    MakePool()->workers.Start(std::move(job));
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
