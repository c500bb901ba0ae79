#pragma once
// Event-log and header documents built through the store's XML track, as the adapter
// writes them, for the page and row-list tests.
#include <initializer_list>
#include <string>
#include <utility>

#include "interfaces/Storage.h"
#include "platform/xml/XmlDom.h"

namespace vora::visual::test {

// The start of every fixture: 12/13/2026 13:40:44 UTC. The tests pin the UTC offset to
// +60 minutes, so t = 0 is 14:40 on the page.
DATE FixtureStart();

class TrackBuilder {
  public:
    TrackBuilder();

    using Attributes = std::initializer_list<std::pair<const char*, std::string>>;
    // An element with its attributes in the given order and its text, added at t.
    TrackBuilder& Add(LONG t, const char* name, Attributes attributes,
                      const std::string& text = "");
    // A transducer change: "changed" and one "state" child per (name, value).
    TrackBuilder& Transducer(LONG t, const char* changed,
                             std::initializer_list<std::pair<const char*, int>> states);

    ITrackXML* Track() const { return track_.Get(); }
    ComPtr<IXMLDOMDocument> Document() const;

  private:
    ComPtr<ITrackXML> track_;
};

// The log of the row-list tests: duplicate serials, an invalidated event, a preliminary
// acknowledged event, duplicate pauses, transducer changes, a warning, an automatic
// T/QRS text, a bold unspecified event and an end time of -1.
TrackBuilder StandardEventLog();

}  // namespace vora::visual::test
