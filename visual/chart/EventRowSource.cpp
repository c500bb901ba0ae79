#include "visual/chart/EventRowSource.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <atomic>
#include <condition_variable>
#include <map>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <new>
#include <thread>

#include "platform/xml/XsltProcessor.h"
#include "visual/render/PageWorkers.h"
#include "visual/render/XSLRender.h"
#include "visual/render/resources/ResourceIds.h"

namespace vora::visual {

struct EventRowSource::Job {
    std::mutex mutex;
    std::condition_variable doneSignal;
    bool claimed = false;  // a thread is making the rows, or has made them
    bool done = false;
    std::unique_ptr<xml::XsltRun> run;  // until done
    EventRowLists rows;                 // once done, read only
};

namespace {

constexpr char kTraceMode[] = "eventtrace";
constexpr char kPrintMode[] = "print";

std::atomic<unsigned long> traceTransforms{0};
std::atomic<unsigned long> printTransforms{0};

// The sources by their track's identity, on the interface thread. Never destroyed: a
// source may go while the process ends.
std::map<IUnknown*, std::weak_ptr<EventRowSource>>& Sources() {
    static auto* sources = new std::map<IUnknown*, std::weak_ptr<EventRowSource>>;
    return *sources;
}

EventRowList ListOf(xml::XsltRun& run, const char* mode) {
    run.SetStartMode(mode);
    ++(mode == kTraceMode ? traceTransforms : printTransforms);
    ComPtr<IXMLDOMDocument> list;
    if (FAILED(run.ToDocument(&list)) || !list)
        return EventRowList::Failed(E_FAIL);
    return EventRowList::Read(list.Get());
}

HRESULT InitRender(XSLRender& render) {
    return render.Init(Variant::I4(resource::kEventLogSheet),
                       Variant::I4(resource::kEventTextsSheet), Bstr());
}

// Takes the job for the calling thread unless another took it.
bool Claim(EventRowSource::Job& job) {
    const std::lock_guard lock(job.mutex);
    return !std::exchange(job.claimed, true);
}

void MakeRows(EventRowSource::Job& job) {
    EventRowLists rows;
    try {
        rows.trace = ListOf(*job.run, kTraceMode);
        rows.print = ListOf(*job.run, kPrintMode);
    } catch (const std::bad_alloc&) {
        rows = {EventRowList::Failed(E_OUTOFMEMORY), EventRowList::Failed(E_OUTOFMEMORY)};
    } catch (const std::exception&) {
        rows = {EventRowList::Failed(E_FAIL), EventRowList::Failed(E_FAIL)};
    }
    std::unique_ptr<xml::XsltRun> finished;
    {
        const std::lock_guard lock(job.mutex);
        job.rows = std::move(rows);
        finished = std::move(job.run);
        job.done = true;
    }
    job.doneSignal.notify_all();
    finished.reset();
#ifdef __GLIBC__
    // The parsed log and the transforms' results were this thread's, in an allocator arena
    // that no other thread's allocations reuse: its freed pages go back to the system now,
    // before the event-log page makes its own copy of the log.
    malloc_trim(0);
#endif
}

// The workers share the page's pool, whose end the application waits for; they need a
// GUI application.
bool WorkersHere() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

EventRowSource::WorkerStart& WorkerStartForTests() {
    static auto* start = new EventRowSource::WorkerStart;
    return *start;
}

std::atomic<EventRowsLater*> innermostLater{nullptr};
std::atomic<std::thread::id> laterThread{};

}  // namespace

std::shared_ptr<EventRowSource> EventRowSource::For(ITrackXML* track) {
    ComPtr<IUnknown> identity;
    if (!track || FAILED(track->QueryInterface(IID_IUnknown, identity.AsVoidOut())) || !identity)
        return nullptr;
    auto& sources = Sources();
    std::erase_if(sources, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = sources.find(identity.Get()); it != sources.end()) {
        if (auto held = it->second.lock(); held && held->Current())
            return held;
    }
    std::shared_ptr<EventRowSource> source(new EventRowSource);
    source->track_ = track;
    source->Start(track);
    sources.insert_or_assign(identity.Get(), source);
    return source;
}

bool EventRowSource::Current() const {
    LONG events = -1;
    return SUCCEEDED(track_->get_Length(&events)) && events == events_;
}

std::vector<std::shared_ptr<EventRowSource>> EventRowSource::Shown() {
    std::vector<std::shared_ptr<EventRowSource>> shown;
    for (const auto& [identity, source] : Sources()) {
        if (auto held = source.lock())
            shown.push_back(std::move(held));
    }
    return shown;
}

unsigned long EventRowSource::TransformsRun(const std::string& mode) {
    return mode == kTraceMode   ? traceTransforms.load()
           : mode == kPrintMode ? printTransforms.load()
                                : 0;
}

HRESULT EventRowSource::StylesheetLoads() {
    XSLRender render;
    return InitRender(render);
}

void EventRowSource::Start(ITrackXML* track) {
    job_ = std::make_shared<Job>();
    // The log as it is now, as text: the worker never reads the track.
    ComPtr<IUnknown> xml;
    ComPtr<IXMLDOMDocument> document;
    Bstr text;
    if (FAILED(track->get_Length(&events_)))
        events_ = -1;
    if (SUCCEEDED(track->get_Xml(&xml)) && xml)
        document = xml.As<IXMLDOMDocument>();
    XSLRender render;
    if (!document || FAILED(document->get_xml(&text)) || FAILED(InitRender(render)) ||
        FAILED(render.PrepareFromText(text.Take(), &job_->run))) {
        job_->claimed = job_->done = true;
        job_->rows = {EventRowList::Failed(E_FAIL), EventRowList::Failed(E_FAIL)};
        return;
    }
    if (!WorkersHere())
        return;
    work_ = std::make_unique<LogWork>(track);
    std::weak_ptr<EventRowSource> self = weak_from_this();
    std::function<void()> work = [job = job_, self] {
        if (Claim(*job))
            MakeRows(*job);
        // Delivered on the interface thread, after a Wait that may have made the rows there.
        HandToInterface([self] {
            if (auto source = self.lock())
                source->Deliver();
        });
    };
    if (const WorkerStart& start = WorkerStartForTests())
        start(std::move(work));
    else
        StartPageJob(std::move(work));
}

void EventRowSource::SetWorkerStart(WorkerStart start) {
    WorkerStartForTests() = std::move(start);
}

EventRowSource::~EventRowSource() {
    // Who waits for these rows is told all the same: what it drew will be drawn again.
    if (!waiters_.empty() && QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [waiters = std::move(waiters_)] {
                for (const auto& waiter : waiters)
                    waiter();
            },
            Qt::QueuedConnection);
    }
    if (!job_)
        return;
    // A run nobody will read ends at its next row.
    const std::lock_guard lock(job_->mutex);
    if (!job_->claimed)
        job_->run.reset();
    else if (job_->run)
        job_->run->Cancel();
    job_->claimed = true;
}

