#pragma once
// A parser sink that does nothing: the cost of firing without the cost of a listener, for
// benchmarks and fuzz targets.
#include "interfaces/VorParser.h"
#include "platform/com/ComObject.h"

namespace vora::testing {

class NullParserSink : public ComObject<NullParserSink, _IVoraParserEvents> {
  public:
    HRESULT VorUA(LONG time, BYTE ua) override { return S_OK; }
    HRESULT VorRRFECG(LONG time, SHORT rr) override { return S_OK; }
    HRESULT VorRRUS1(LONG time, SHORT rr) override { return S_OK; }
    HRESULT VorRRUS2(LONG time, SHORT rr) override { return S_OK; }
    HRESULT VorTQRS(LONG time, INT tqrs, INT bp, INT stOffset, INT stSlope, SHORT qrsAmplitude,
                    const SHORT* complex) override {
        return S_OK;
    }
    HRESULT VorSingleComplex(LONG time, const SHORT* complex) override { return S_OK; }
    HRESULT VorUS1QBar(LONG time, BYTE qVal) override { return S_OK; }
    HRESULT VorUS2QBar(LONG time, BYTE qVal) override { return S_OK; }
    HRESULT VorSaturated(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorHighScalpLevel(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorHighSkinLevel(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorLowLevel(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorLowQRS(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorHighP(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorNoVariability(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorEcgPoints(LONG time, BYTE points) override { return S_OK; }
    HRESULT VorPvrCounter(LONG time, BYTE pvr) override { return S_OK; }
    HRESULT VorHrQuality(LONG time, BYTE qVal) override { return S_OK; }
    HRESULT VorEcgQuality(LONG time, BYTE qVal) override { return S_OK; }
    HRESULT VorCentrePointR(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorIUP(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorBreech(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorTNS(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorFecgQBar(LONG time, BYTE qBar) override { return S_OK; }
    HRESULT VorFecgConnected(LONG time, BYTE val) override { return S_OK; }
    HRESULT VorUS1Connected(LONG time, BYTE val) override { return S_OK; }
    HRESULT VorUS2Connected(LONG time, BYTE val) override { return S_OK; }
    HRESULT VorUAConnected(LONG time, BYTE val) override { return S_OK; }
    HRESULT VorAECG(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorTelemetryConnected(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorEventMarkerConnected(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorEventMarkerPressed(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorVitalsignsMonitorConnected(LONG time, VARIANT_BOOL boolVal) override { return S_OK; }
    HRESULT VorRoomId(LONG time, BYTE idVal) override { return S_OK; }
    HRESULT VorPause(LONG time, INT onoff) override { return S_OK; }
    HRESULT VorCaseEnd(LONG time) override { return S_OK; }
    HRESULT VorPatientDataName(LONG time, const Bstr& data) override { return S_OK; }
    HRESULT VorPatientDataId(LONG time, const Bstr& data) override { return S_OK; }
    HRESULT VorPatientDataOther(LONG time, const Bstr& data) override { return S_OK; }
    HRESULT VorEventUser(LONG time, INT serial, EEventStatus status,
                         const Bstr& eventtext) override {
        return S_OK;
    }
    HRESULT VorEventBreech(LONG time, INT serial, EEventStatus status, INT endtime,
                           const Bstr& eventtext, BYTE ackMode, INT ackTime, const Bstr& ackId,
                           const Bstr& ackNote) override {
        return S_OK;
    }
    HRESULT VorEventCheckElectrode(LONG time, INT serial, EEventStatus status, INT endtime,
                                   const Bstr& eventtext, BYTE ackMode, INT ackTime,
                                   const Bstr& ackId, const Bstr& ackNote) override {
        return S_OK;
    }
    HRESULT VorEventNoVariability(LONG time, INT serial, EEventStatus status, INT endtime,
                                  const Bstr& eventtext) override {
        return S_OK;
    }
    HRESULT VorEventSystemPause(LONG time, INT serial, EEventStatus status, INT endtime,
                                const Bstr& eventtext) override {
        return S_OK;
    }
    HRESULT VorEventTransducersConnected(LONG time, INT serial, EEventStatus status,
                                         VARIANT_BOOL fecg, VARIANT_BOOL aecg, VARIANT_BOOL us1,
                                         VARIANT_BOOL us2, VARIANT_BOOL toco, VARIANT_BOOL iup,
                                         const Bstr& eventtext) override {
        return S_OK;
    }
    HRESULT VorEventBaselineRaise(LONG time, INT serial, EEventStatus status, INT endtime,
                                  BYTE minBaseline10, BYTE maxBaseline, const Bstr& eventtext,
                                  BYTE ackMode, INT ackTime, const Bstr& ackId,
                                  const Bstr& ackNote) override {
        return S_OK;
    }
    HRESULT VorEventEpisodicTQRSRaise(LONG time, INT serial, EEventStatus status, INT endtime,
                                      BYTE baseline10, BYTE maxTQRS, const Bstr& eventtext,
                                      BYTE ackMode, INT ackTime, const Bstr& ackId,
                                      const Bstr& ackNote) override {
        return S_OK;
    }
    HRESULT VorEventBiphasicTQRS(LONG time, INT serial, EEventStatus status, INT endtime,
                                 BYTE level, BYTE num, const Bstr& eventtext, BYTE ackMode,
                                 INT ackTime, const Bstr& ackId, const Bstr& ackNote) override {
        return S_OK;
    }
    HRESULT VorEventBaselineMissing(LONG time, INT serial, EEventStatus status, INT endtime,
                                    const Bstr& eventtext) override {
        return S_OK;
    }
    HRESULT VorEventUnspecified(LONG time, INT serial, EEventStatus status, SHORT eventType,
                                INT endtime, const Bstr& eventtext, VARIANT_BOOL bold, BYTE ackMode,
                                INT ackTime, const Bstr& ackId, const Bstr& ackNote) override {
        return S_OK;
    }
    HRESULT VorVSMMHR(LONG time, SHORT ua) override { return S_OK; }
    HRESULT VorVSMTemp(LONG time, VARIANT_BOOL fahrenhiet, SHORT temp,
                       VARIANT_BOOL calibrated) override {
        return S_OK;
    }
    HRESULT VorVSMSPO2(LONG time, BYTE spo2) override { return S_OK; }
    HRESULT VorVSMNIBP(LONG time, SHORT pulse, SHORT systolic, SHORT diastolic,
                       SHORT mean) override {
        return S_OK;
    }
    HRESULT VorVSMMHRDisplay(LONG time, BYTE hr) override { return S_OK; }
    HRESULT VorHeaderComplete() override { return S_OK; }
    HRESULT VorParseBegin() override { return S_OK; }
    HRESULT VorParseEnd() override { return S_OK; }
    HRESULT VorParseWarning(LONG time, const Bstr& text) override { return S_OK; }
    HRESULT VorChunkBegin(LONG time) override { return S_OK; }
    HRESULT VorChunkEnd(LONG time) override { return S_OK; }
};

}  // namespace vora::testing
