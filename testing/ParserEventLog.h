#pragma once
// A parser sink for tests: logs every call of _IVoraParserEvents and of the dispatch
// interface _DVoraParserEvents as one text line, for golden traces and exact checks.
//
//     auto log = ParserEventLog::CreateObject();
//     log->Connect(parser);              // both connection points
//     parser->Parse(bytes, n);
//     EXPECT_EQ(log->Lines()[0], "VorParseBegin");
//
// Lines look like `VorUA 500 12` and `VorEventUser 3000 7 stFinal "note"`; texts are
// quoted with \" \\ and \xNN escapes, a null text is `null`, a complex is `[300 sum=S
// first=F last=L]`; dispatch calls start with `#` (`#OnParseWarning 0 "text"`).
#include <string>
#include <vector>

#include "interfaces/VorParser.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"

namespace vora::testing {

class ParserEventLog : public ComObject<ParserEventLog, _IVoraParserEvents, _DVoraParserEvents> {
  public:
    // Advises both event interfaces of `source`; false when either refused.
    bool Connect(IUnknown* source);

    const std::vector<std::string>& Lines() const { return lines_; }
    // Record events and warnings: without chunk, milestone and dispatch lines.
    std::vector<std::string> RecordLines() const;
    std::string Text() const;  // all lines, each ended by "\n"
    void Clear() { lines_.clear(); }

    // Every call returns this result (failures must be ignored by the source).
    void FailWith(HRESULT hr) { result_ = hr; }
    // The first call whose line starts with `prefix` throws std::runtime_error.
    void ThrowOn(std::string prefix) { throwOn_ = std::move(prefix); }
    // The first call whose line starts with `prefix` unadvises this log from what Connect
    // connected it to, during the call. Disconnect needs the source alive.
    void DisconnectOn(std::string prefix) { disconnectOn_ = std::move(prefix); }
    void Disconnect();

    // _IVoraParserEvents
#define VORA_DECLARE_EVENT(name, params, args) HRESULT name params override;
    VORA_PARSER_EVENTS(VORA_DECLARE_EVENT)
#undef VORA_DECLARE_EVENT

    // _DVoraParserEvents
    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, Variant* result,
                   EXCEPINFO* excepInfo, UINT* argErr) override;

  private:
    // `args`: a tuple of the event's arguments.
    template <class Tuple>
    HRESULT Log(const char* name, const Tuple& args);

    std::vector<std::string> lines_;
    HRESULT result_ = S_OK;
    std::string throwOn_;
    std::string disconnectOn_;
    // Not owned: holding a point would keep its source alive through this sink.
    std::vector<std::pair<IConnectionPoint*, DWORD>> connections_;
};

}  // namespace vora::testing