const EventRowLists* EventRowSource::Ready() const {
    const std::lock_guard lock(job_->mutex);
    return job_->done ? &job_->rows : nullptr;
}

const EventRowLists& EventRowSource::Wait() {
    if (Claim(*job_))
        MakeRows(*job_);
    std::unique_lock lock(job_->mutex);
    job_->doneSignal.wait(lock, [&] { return job_->done; });
    return job_->rows;
}

void EventRowSource::WhenReady(std::function<void()> whenReady) {
    waiters_.push_back(std::move(whenReady));
}

void EventRowSource::Deliver() {
    if (!Ready())
        return;
    work_.reset();
    // A waiter may hold the last reference of another holder, or add a waiter.
    auto hold = shared_from_this();
    std::vector<std::function<void()>> waiters = std::move(waiters_);
    waiters_.clear();
    for (auto& waiter : waiters)
        waiter();
}

void TraceRows::SetTrack(ITrackXML* track) {
    track_ = track;
    source_ = EventRowSource::For(track);
}

const EventRowLists* TraceRows::ForPaint() {
    if (!source_)
        return nullptr;
    // A paint that does not wait draws nothing while the rows are made; whether they are
    // still the track's is asked when they are there.
    EventRowsLater* later = EventRowsLater::Current();
    if (later && !source_->Ready()) {
        later->Missing(*source_);
        return nullptr;
    }
    if (!source_->Current())
        source_ = EventRowSource::For(track_.Get());
    if (const EventRowLists* rows = source_->Ready())
        return rows;
    if (later) {
        later->Missing(*source_);
        return nullptr;
    }
    return &source_->Wait();
}

EventRowsLater::EventRowsLater(std::function<void()> whenReady)
    : whenReady_(std::move(whenReady)), outer_(Current()) {
    laterThread = std::this_thread::get_id();
    innermostLater = this;
}

EventRowsLater::~EventRowsLater() {
    innermostLater = outer_;
}

EventRowsLater* EventRowsLater::Current() {
    return laterThread.load() == std::this_thread::get_id() ? innermostLater.load() : nullptr;
}

void EventRowsLater::Missing(EventRowSource& source) {
    if (std::find(missing_.begin(), missing_.end(), &source) != missing_.end())
        return;
    missing_.push_back(&source);
    source.WhenReady(whenReady_);
}

}  // namespace vora::visual
