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
    HRESULT VorUA(LONG time, BYTE ua) override;
    HRESULT VorRRFECG(LONG time, SHORT rr) override;
    HRESULT VorRRUS1(LONG time, SHORT rr) override;
    HRESULT VorRRUS2(LONG time, SHORT rr) override;
    HRESULT VorTQRS(LONG time, INT tqrs, INT bp, INT stOffset, INT stSlope, SHORT qrsAmplitude,
                    const SHORT* complex) override;
    HRESULT VorSingleComplex(LONG time, const SHORT* complex) override;
    HRESULT VorUS1QBar(LONG time, BYTE qVal) override;
    HRESULT VorUS2QBar(LONG time, BYTE qVal) override;
    HRESULT VorSaturated(LONG time, VARIANT_BOOL v) override;
    HRESULT VorHighScalpLevel(LONG time, VARIANT_BOOL v) override;
    HRESULT VorHighSkinLevel(LONG time, VARIANT_BOOL v) override;
    HRESULT VorLowLevel(LONG time, VARIANT_BOOL v) override;
    HRESULT VorLowQRS(LONG time, VARIANT_BOOL v) override;
    HRESULT VorHighP(LONG time, VARIANT_BOOL v) override;
    HRESULT VorNoVariability(LONG time, VARIANT_BOOL v) override;
    HRESULT VorEcgPoints(LONG time, BYTE points) override;
    HRESULT VorPvrCounter(LONG time, BYTE pvr) override;
    HRESULT VorHrQuality(LONG time, BYTE qVal) override;
    HRESULT VorEcgQuality(LONG time, BYTE qVal) override;
    HRESULT VorCentrePointR(LONG time, VARIANT_BOOL v) override;
    HRESULT VorIUP(LONG time, VARIANT_BOOL v) override;
    HRESULT VorBreech(LONG time, VARIANT_BOOL v) override;
    HRESULT VorTNS(LONG time, VARIANT_BOOL v) override;
    HRESULT VorFecgQBar(LONG time, BYTE qBar) override;
    HRESULT VorFecgConnected(LONG time, BYTE val) override;
    HRESULT VorUS1Connected(LONG time, BYTE val) override;
    HRESULT VorUS2Connected(LONG time, BYTE val) override;
    HRESULT VorUAConnected(LONG time, BYTE val) override;
    HRESULT VorAECG(LONG time, VARIANT_BOOL v) override;
    HRESULT VorTelemetryConnected(LONG time, VARIANT_BOOL v) override;
    HRESULT VorEventMarkerConnected(LONG time, VARIANT_BOOL v) override;
    HRESULT VorEventMarkerPressed(LONG time, VARIANT_BOOL v) override;
    HRESULT VorVitalsignsMonitorConnected(LONG time, VARIANT_BOOL v) override;
    HRESULT VorRoomId(LONG time, BYTE idVal) override;
    HRESULT VorPause(LONG time, INT onoff) override;
    HRESULT VorCaseEnd(LONG time) override;
    HRESULT VorPatientDataName(LONG time, const Bstr& data) override;
    HRESULT VorPatientDataId(LONG time, const Bstr& data) override;
    HRESULT VorPatientDataOther(LONG time, const Bstr& data) override;
    HRESULT VorEventUser(LONG time, INT serial, EEventStatus status,
                         const Bstr& eventtext) override;
    HRESULT VorEventBreech(LONG time, INT serial, EEventStatus status, INT endtime,
                           const Bstr& eventtext, BYTE ackMode, INT ackTime, const Bstr& ackId,
                           const Bstr& ackNote) override;
    HRESULT VorEventCheckElectrode(LONG time, INT serial, EEventStatus status, INT endtime,
                                   const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                   const Bstr& ackId, const Bstr& ackNote) override;
    HRESULT VorEventNoVariability(LONG time, INT serial, EEventStatus status, INT endtime,
                                  const Bstr& eventtext) override;
    HRESULT VorEventSystemPause(LONG time, INT serial, EEventStatus status, INT endtime,
                                const Bstr& eventtext) override;
    HRESULT VorEventTransducersConnected(LONG time, INT serial, EEventStatus status,
                                         VARIANT_BOOL fecg, VARIANT_BOOL aecg, VARIANT_BOOL us1,
                                         VARIANT_BOOL us2, VARIANT_BOOL toco, VARIANT_BOOL iup,
                                         const Bstr& eventtext) override;
    HRESULT VorEventBaselineRaise(LONG time, INT serial, EEventStatus status, INT endtime,
                                  BYTE minBaseline10, BYTE maxBaseline, const Bstr& eventtext,
                                  BYTE ackMode, INT ackTime, const Bstr& ackId,
                                  const Bstr& ackNote) override;
    HRESULT VorEventEpisodicTQRSRaise(LONG time, INT serial, EEventStatus status, INT endtime,
                                      BYTE baseline10, BYTE maxTQRS, const Bstr& eventtext,
                                      BYTE ackMode, INT ackTime, const Bstr& ackId,
                                      const Bstr& ackNote) override;
    HRESULT VorEventBiphasicTQRS(LONG time, INT serial, EEventStatus status, INT endtime,
                                 BYTE level, BYTE num, const Bstr& eventtext, BYTE ackMode,
                                 INT ackTime, const Bstr& ackId, const Bstr& ackNote) override;
    HRESULT VorEventBaselineMissing(LONG time, INT serial, EEventStatus status, INT endtime,
                                    const Bstr& eventtext) override;
    HRESULT VorEventUnspecified(LONG time, INT serial, EEventStatus status, SHORT eventType,
                                INT endtime, const Bstr& eventtext, VARIANT_BOOL bold, BYTE ackMode,
                                INT ackTime, const Bstr& ackId, const Bstr& ackNote) override;
    HRESULT VorVSMMHR(LONG time, SHORT ua) override;
    HRESULT VorVSMTemp(LONG time, VARIANT_BOOL fahrenhiet, SHORT temp,
                       VARIANT_BOOL calibrated) override;
    HRESULT VorVSMSPO2(LONG time, BYTE spo2) override;
    HRESULT VorVSMNIBP(LONG time, SHORT pulse, SHORT systolic, SHORT diastolic,
                       SHORT mean) override;
    HRESULT VorVSMMHRDisplay(LONG time, BYTE hr) override;
    HRESULT VorHeaderComplete() override;
    HRESULT VorParseBegin() override;
    HRESULT VorParseEnd() override;
    HRESULT VorParseWarning(LONG time, const Bstr& text) override;
    HRESULT VorChunkBegin(LONG time) override;
    HRESULT VorChunkEnd(LONG time) override;

    // _DVoraParserEvents
    HRESULT Invoke(DISPID dispid, uint16_t flags, DISPPARAMS* params, Variant* result,
                   EXCEPINFO* excepInfo, UINT* argErr) override;

  private:
    template <class... Args>
    HRESULT Log(const char* name, const Args&... args);

    std::vector<std::string> lines_;
    HRESULT result_ = S_OK;
    std::string throwOn_;
    std::string disconnectOn_;
    // Not owned: holding a point would keep its source alive through this sink.
    std::vector<std::pair<IConnectionPoint*, DWORD>> connections_;
};

}  // namespace vora::testing
