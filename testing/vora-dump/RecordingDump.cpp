/*
 * Dumps a recording as JSON: the load result and any error, then, unless resultOnly is set, the
 * title and every channel with its tracks. Channels walks the channel enumerator, and Channel
 * walks each track collection by index. Track writes the name, type, length, numeric limits, start
 * time, and events in a form chosen by the track's type. A failed query writes null, an empty
 * string or an empty array in place of the missing value and the dump goes on, so the JSON stays
 * complete.
 */
#include "testing/vora-dump/RecordingDump.h"

#include <sstream>

#include "interfaces/Adapter.h"
#include "interfaces/Storage.h"
#include "platform/base/HResult.h"
#include "platform/com/ComCreate.h"
#include "platform/com/EnumVariant.h"
#include "platform/com/Variant.h"
#include "platform/xml/XmlDom.h"
#include "testing/ErrorText.h"
#include "testing/vora-dump/JsonWriter.h"

namespace vora::testing {

namespace {

// Events of a track, one array each, on their own lines.
constexpr size_t kPrettyDepth = 6;

// Walks a range from its first event; f(range) writes one value.
template <class Range, class F>
void EachEvent(Range& range, JsonWriter& json, F&& value) {
    // The walk restarts at the first event. It ends at EOF or when IsAtEOF or MoveNext fails, so a
    // failing range still yields the events read so far.
    range.MoveFirst();
    for (;;) {
        VARIANT_BOOL eof = VARIANT_TRUE;
        if (FAILED(range.IsAtEOF(&eof)) || eof == VARIANT_TRUE)
            break;
        LONG t = 0;
        range.Time(&t);
        // Each event becomes an array of its time followed by one value.
        json.BeginArray().Integer(t);
        value(range);
        json.EndArray();
        if (FAILED(range.MoveNext()))
            break;
    }
}

template <class TrackI>
void NumericTrack(ITrack& track, JsonWriter& json) {
    ComPtr<TrackI> typed;
    // A track whose type is numeric but that lacks the typed interface gets the same three nulls
    // as a non-numeric track.
    if (FAILED(track.QueryInterface(&typed)) || !typed) {
        json.Key("penUp").Null().Key("max").Null().Key("min").Null();
        return;
    }
    typename TrackI::DataType penUp{}, max{}, min{};
    typed->get_PenUpValue(&penUp);
    typed->get_MaxValue(&max);
    typed->get_MinValue(&min);
    // The limits are written as JSON numbers through double, whatever the track's data type.
    json.Key("penUp").Number(penUp).Key("max").Number(max).Key("min").Number(min);
}

void EcgComplexValue(IUnknown* object, JsonWriter& json) {
    ComPtr<IEcgComplex> c;
    ComPtr<IEcgComplexEx> ex;
    // Both interfaces are needed; if either is missing, null is written instead of an object.
    if (!object || FAILED(object->QueryInterface(&c)) || FAILED(object->QueryInterface(&ex))) {
        json.Null();
        return;
    }
    int8_t tqrs = 0, bp = 0;
    BYTE offset = 0, slope = 0;
    SHORT qrs = 0;
    c->get_tqrs(&tqrs);
    c->get_bp(&bp);
    c->get_stOffset(&offset);
    c->get_stSlope(&slope);
    c->get_qrsAmplitude(&qrs);
    const SHORT* samples = nullptr;
    ex->get_complex(&samples);
    json.BeginObject()
        .Key("tqrs")
        .Integer(tqrs)
        .Key("bp")
        .Integer(bp)
        .Key("stOffset")
        .Integer(offset)
        .Key("stSlope")
        .Integer(slope)
        .Key("qrsAmplitude")
        .Integer(qrs)
        .Key("complex")
        .BeginArray();
    // Without a sample pointer the complex array stays empty. Otherwise kEcgComplexSamples values
    // are read from it.
    for (int i = 0; samples && i < kEcgComplexSamples; ++i)
        json.Integer(samples[i]);
    json.EndArray().EndObject();
}

template <class RangeI>
void Events(ITrack& track, JsonWriter& json) {
    json.Key("events").BeginArray();
    ComPtr<IRange> all;
    ComPtr<RangeI> range;
    if (SUCCEEDED(track.GetAll(&all)) && all && SUCCEEDED(all->QueryInterface(&range))) {
        EachEvent(*range, json, [&](RangeI& r) {
            typename RangeI::DataType v{};
            r.Data(&v);
            if constexpr (std::is_same_v<typename RangeI::DataType, IUnknown*>) {
                // Attach takes over the reference that Data put in v, so it is released once the
                // complex is written.
                ComPtr<IUnknown> held = ComPtr<IUnknown>::Attach(v);
                EcgComplexValue(held.Get(), json);
            } else {
                // Byte, short, long and double values are all written as JSON numbers.
                json.Number(v);
            }
        });
    }
    json.EndArray();
}

void VariantEvents(ITrack& track, JsonWriter& json) {
    json.Key("events").BeginArray();
    ComPtr<IRange> all;
    if (SUCCEEDED(track.GetAll(&all)) && all) {
        EachEvent(*all, json, [&](IRange& r) {
            Bstr text;
            // Events of the remaining track types are shown by their string form.
            r.StringData(&text);
            json.String(text.View());
        });
    }
    json.EndArray();
}

void XmlText(ITrack& track, JsonWriter& json) {
    ComPtr<ITrackXML> xml;
    ComPtr<IUnknown> docUnknown;
    ComPtr<IXMLDOMDocument> doc;
    Bstr text;
    // The chain stops at the first step that fails or yields nothing, and "xml" is then null.
    if (SUCCEEDED(track.QueryInterface(&xml)) && SUCCEEDED(xml->get_Xml(&docUnknown)) &&
        docUnknown && SUCCEEDED(docUnknown->QueryInterface(&doc)) && SUCCEEDED(doc->get_xml(&text)))
        json.Key("xml").String(text.View());
    else
        json.Key("xml").Null();
}

void Track(ITrack& track, JsonWriter& json) {
    Bstr name;
    ETrackType type{};
    LONG length = 0;
    DATE start = 0;
    track.get_Name(&name);
    track.get_Type(&type);
    track.get_Length(&length);
    // The type is written as its enum's integer value.
    json.BeginObject().Key("name").String(name.View()).Key("type").Integer(type);
    json.Key("length").Integer(length);
    // The same type decides the limits here and the event form below. Unknown and XML tracks get
    // null limits.
    switch (type) {
        case ttByte:
            NumericTrack<ITrackByte>(track, json);
            break;
        case ttShort:
            NumericTrack<ITrackShort>(track, json);
            break;
        case ttLong:
            NumericTrack<ITrackLong>(track, json);
            break;
        case ttDouble:
            NumericTrack<ITrackDouble>(track, json);
            break;
        default:
            json.Key("penUp").Null().Key("max").Null().Key("min").Null();
    }
    json.Key("startTime");
    // The start time is written as its DATE number, or null if it cannot be read.
    if (SUCCEEDED(track.get_StartTime(&start)))
        json.Number(start);
    else
        json.Null();
    switch (type) {
        case ttByte:
            Events<IRangeByte>(track, json);
            break;
        case ttShort:
            Events<IRangeShort>(track, json);
            break;
        case ttLong:
            Events<IRangeLong>(track, json);
            break;
        case ttDouble:
            Events<IRangeDouble>(track, json);
            break;
        case ttUnknown:
            Events<IRangeUnknown>(track, json);
            break;
        case ttXML:
            XmlText(track, json);
            break;
        default:
            // Every type other than byte, short, long, double, unknown and XML lists its events as
            // strings.
            VariantEvents(track, json);
    }
    json.EndObject();
}

void Channel(IChannel& channel, JsonWriter& json) {
    Bstr name;
    channel.get_Name(&name);
    json.BeginObject().Key("name").String(name.View()).Key("tracks").BeginArray();
    ComPtr<ITrackCollection> tracks;
    LONG count = 0;
    // If the collection or its count cannot be had, the tracks array is written empty. Tracks
    // whose lookup fails are skipped.
    if (SUCCEEDED(channel.get_Tracks(&tracks)) && tracks && SUCCEEDED(tracks->get_Count(&count))) {
        for (LONG i = 0; i < count; ++i) {
            ComPtr<ITrack> track;
            if (SUCCEEDED(tracks->item(Variant::I4(i), &track)) && track)
                Track(*track, json);
        }
    }
    json.EndArray().EndObject();
}

void Channels(IRecording& recording, JsonWriter& json) {
    json.Key("channels").BeginArray();
    ComPtr<IChannelCollection> channels;
    ComPtr<IUnknown> enumUnknown;
    ComPtr<IEnumVARIANT> items;
    if (SUCCEEDED(recording.get_Channels(&channels)) && channels &&
        SUCCEEDED(channels->get__NewEnum(&enumUnknown)) && enumUnknown &&
        SUCCEEDED(enumUnknown->QueryInterface(&items))) {
        Variant item;
        ULONG fetched = 0;
        // Items are fetched one at a time until Next stops giving S_OK with one item. Items that
        // are not dispatch objects answering IChannel are skipped. Clear releases each item before
        // the next fetch.
        while (items->Next(1, &item, &fetched) == S_OK && fetched == 1) {
            ComPtr<IChannel> channel;
            if (item.vt() == VT_DISPATCH && item.pdispVal() &&
                SUCCEEDED(item.pdispVal()->QueryInterface(&channel)))
                Channel(*channel, json);
            item.Clear();
        }
    }
    json.EndArray();
}

}  // namespace

void WriteRecordingDump(const std::string& path, std::ostream& out, bool resultOnly) {
    // kPrettyDepth 6 counts top object, channels, channel, tracks, track, then the events array at
    // depth 6. So each event array starts its own line while its time and value stay inline. With
    // resultOnly the dump is one line.
    JsonWriter json(out, resultOnly ? 0 : kPrettyDepth);
    json.BeginObject();
    ComPtr<IRecording> recording;
    HRESULT hr = CoCreateInstance(CLSID_Recording, nullptr, CLSCTX_ALL, IRecording::iid,
                                  recording.AsVoidOut());
    if (SUCCEEDED(hr))
        hr = recording->LoadFromFile(Bstr(path));
    // result is always written, so a failed creation or load shows as its HRESULT.
    json.Key("result").String(FormatHResult(hr)).Key("error");
    // The error text is taken only on failure. Empty text, including after success, becomes null.
    const std::string error = FAILED(hr) ? TakeErrorText() : std::string();
    if (error.empty())
        json.Null();
    else
        json.String(error);
    if (!resultOnly) {
        Bstr title;
        // A recording that was created but failed to load is still walked. Only a failed creation
        // leaves an empty title and no channels key.
        if (recording)
            recording->get_Title(&title);
        json.Key("title").String(title.View());
        if (recording)
            Channels(*recording, json);
    }
    json.EndObject();
    // The newline ends the dump's last line.
    out << '\n';
}

std::string DumpRecordingFile(const std::string& path) {
    std::ostringstream out;
    WriteRecordingDump(path, out);
    return std::move(out).str();
}

}  // namespace vora::testing
