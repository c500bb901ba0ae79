/*
 * Reads the row lists that the event-log stylesheet writes into EventRowList values, which keep
 * each row's numbers in an Entry and its three texts packed end to end in one string. Read walks
 * the root's element children in order, turns "t" and "type" into numbers and takes the time and
 * event texts from the first and last child. The chart rows end at the first row whose "t" does
 * not convert, and that conversion's error becomes the chart status. operator[] rebuilds a row as
 * views into the packed text.
 */
#include "visual/chart/EventRows.h"

#include <limits>
#include <stdexcept>

#include "platform/com/Variant.h"

namespace vora::visual {

namespace {

// Reads the attribute as text, then converts it to a 32-bit integer through a variant; if either
// step fails, its error is returned and *value is left as it was.
HRESULT NumberAttribute(IXMLDOMElement* row, const char* name, LONG* value) {
    Bstr text;
    if (HRESULT hr = row->getAttributeText(Bstr(name), &text); FAILED(hr))
        return hr;
    Variant number;
    if (HRESULT hr = Variant::ChangeType(&number, Variant(text), 0, VT_I4); FAILED(hr))
        return hr;
    *value = number.lVal();
    return S_OK;
}

std::string TextOf(IXMLDOMNode* node) {
    Bstr text;
    if (node)
        node->get_text(&text);
    return text.Str();
}

// Null for an attribute that is not there.
Bstr AttributeOf(IXMLDOMElement* row, const char* name) {
    Bstr value;
    row->getAttributeText(Bstr(name), &value);
    return value;
}

// Each Entry keeps its text lengths as uint32_t, so a longer text throws rather than being cut
// short.
uint32_t LengthOf(std::string_view text) {
    // Texts come from a recording of at most a gigabyte.
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("event text too long");
    return static_cast<uint32_t>(text.size());
}

}  // namespace

EventRowList EventRowList::Read(IXMLDOMDocument* list) {
    EventRowList rows;
    ComPtr<IXMLDOMElement> root;
    // A null list gives E_POINTER as the chart status. A document with no root element gives an
    // empty list with S_OK.
    if (HRESULT hr = list ? list->get_documentElement(&root) : E_POINTER; FAILED(hr) || !root) {
        rows.chartStatus_ = FAILED(hr) ? hr : S_OK;
        return rows;
    }
    // After the first bad "t", later rows are still added with t = 0 but are not counted as chart
    // rows, and only the first error is kept. For example, with rows ok, ok, bad, ok, Size is 4,
    // ChartRows is 2 and ChartStatus is the bad row's error.
    bool chartRowsEnded = false;
    ComPtr<IXMLDOMNode> node;
    root->get_firstChild(&node);
    while (node) {
        if (const ComPtr<IXMLDOMElement> element = node.As<IXMLDOMElement>()) {
            EventRow r;
            if (HRESULT hr = NumberAttribute(element.Get(), "t", &r.t); FAILED(hr)) {
                r.t = 0;
                if (!chartRowsEnded)
                    rows.chartStatus_ = hr;
                chartRowsEnded = true;
            }
            // The stylesheet always writes a type; a row without one is shown without icon.
            if (FAILED(NumberAttribute(element.Get(), "type", &r.type)))
                r.type = -1;
            // Only whether the attribute is present counts; its value is ignored.
            r.bold = !AttributeOf(element.Get(), "bold").IsNull();
            ComPtr<IXMLDOMNode> first, last;
            element->get_firstChild(&first);
            element->get_lastChild(&last);
            // A row with a single child gives the same text as both time and event; a row with no
            // children gives empty texts.
            const std::string time = TextOf(first.Get());
            const std::string event = TextOf(last.Get());
            const Bstr info = AttributeOf(element.Get(), "info");
            r.timeText = time;
            r.eventText = event;
            r.infoText = info.View();
            rows.Add(r);
            // This is set after Add, so it equals the number of rows added so far.
            if (!chartRowsEnded)
                rows.chartRows_ = rows.rows_.size();
        }
        // Nodes that are not elements, such as text or comments, are stepped over without adding a
        // row.
        ComPtr<IXMLDOMNode> next;
        node->get_nextSibling(&next);
        node = std::move(next);
    }
    return rows;
}

// An empty list whose chart status carries the failed transform's error.
EventRowList EventRowList::Failed(HRESULT hr) {
    EventRowList rows;
    rows.chartStatus_ = hr;
    return rows;
}

void EventRowList::Add(const EventRow& row) {
    // begin is the block's size before appending, and the texts go in as time, event, info. For
    // example, "10:00" and "Start" at begin 0 put the event text at 5..10.
    rows_.push_back(Entry{row.t, row.type, row.bold, LengthOf(row.timeText),
                          LengthOf(row.eventText), LengthOf(row.infoText), text_.size()});
    text_.append(row.timeText).append(row.eventText).append(row.infoText);
}

// The returned views point into text_, so they are valid only while this list lives unchanged.
EventRow EventRowList::operator[](size_t i) const {
    const Entry& e = rows_[i];
    const std::string_view all(text_);
    EventRow row;
    row.t = e.t;
    row.type = e.type;
    row.bold = e.bold;
    row.timeText = all.substr(e.begin, e.timeLength);
    row.eventText = all.substr(e.begin + e.timeLength, e.eventLength);
    row.infoText = all.substr(e.begin + e.timeLength + e.eventLength, e.infoLength);
    return row;
}

}  // namespace vora::visual
