#include "testing/ParserEventLog.h"

#include <cstdio>
#include <stdexcept>
#include <tuple>

#include "platform/com/ConnectionPoint.h"
#include "platform/com/Variant.h"

namespace vora::testing {

namespace {

// Wraps a text in double quotes. It backslash-escapes quotes and backslashes and writes control
// bytes and DEL as \xNN, so a text with a tab prints as "a\x09b". Bytes of 0x80 and above pass
// through unchanged, and a null BSTR prints as a bare null with no quotes.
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

std::string Field(const Bstr& s) {
    return Quote(s);
}
// The only pointers the events pass are ECG complexes.
std::string Field(const SHORT* complex) {
    if (!complex)
        return "[null]";
    long sum = 0;
    for (int i = 0; i < 300; ++i)
        sum += complex[i];
    return "[300 sum=" + std::to_string(sum) + " first=" + std::to_string(complex[0]) +
           " last=" + std::to_string(complex[299]) + "]";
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
    // A value outside the three known statuses prints as "status" plus its number, so an unknown
    // value still gives a line.
    return "status" + std::to_string(static_cast<LONG>(s));
}
template <class T>
std::string Field(T v) {
    // The unary plus promotes char-sized values to int, so a uint8_t of 200 prints as "200" rather
    // than as a raw byte.
    return std::to_string(+v);
}

std::string VariantField(const Variant& v) {
    if (v.vt() == VT_BSTR)
        return Quote(v.bstrVal());
    if (v.vt() == VT_I4)
        return std::to_string(v.lVal());
    // Dispatch arguments other than strings and 32-bit integers print only their variant type
    // number, for example "vt11".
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
        // Dispatch lines start with '#', so this one test drops them all together with the chunk
        // and milestone lines.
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

template <class Tuple>
HRESULT ParserEventLog::Log(const char* name, const Tuple& args) {
    std::string line = name;
    // Appends a space and then each argument formatted by the Field overload for its type. An
    // event with arguments (500, 12) named VorUA gives "VorUA 500 12".
    std::apply([&](const auto&... a) { ((line += ' ', line += Field(a)), ...); }, args);
    lines_.push_back(line);
    // The disconnect is checked before the throw, so one line can trigger both. Each prefix is
    // cleared before it acts, so it fires only once, even if Disconnect causes events to arrive
    // again.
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

// Dispatch calls are logged without being checked against ThrowOn or DisconnectOn, but they still
// return the FailWith result.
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

// Defines one method per event that passes its name as a string and its arguments as a tuple of
// references to Log, so no argument is copied.
#define VORA_LOG_EVENT(name, params, args)             \
    HRESULT ParserEventLog::name params {              \
        return Log(#name, std::forward_as_tuple args); \
    }
VORA_PARSER_EVENTS(VORA_LOG_EVENT)
#undef VORA_LOG_EVENT

}  // namespace vora::testing
