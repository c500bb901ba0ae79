#pragma once
// The module's resources by number: the files of this folder are named by these numbers and
// compiled in under them (visual/CMakeLists.txt), the stylesheets ask for the page images by
// them ("GIF/215", "2/229"), and a page's Init names its stylesheets by them. The numbers are
// the original module's, which the stylesheets and callers were written against.
#include "platform/base/WinTypes.h"

namespace vora::visual::resource {

// Stylesheets, compiled in as XSLT/<number>.
inline constexpr LONG kEventLogSheet = 214;       // EventLog.xsl: the event-log page
inline constexpr LONG kRecordingInfoSheet = 225;  // RecordingInfo.xsl: the information page
inline constexpr LONG kEventTextsSheet = 238;     // EventTexts.xsl: the events' texts

// Images of the event-log page (images/<number>.png), served at <folder>/<number>.
inline constexpr LONG kUserEventImage = 215;        // GIF
inline constexpr LONG kTransducerOnImage = 223;     // GIF
inline constexpr LONG kTransducerOffImage = 224;    // GIF
inline constexpr LONG kStEventImage = 229;          // 2
inline constexpr LONG kCheckElectrodeImage = 232;   // 2
inline constexpr LONG kSystemPauseImage = 233;      // 2
inline constexpr LONG kBaselineMissingImage = 234;  // 2
inline constexpr LONG kOtherEventImage = 235;       // 2
inline constexpr LONG kAcknowledgementImage = 242;  // 2

struct PageImageAddress {
    const char* folder;
    LONG number;
};

// Every image a page may ask for; nothing else is served.
inline constexpr PageImageAddress kPageImages[] = {
    {"GIF", kUserEventImage},     {"GIF", kTransducerOnImage}, {"GIF", kTransducerOffImage},
    {"2", kStEventImage},         {"2", kCheckElectrodeImage}, {"2", kSystemPauseImage},
    {"2", kBaselineMissingImage}, {"2", kOtherEventImage},     {"2", kAcknowledgementImage},
};

// The chart's event icons (icons/<number>.png), compiled in as ICON/<number>.png.
inline constexpr LONG kUserIcon = 218;
inline constexpr LONG kConnectIcon = 221;
inline constexpr LONG kDisconnectIcon = 222;
inline constexpr LONG kStIcon = 228;
inline constexpr LONG kPoorSignalIcon = 231;
inline constexpr LONG kBreechIcon = 236;  // also any other event
inline constexpr LONG kBaselineMissingIcon = 240;

}  // namespace vora::visual::resource
