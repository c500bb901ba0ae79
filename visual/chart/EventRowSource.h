#pragma once
// The event-log rows of one XML track (the stylesheet's "eventtrace" and "print" row
// lists), made once for the track and shared by every trace and printer that shows it: a
// new scale, band height or printout lays the kept rows out again without a transform.
//
// The rows are made away from the interface thread. That thread reads the track once, for
// the log's XML text, which is all that goes to the worker; the worker parses the text into
// a document of its own, runs both transforms over it and reads their rows into plain lists
// (EventRows.h), which it hands back under a lock. No object of the store, no document of
// the recording and nothing of Qt's GUI is touched by the worker. Without a GUI application
// (tools, most tests), or when a caller needs the rows before a worker began them, they are
// made on the calling thread.
//
// A paint that must not wait for the rows (a window's) runs under an EventRowsLater: the
// traces then draw what they have, and the window is told when the rows are there.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "interfaces/Storage.h"
#include "visual/chart/EventRows.h"
#include "visual/render/LogWorkGate.h"

namespace vora::visual {

struct EventRowLists {
    EventRowList trace;  // start mode "eventtrace"
    EventRowList print;  // start mode "print"
};

class EventRowSource : public std::enable_shared_from_this<EventRowSource> {
  public:
    // The rows of track, shared with every other holder of the same track; their making
    // starts when nobody holds them yet, or when events were added to the track since they
    // were taken. Interface thread only; null for a null track.
    static std::shared_ptr<EventRowSource> For(ITrackXML* track);
    // Every source held now, to keep them through a layout made again (a new scale or new
    // settings), whose old traces go before the new ones take the rows.
    static std::vector<std::shared_ptr<EventRowSource>> Shown();
    // The transforms run for this process's charts and printouts in that start mode.
    static unsigned long TransformsRun(const std::string& mode);
    // Whether the event-log stylesheet the rows are made with loads (compiled once for the
    // process): the error of its loading, else S_OK.
    static HRESULT StylesheetLoads();
    // How the making of rows goes to a worker: into the application's pool, unless a test
    // takes the jobs to run them later (on any thread). An empty function restores the pool.
    using WorkerStart = std::function<void(std::function<void()> job)>;
    static void SetWorkerStart(WorkerStart start);

    ~EventRowSource();
    EventRowSource(const EventRowSource&) = delete;
    EventRowSource& operator=(const EventRowSource&) = delete;

    // The rows once made, else null.
    const EventRowLists* Ready() const;
    // The rows: made here when no worker began them yet, else waited for.
    const EventRowLists& Wait();
    // Whether the rows are of the track as it is: no event was added since they were taken.
    bool Current() const;
    // Calls whenReady on the interface thread after the rows are made, or after the source
    // went without them (never at once).
    void WhenReady(std::function<void()> whenReady);

    struct Job;

  private:
    EventRowSource() = default;
    void Start(ITrackXML* track);
    void Deliver();

    // Held: no other track can take its place (and its identity) while the rows live.
    ComPtr<ITrackXML> track_;
    LONG events_ = -1;  // the track's length when its log was taken
    std::shared_ptr<Job> job_;
    // From the start of a worker's making until its rows are delivered.
    std::unique_ptr<LogWork> work_;
    std::vector<std::function<void()>> waiters_;
};

// The rows a trace draws from, as a paint takes them: at once when made; under an
// EventRowsLater not at all until they are; otherwise waited for.
class TraceRows {
  public:
    void SetTrack(ITrackXML* track);
    const EventRowLists* ForPaint();

  private:
    ComPtr<ITrackXML> track_;
    std::shared_ptr<EventRowSource> source_;
};

// While one lives, the paints of its thread draw without rows that are not made yet, and
// whenReady runs once they are (once for each source that was missing, also when that
// source goes first).
class EventRowsLater {
  public:
    explicit EventRowsLater(std::function<void()> whenReady);
    ~EventRowsLater();
    EventRowsLater(const EventRowsLater&) = delete;
    EventRowsLater& operator=(const EventRowsLater&) = delete;

    // The innermost one of the calling thread, or null.
    static EventRowsLater* Current();
    void Missing(EventRowSource& source);
    // The sources that were missing, each told once.
    size_t MissingCount() const { return missing_.size(); }

  private:
    std::function<void()> whenReady_;
    EventRowsLater* outer_;
    std::vector<const EventRowSource*> missing_;
};

}  // namespace vora::visual
