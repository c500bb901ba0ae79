#include "testing/ParserEventLog.h"

#include <cstdio>
#include <stdexcept>

#include "platform/com/ConnectionPoint.h"
#include "platform/com/Variant.h"

namespace vora::testing {

namespace {

std::string Quote(const Bstr& s) {
    if (s.IsNull())
        return "null";
    std::string out = "\"";
    for (unsigned char c : s.Str()) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

struct Complex {
    const SHORT* samples;
};

std::string Field(const Bstr& s) {
    return Quote(s);
}
std::string Field(const Complex& c) {
    if (!c.samples)
        return "[null]";
    long sum = 0;
    for (int i = 0; i < 300; ++i)
        sum += c.samples[i];
    return "[300 sum=" + std::to_string(sum) + " first=" + std::to_string(c.samples[0]) +
           " last=" + std::to_string(c.samples[299]) + "]";
}
std::string Field(EEventStatus s) {
    switch (s) {
        case stFinal:
            return "stFinal";
        case stInvalid:
            return "stInvalid";
        case stPreliminary:
            return "stPreliminary";
    }
    return "status" + std::to_string(static_cast<LONG>(s));
}
template <class T>
std::string Field(T v) {
    return std::to_string(+v);
}

std::string VariantField(const Variant& v) {
    if (v.vt() == VT_BSTR)
        return Quote(v.bstrVal());
    if (v.vt() == VT_I4)
        return std::to_string(v.lVal());
    return "vt" + std::to_string(v.vt());
}

}  // namespace

bool ParserEventLog::Connect(IUnknown* source) {
    ComPtr<IConnectionPointContainer> cpc;
    if (!source || FAILED(source->QueryInterface(&cpc)))
        return false;
    for (const IID& iid : {_IVoraParserEvents::iid, _DVoraParserEvents::iid}) {
        ComPtr<IConnectionPoint> cp;
        DWORD cookie = 0;
        if (FAILED(cpc->FindConnectionPoint(iid, &cp)))
            return false;
        IUnknown* self = static_cast<_IVoraParserEvents*>(this);
        if (FAILED(cp->Advise(self, &cookie)))
            return false;
        connections_.emplace_back(cp.Get(), cookie);
    }
    return true;
}

void ParserEventLog::Disconnect() {
    // Keeps this object alive while the points drop their references to it.
    ComPtr<ParserEventLog> self(this);
    for (auto& [cp, cookie] : connections_)
        cp->Unadvise(cookie);
    connections_.clear();
}

std::vector<std::string> ParserEventLog::RecordLines() const {
    std::vector<std::string> out;
    for (const std::string& l : lines_) {
        if (l[0] == '#' || l.starts_with("VorChunk") || l == "VorParseBegin" ||
            l == "VorParseEnd" || l == "VorHeaderComplete") {
            continue;
        }
        out.push_back(l);
    }
    return out;
}

std::string ParserEventLog::Text() const {
    std::string out;
    for (const std::string& l : lines_)
        out += l + "\n";
    return out;
}

template <class... Args>
HRESULT ParserEventLog::Log(const char* name, const Args&... args) {
    std::string line = name;
    ((line += ' ', line += Field(args)), ...);
    lines_.push_back(line);
    if (!disconnectOn_.empty() && line.starts_with(disconnectOn_)) {
        disconnectOn_.clear();
        Disconnect();
    }
    if (!throwOn_.empty() && line.starts_with(throwOn_)) {
        throwOn_.clear();
        throw std::runtime_error("sink failure on " + line);
    }
    return result_;
}

HRESULT ParserEventLog::Invoke(DISPID dispid, uint16_t, DISPPARAMS* params, Variant*, EXCEPINFO*,
                               UINT*) {
    if (!params || FAILED(CheckDispParams(*params)))
        return E_INVALIDARG;
    std::string line = "#";
    switch (dispid) {
        case DISPID_OnParseBegin:
            line += "OnParseBegin";
            break;
        case DISPID_OnHeaderComplete:
            line += "OnHeaderComplete";
            break;
        case DISPID_OnParseEnd:
            line += "OnParseEnd";
            break;
        case DISPID_OnParseWarning:
            line += "OnParseWarning";
            break;
        default:
            line += "On" + std::to_string(dispid);
            break;
    }
    // Arguments arrive in reverse order.
    for (UINT i = params->cArgs; i > 0; --i)
        line += " " + VariantField(params->rgvarg[i - 1]);
    lines_.push_back(line);
    return result_;
}

HRESULT ParserEventLog::VorUA(LONG t, BYTE v) {
    return Log("VorUA", t, v);
}
HRESULT ParserEventLog::VorRRFECG(LONG t, SHORT v) {
    return Log("VorRRFECG", t, v);
}
HRESULT ParserEventLog::VorRRUS1(LONG t, SHORT v) {
    return Log("VorRRUS1", t, v);
}
HRESULT ParserEventLog::VorRRUS2(LONG t, SHORT v) {
    return Log("VorRRUS2", t, v);
}
HRESULT ParserEventLog::VorTQRS(LONG t, INT tqrs, INT bp, INT stOffset, INT stSlope,
                                SHORT qrsAmplitude, const SHORT* complex) {
    return Log("VorTQRS", t, tqrs, bp, stOffset, stSlope, qrsAmplitude, Complex{complex});
}
HRESULT ParserEventLog::VorSingleComplex(LONG t, const SHORT* complex) {
    return Log("VorSingleComplex", t, Complex{complex});
}
HRESULT ParserEventLog::VorUS1QBar(LONG t, BYTE v) {
    return Log("VorUS1QBar", t, v);
}
HRESULT ParserEventLog::VorUS2QBar(LONG t, BYTE v) {
    return Log("VorUS2QBar", t, v);
}
HRESULT ParserEventLog::VorSaturated(LONG t, VARIANT_BOOL v) {
    return Log("VorSaturated", t, v);
}
HRESULT ParserEventLog::VorHighScalpLevel(LONG t, VARIANT_BOOL v) {
    return Log("VorHighScalpLevel", t, v);
}
HRESULT ParserEventLog::VorHighSkinLevel(LONG t, VARIANT_BOOL v) {
    return Log("VorHighSkinLevel", t, v);
}
HRESULT ParserEventLog::VorLowLevel(LONG t, VARIANT_BOOL v) {
    return Log("VorLowLevel", t, v);
}
HRESULT ParserEventLog::VorLowQRS(LONG t, VARIANT_BOOL v) {
    return Log("VorLowQRS", t, v);
}
HRESULT ParserEventLog::VorHighP(LONG t, VARIANT_BOOL v) {
    return Log("VorHighP", t, v);
}
HRESULT ParserEventLog::VorNoVariability(LONG t, VARIANT_BOOL v) {
    return Log("VorNoVariability", t, v);
}
HRESULT ParserEventLog::VorEcgPoints(LONG t, BYTE v) {
    return Log("VorEcgPoints", t, v);
}
HRESULT ParserEventLog::VorPvrCounter(LONG t, BYTE v) {
    return Log("VorPvrCounter", t, v);
}
HRESULT ParserEventLog::VorHrQuality(LONG t, BYTE v) {
    return Log("VorHrQuality", t, v);
}
HRESULT ParserEventLog::VorEcgQuality(LONG t, BYTE v) {
    return Log("VorEcgQuality", t, v);
}
HRESULT ParserEventLog::VorCentrePointR(LONG t, VARIANT_BOOL v) {
    return Log("VorCentrePointR", t, v);
}
HRESULT ParserEventLog::VorIUP(LONG t, VARIANT_BOOL v) {
    return Log("VorIUP", t, v);
}
HRESULT ParserEventLog::VorBreech(LONG t, VARIANT_BOOL v) {
    return Log("VorBreech", t, v);
}
HRESULT ParserEventLog::VorTNS(LONG t, VARIANT_BOOL v) {
    return Log("VorTNS", t, v);
}
HRESULT ParserEventLog::VorFecgQBar(LONG t, BYTE v) {
    return Log("VorFecgQBar", t, v);
}
HRESULT ParserEventLog::VorFecgConnected(LONG t, BYTE v) {
    return Log("VorFecgConnected", t, v);
}
HRESULT ParserEventLog::VorUS1Connected(LONG t, BYTE v) {
    return Log("VorUS1Connected", t, v);
}
HRESULT ParserEventLog::VorUS2Connected(LONG t, BYTE v) {
    return Log("VorUS2Connected", t, v);
}
HRESULT ParserEventLog::VorUAConnected(LONG t, BYTE v) {
    return Log("VorUAConnected", t, v);
}
HRESULT ParserEventLog::VorAECG(LONG t, VARIANT_BOOL v) {
    return Log("VorAECG", t, v);
}
HRESULT ParserEventLog::VorTelemetryConnected(LONG t, VARIANT_BOOL v) {
    return Log("VorTelemetryConnected", t, v);
}
HRESULT ParserEventLog::VorEventMarkerConnected(LONG t, VARIANT_BOOL v) {
    return Log("VorEventMarkerConnected", t, v);
}
HRESULT ParserEventLog::VorEventMarkerPressed(LONG t, VARIANT_BOOL v) {
    return Log("VorEventMarkerPressed", t, v);
}
HRESULT ParserEventLog::VorVitalsignsMonitorConnected(LONG t, VARIANT_BOOL v) {
    return Log("VorVitalsignsMonitorConnected", t, v);
}
HRESULT ParserEventLog::VorRoomId(LONG t, BYTE v) {
    return Log("VorRoomId", t, v);
}
HRESULT ParserEventLog::VorPause(LONG t, INT v) {
    return Log("VorPause", t, v);
}
HRESULT ParserEventLog::VorCaseEnd(LONG t) {
    return Log("VorCaseEnd", t);
}
HRESULT ParserEventLog::VorPatientDataName(LONG t, const Bstr& d) {
    return Log("VorPatientDataName", t, d);
}
HRESULT ParserEventLog::VorPatientDataId(LONG t, const Bstr& d) {
    return Log("VorPatientDataId", t, d);
}
HRESULT ParserEventLog::VorPatientDataOther(LONG t, const Bstr& d) {
    return Log("VorPatientDataOther", t, d);
}
HRESULT ParserEventLog::VorEventUser(LONG t, INT serial, EEventStatus status, const Bstr& text) {
    return Log("VorEventUser", t, serial, status, text);
}
HRESULT ParserEventLog::VorEventBreech(LONG t, INT serial, EEventStatus status, INT end,
                                       const Bstr& text, BYTE mode, INT ackTime, const Bstr& ackId,
                                       const Bstr& ackNote) {
    return Log("VorEventBreech", t, serial, status, end, text, mode, ackTime, ackId, ackNote);
}
HRESULT ParserEventLog::VorEventCheckElectrode(LONG t, INT serial, EEventStatus status, INT end,
                                               const Bstr& text, BYTE mode, INT ackTime,
                                               const Bstr& ackId, const Bstr& ackNote) {
    return Log("VorEventCheckElectrode", t, serial, status, end, text, mode, ackTime, ackId,
               ackNote);
}
HRESULT ParserEventLog::VorEventNoVariability(LONG t, INT serial, EEventStatus status, INT end,
                                              const Bstr& text) {
    return Log("VorEventNoVariability", t, serial, status, end, text);
}
HRESULT ParserEventLog::VorEventSystemPause(LONG t, INT serial, EEventStatus status, INT end,
                                            const Bstr& text) {
    return Log("VorEventSystemPause", t, serial, status, end, text);
}
HRESULT ParserEventLog::VorEventTransducersConnected(LONG t, INT serial, EEventStatus status,
                                                     VARIANT_BOOL fecg, VARIANT_BOOL aecg,
                                                     VARIANT_BOOL us1, VARIANT_BOOL us2,
                                                     VARIANT_BOOL toco, VARIANT_BOOL iup,
                                                     const Bstr& text) {
    return Log("VorEventTransducersConnected", t, serial, status, fecg, aecg, us1, us2, toco, iup,
               text);
}
HRESULT ParserEventLog::VorEventBaselineRaise(LONG t, INT serial, EEventStatus status, INT end,
                                              BYTE b1, BYTE b2, const Bstr& text, BYTE mode,
                                              INT ackTime, const Bstr& ackId, const Bstr& ackNote) {
    return Log("VorEventBaselineRaise", t, serial, status, end, b1, b2, text, mode, ackTime, ackId,
               ackNote);
}
HRESULT ParserEventLog::VorEventEpisodicTQRSRaise(LONG t, INT serial, EEventStatus status, INT end,
                                                  BYTE b1, BYTE b2, const Bstr& text, BYTE mode,
                                                  INT ackTime, const Bstr& ackId,
                                                  const Bstr& ackNote) {
    return Log("VorEventEpisodicTQRSRaise", t, serial, status, end, b1, b2, text, mode, ackTime,
               ackId, ackNote);
}
HRESULT ParserEventLog::VorEventBiphasicTQRS(LONG t, INT serial, EEventStatus status, INT end,
                                             BYTE b1, BYTE b2, const Bstr& text, BYTE mode,
                                             INT ackTime, const Bstr& ackId, const Bstr& ackNote) {
    return Log("VorEventBiphasicTQRS", t, serial, status, end, b1, b2, text, mode, ackTime, ackId,
               ackNote);
}
HRESULT ParserEventLog::VorEventBaselineMissing(LONG t, INT serial, EEventStatus status, INT end,
                                                const Bstr& text) {
    return Log("VorEventBaselineMissing", t, serial, status, end, text);
}
HRESULT ParserEventLog::VorEventUnspecified(LONG t, INT serial, EEventStatus status, SHORT type,
                                            INT end, const Bstr& text, VARIANT_BOOL bold, BYTE mode,
                                            INT ackTime, const Bstr& ackId, const Bstr& ackNote) {
    return Log("VorEventUnspecified", t, serial, status, type, end, text, bold, mode, ackTime,
               ackId, ackNote);
}
HRESULT ParserEventLog::VorVSMMHR(LONG t, SHORT v) {
    return Log("VorVSMMHR", t, v);
}
HRESULT ParserEventLog::VorVSMTemp(LONG t, VARIANT_BOOL f, SHORT temp, VARIANT_BOOL c) {
    return Log("VorVSMTemp", t, f, temp, c);
}
HRESULT ParserEventLog::VorVSMSPO2(LONG t, BYTE v) {
    return Log("VorVSMSPO2", t, v);
}
HRESULT ParserEventLog::VorVSMNIBP(LONG t, SHORT p, SHORT s, SHORT d, SHORT m) {
    return Log("VorVSMNIBP", t, p, s, d, m);
}
HRESULT ParserEventLog::VorVSMMHRDisplay(LONG t, BYTE v) {
    return Log("VorVSMMHRDisplay", t, v);
}
HRESULT ParserEventLog::VorHeaderComplete() {
    return Log("VorHeaderComplete");
}
HRESULT ParserEventLog::VorParseBegin() {
    return Log("VorParseBegin");
}
HRESULT ParserEventLog::VorParseEnd() {
    return Log("VorParseEnd");
}
HRESULT ParserEventLog::VorParseWarning(LONG t, const Bstr& text) {
    return Log("VorParseWarning", t, text);
}
HRESULT ParserEventLog::VorChunkBegin(LONG t) {
    return Log("VorChunkBegin", t);
}
HRESULT ParserEventLog::VorChunkEnd(LONG t) {
    return Log("VorChunkEnd", t);
}

}  // namespace vora::testing
