#pragma once
// Small recording files for the directory-mode tests: a header with a case name, a start
// date and a device address, and a few records including the patient's name.
#include <string>

#include "platform/time/FileTime.h"
#include "testing/RecordingFileBuilder.h"

inline uint64_t StartTimeOf(WORD year, WORD month, WORD day) {
    SYSTEMTIME date{};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    date.wHour = 10;
    FILETIME fileTime{};
    SystemTimeToFileTime(&date, &fileTime);
    return vora::datetime::FileTimeToTicks(fileTime);
}

inline vora::testing::RecordingFileBuilder Recording(const std::string& caseName,
                                                     uint64_t ethernetId = 0x00A0F4123456ull) {
    vora::testing::RecordingFileBuilder b;
    b.Header().CaseName = caseName;
    b.Header().CodePage = 1252;
    b.Header().StartTime = StartTimeOf(2020, 3, 7);
    b.Header().EthernetId = ethernetId;
    b.UA(1).UA(2).PatientText(vora::format::RecordId::PatientDataName, "SECRET NAME").UA(3);
    return b;
}
