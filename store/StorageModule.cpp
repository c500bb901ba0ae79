// The store module VorStorage: its class table, in the order of registration and lookup.
// Channel and the byte, short, object and XML ranges are made only by other store objects:
// they have no class object and write no registry keys.
#include "interfaces/Storage.h"
#include "platform/com/ModuleClassTable.h"
#include "store/EventXML.h"
#include "store/NumericTracks.h"
#include "store/Recording.h"
#include "store/TrackUnknown.h"
#include "store/TrackVariant.h"
#include "store/TrackXML.h"

namespace {

using namespace vora::store;
using vora::com::CreatableClass;
using vora::com::InternalClass;

// Each creatable row gives the class, its CLSID, a programmatic identifier and a description. An
// InternalClass row carries only the CLSID. Unlike the byte, short, object and XML ranges, the
// double, long and variant ranges are registered as creatable. Since lookup and registration
// follow this order, a new class is added as one more row here, with an identifier that matches
// the naming of its neighbours.
constexpr vora::com::ModuleClass kClasses[] = {
    CreatableClass<TrackCollection>(CLSID_TrackCollection, "Storage.TrackCollection",
                                    "TrackCollection Object"),
    InternalClass(CLSID_Channel),
    CreatableClass<ChannelCollection>(CLSID_ChannelCollection, "VORAStorage.ChannelCollection",
                                      "ChannelCollection Object"),
    CreatableClass<Recording>(CLSID_Recording, "VORAStorage.Recording", "Recording Object"),
    CreatableClass<TrackByte>(CLSID_TrackByte, "VORAStorage.TrackByte", "TrackByte Object"),
    CreatableClass<EventByte>(CLSID_EventByte, "VORAStorage.EventByte", "EventByte Object"),
    InternalClass(CLSID_RangeByte),
    CreatableClass<TrackDouble>(CLSID_TrackDouble, "VORAStorage.TrackDouble", "TrackDouble Object"),
    CreatableClass<EventDouble>(CLSID_EventDouble, "VORAStorage.EventDouble", "EventDouble Object"),
    CreatableClass<RangeDouble>(CLSID_RangeDouble, "VORAStorage.RangeDouble", "RangeDouble Object"),
    CreatableClass<TrackLong>(CLSID_TrackLong, "VORAStorage.TrackLong", "TrackLong Object"),
    CreatableClass<EventLong>(CLSID_EventLong, "VORAStorage.EventLong", "EventLong Object"),
    CreatableClass<RangeLong>(CLSID_RangeLong, "VORAStorage.RangeLong", "RangeLong Object"),
    CreatableClass<TrackShort>(CLSID_TrackShort, "VORAStorage.TrackShort", "TrackShort Object"),
    CreatableClass<EventShort>(CLSID_EventShort, "VORAStorage.EventShort", "EventShort Object"),
    InternalClass(CLSID_RangeShort),
    CreatableClass<TrackUnknown>(CLSID_TrackUnknown, "VORAStorage.TrackUnknown",
                                 "TrackUnknown Object"),
    CreatableClass<EventUnknown>(CLSID_EventUnknown, "VORAStorage.EventUnknown",
                                 "EventUnknown Object"),
    InternalClass(CLSID_RangeUnknown),
    CreatableClass<TrackVariant>(CLSID_TrackVariant, "VORAStorage.TrackVariant",
                                 "TrackVariant Object"),
    CreatableClass<EventVariant>(CLSID_EventVariant, "VORAStorage.EventVariant",
                                 "EventVariant Object"),
    CreatableClass<RangeVariant>(CLSID_RangeVariant, "VORAStorage.RangeVariant",
                                 "RangeVariant Object"),
    CreatableClass<EventXML>(CLSID_EventXML, "VORAStorage.EventXML", "EventXML Object"),
    InternalClass(CLSID_RangeXML),
    CreatableClass<TrackXML>(CLSID_TrackXML, "VORAStorage.TrackXML", "TrackXML Object"),
};

// The module's description: its name, LIBID_Storage in both library slots, and the class table
// above. The table's length comes from the array itself, so adding or removing a row needs no
// other change.
constexpr vora::com::ModuleInfo kModule{"Storage", LIBID_Storage, LIBID_Storage, kClasses};

}  // namespace

// kModule lives in an anonymous namespace, so it leaves this file only through what this macro
// exports.
VORA_MODULE_EXPORTS(kModule)
