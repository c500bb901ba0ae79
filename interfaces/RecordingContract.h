#pragma once
// What a loaded recording holds, by name: the channels and tracks the adapter creates and the
// display asks for, and the vocabulary of the two XML documents ("Header" and "Events") that
// the stylesheets, event traces and printouts read. The adapter writes exactly these names;
// a reader that spells one differently finds nothing, so both sides include this header.
// No code.
//
// Times: every event time is a LONG count of milliseconds from the track's StartTime (a UTC
// DATE); the parser's record clock puts a uterine-activity sample every 500 ms.

namespace vora::recording {

// Channels, in the order the adapter creates them. Each holds exactly one track, at index 0
// of its track collection, so the display asks IRecording::GetTrack(channel, 0).
namespace channel {
// ITrackByte, 0..100 (uterine activity units); 255 is the pen-up value (no transducer,
// signal lost). A sample is written to TOCO or IUP by the transducer in use; a lost signal
// marks both.
inline constexpr char kToco[] = "TOCO";
inline constexpr char kIup[] = "IUP";
// ITrackShort heart rates in bpm, 50..210 on the paper's default scale; -1 is the pen-up
// value (no beat-to-beat interval).
inline constexpr char kFecg[] = "FECG";
inline constexpr char kUs1[] = "US1";
inline constexpr char kUs2[] = "US2";
// ITrackShort maternal heart rate in bpm, 50..210; 0 is the pen-up value. No start time.
inline constexpr char kMhr[] = "MHR";
// ITrackXML, the header document (xml::header below).
inline constexpr char kHeader[] = "Header";
// ITrackXML, the event-log document (xml::events below).
inline constexpr char kEvents[] = "Events";
// ITrackByte: an event (value 1) at time 0, then one per change of the monitor's pause
// state (its state byte, 0 when running) at the pause record's own time. Readers take the
// events after the first two by two, as pause start and pause end. No limits set.
inline constexpr char kTimeSlices[] = "Time Slices";
// ITrackUnknown: one ECG complex object (IEcgComplex, ISimpleDraw) per T/QRS record.
inline constexpr char kEcgAverage[] = "ECG Average";
// ITrackByte event-marker presses: three events 1, 2, 0 at the time of each press; 1..2,
// pen-up 0. No start time.
inline constexpr char kEvm[] = "EVM";
// ITrackByte maternal heart rate as the monitor displayed it, 50..210, pen-up 0. No start
// time. Its track is named kMhrDisplayTrack, not after the channel.
inline constexpr char kMhrDisplay[] = "MHR Display";
}  // namespace channel

// Every track is named after its channel but this one (the hover text shows track names).
inline constexpr char kMhrDisplayTrack[] = "MHR";

namespace xml {

// The root element of every XML track's document, with the track's own attributes; each
// event element is a child of the root and carries its time in kTime (decimal ms).
inline constexpr char kTrackRoot[] = "track";
inline constexpr char kTrackTag[] = "tag";
inline constexpr char kTrackName[] = "name";
inline constexpr char kTrackStartTime[] = "start-time";  // the track's StartTime (UTC)
inline constexpr char kTime[] = "t";

// Integer attributes are plain decimal digits with a leading "-" when negative, whatever
// the process locale; flags are 1 or 0; strings are as the monitor sent them (a missing
// one is the empty string). Elements of equal time keep the order they arrived in.
namespace events {

// Element names, one per event kind. Every entry but kWarning and kTransducer carries
// kSerial and kStatus (EEventStatus: 0 final, 1 invalid, 2 preliminary) and its event text.
inline constexpr char kUser[] = "user";
inline constexpr char kBreech[] = "breech";                     // + end time, acknowledgement
inline constexpr char kCheckElectrode[] = "check-electrode";    // + end time, acknowledgement
inline constexpr char kNoVariability[] = "no-variability";      // + end time
inline constexpr char kSystemPause[] = "system-pause";          // + end time
inline constexpr char kBaselineMissing[] = "baseline-missing";  // + end time
// + the six connection flags below.
inline constexpr char kTransducersConnected[] = "transducers-connected";
// ST events: + end time, their two bytes, acknowledgement.
inline constexpr char kBaselineRaise[] = "baseline-raise";           // kMinBaseline10, kMaxBaseline
inline constexpr char kEpisodicTqrsRaise[] = "episodic-tqrs-raise";  // kBaseline10, kMaxTqrs
inline constexpr char kBiphasicTqrs[] = "biphasic-tqrs";             // kLevel, kNum
// + kType, end time, kBold (only when set, "1"), acknowledgement.
inline constexpr char kUnspecified[] = "unspecified";
// A parser warning: its text only.
inline constexpr char kWarning[] = "warning";
// A transducer change: kChanged names the slot; one kState child (kStateName, kStateValue)
// per slot connected at that time plus the changed one, in slot order.
inline constexpr char kTransducer[] = "transducer";
inline constexpr char kState[] = "state";

// Attributes.
inline constexpr char kSerial[] = "ser";
inline constexpr char kStatus[] = "status";
inline constexpr char kEndTime[] = "end-time";  // ms; 0 or -1 when the event has no end
// The acknowledgement block, all four always present on the kinds that have it.
inline constexpr char kAckMode[] = "ack-mode";  // 2: confirmed
inline constexpr char kAckTime[] = "ack-time";  // ms
inline constexpr char kAckId[] = "ack-id";
inline constexpr char kAckNote[] = "ack-note";
// Connection flags of kTransducersConnected, in their order.
inline constexpr char kFecgFlag[] = "fecg";
inline constexpr char kAecgFlag[] = "aecg";
inline constexpr char kUs1Flag[] = "us1";
inline constexpr char kUs2Flag[] = "us2";
inline constexpr char kTocoFlag[] = "toco";
inline constexpr char kIupFlag[] = "iup";
inline constexpr char kMinBaseline10[] = "minBaseline10";
inline constexpr char kMaxBaseline[] = "maxBaseline";
inline constexpr char kBaseline10[] = "baseline10";
inline constexpr char kMaxTqrs[] = "maxTQRS";
inline constexpr char kLevel[] = "level";
inline constexpr char kNum[] = "num";
inline constexpr char kType[] = "type";
inline constexpr char kBold[] = "bold";
inline constexpr char kChanged[] = "changed";
inline constexpr char kStateName[] = "name";
inline constexpr char kStateValue[] = "value";  // 1 connected, 0 not

// The transducer slots' names as kChanged and kStateName carry them, in slot order.
inline constexpr int kTransducerSlots = 15;
inline constexpr const char* kTransducerNames[kTransducerSlots] = {
    "Telemetry", "FECG",      "AECG",      "FECG(T)", "FECG(4-lead)", "US1", "US2", "US(T)",
    "TOCO",      "TOCO(Q10)", "TOCO(Q20)", "TOCO(T)", "IUP",          "EVM", "VSM",
};

}  // namespace events

namespace header {

// At time 0: the recording header, with the kStartTime and kSetupInfo children.
inline constexpr char kHeader[] = "header";
// The recording start: typed "dateTime" (kDateTimeType), the UTC DATE as its typed value.
inline constexpr char kStartTime[] = "start-time";
inline constexpr char kDateTimeType[] = "dateTime";
// One kField child (kFieldChanged "1" only when changed, kFieldName, kFieldValue) per
// setup entry.
inline constexpr char kSetupInfo[] = "setup-info";
inline constexpr char kField[] = "field";
// At their record times, children of the root.
inline constexpr char kRoom[] = "room";                   // kRoomId
inline constexpr char kPatientName[] = "patient-name";    // text
inline constexpr char kPatientId[] = "patient-id";        // text
inline constexpr char kPatientOther[] = "patient-other";  // text

// Attributes of kHeader, in the order written. The first five always; the others only for
// the monitors' own files (file source 0 or 8).
inline constexpr char kVersion[] = "version";
inline constexpr char kContentVersion[] = "content-version";
inline constexpr char kFileSource[] = "file-source";
inline constexpr char kCaseName[] = "case-name";
inline constexpr char kFileSourceString[] = "file-source-string";
inline constexpr char kSwVersionString[] = "sw-version-string";
inline constexpr char kUnitName[] = "unit-name";
inline constexpr char kSwVersion[] = "sw-version";
inline constexpr char kDspSwVersion[] = "dsp-sw-version";
inline constexpr char kDspSwVersionString[] = "dsp-sw-version-string";
inline constexpr char kDspHwVersion[] = "dsp-hw-version";
inline constexpr char kDspHwVersionString[] = "dsp-hw-version-string";
inline constexpr char kEthernetId[] = "ethernet-id";  // "A1-B2-C3-D4-E5-F6"
inline constexpr char kGuid[] = "guid";

inline constexpr char kFieldChanged[] = "changed";
inline constexpr char kFieldName[] = "name";
inline constexpr char kFieldValue[] = "value";
inline constexpr char kRoomId[] = "id";

}  // namespace header

}  // namespace xml

}  // namespace vora::recording
