#pragma once
// The rows of the event-log stylesheet's row lists ("eventtrace" and "print" start modes:
// a `list` of `row` elements with "t", "type", "bold" and "info" and the time and the text
// as the first and the last child), as the traces of the chart and the printed log read
// them. A list is kept compactly: each row's numbers, and its texts as places in one block.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlDom.h"

namespace vora::visual {

struct EventRow {
    LONG t = 0;
    LONG type = -1;  // EEventType; -1 when the row names none
    bool bold = false;
    std::string_view timeText;
    std::string_view eventText;
    std::string_view infoText;  // the acknowledgement note; empty for none
};

class EventRowList {
  public:
    // The rows of a list document: the element children of its root, in document order. A
    // document without a root has none. A failed transform is kept as its error.
    static EventRowList Read(IXMLDOMDocument* list);
    static EventRowList Failed(HRESULT hr);

    size_t Size() const { return rows_.size(); }
    EventRow operator[](size_t i) const;

    // The rows the chart draws: those before the first row without a numeric "t"; the
    // error that ended them there (or the failed transform's), else S_OK.
    size_t ChartRows() const { return chartRows_; }
    HRESULT ChartStatus() const { return chartStatus_; }

  private:
    struct Entry {
        LONG t;
        LONG type;
        bool bold;
        uint32_t timeLength;
        uint32_t eventLength;
        uint32_t infoLength;
        size_t begin;  // of the time text; the event text and the note follow it
    };
    void Add(const EventRow& row);

    std::string text_;
    std::vector<Entry> rows_;
    size_t chartRows_ = 0;
    HRESULT chartStatus_ = S_OK;
};

}  // namespace vora::visual
