#include "visual/render/PageTime.h"

#include <QDateTime>

#include <charconv>
#include <mutex>

#include "platform/com/VariantText.h"
#include "platform/time/Calendar.h"
#include "platform/time/DateTimeText.h"
#include "platform/time/LocalTime.h"
#include "platform/time/OleDate.h"
#include "platform/time/RecordingTime.h"
#include "visual/geometry/TimeLabels.h"
#include "visual/render/DisplayLocale.h"

namespace vora::visual {
namespace {

// The leading whole number of a text (after blanks), as a script's parseInt reads it.
int64_t LeadingInteger(std::string_view text) {
    text = com::TrimBlanks(text);
    int64_t v = 0;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+')
        ++begin;
    std::from_chars(begin, text.data() + text.size(), v);
    return v;
}

// Milliseconds since 1970 of a DATE; 0 for a date outside the calendar.
int64_t EpochMs(DATE date) {
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(date, &st))
        return 0;
    return datetime::calendar::SecondsFromSystemTime(st) * 1000;
}

// A page formats every row's time against the same start text; it is read once per text.
// The text is the key, so another recording's start is always read afresh. One cache under
// a lock rather than one per thread: this module is loaded at run time, and thread-local
// storage of such a module is what the sanitizer build's leak check misreads at exit.
int64_t StartMs(std::string_view start) {
    struct Cache {
        std::mutex mutex;
        std::string lastText;
        int64_t lastMs = 0;
        bool known = false;
    };
    // Never destroyed: a page transform on a worker thread may still read it while the
    // process ends.
    static Cache* const cache = new Cache;
    const std::lock_guard lock(cache->mutex);
    if (!cache->known || start != cache->lastText) {
        cache->lastMs = EpochMs(com::ParseDate(start).value_or(0.0));
        cache->lastText.assign(start);
        cache->known = true;
    }
    return cache->lastMs;
}

}  // namespace

std::string FormatEventClock(std::string_view start, std::string_view t, int32_t utcOffsetMinutes) {
    // Milliseconds are cut, not rounded: an event at 07:05:59.9 happened at 07:05. 1970 began
    // at midnight like the clock count, so the time of day comes out the same.
    return ClockText(StartMs(start) + LeadingInteger(t) +
                     static_cast<int64_t>(utcOffsetMinutes) * 60000);
}

std::string FormatLocalStart(std::string_view isoUtc) {
    const QDateTime utc = QDateTime::fromString(
        QString::fromUtf8(isoUtc.data(), static_cast<qsizetype>(isoUtc.size())), Qt::ISODate);
    if (!utc.isValid())
        return std::string();
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(utc.date().year());
    st.wMonth = static_cast<WORD>(utc.date().month());
    st.wDay = static_cast<WORD>(utc.date().day());
    st.wHour = static_cast<WORD>(utc.time().hour());
    st.wMinute = static_cast<WORD>(utc.time().minute());
    st.wSecond = static_cast<WORD>(utc.time().second());
    DATE date = 0;
    DATE local = 0;
    if (utc.date().year() < 100 || !SystemTimeToVariantTime(&st, &date) ||
        !datetime::UtcDateToLocalDate(date, &local))
        return std::string();
    return datetime::LongDateTimeText(local, *DisplayDateTimeLocale()).value_or("");
}

}  // namespace vora::visual
