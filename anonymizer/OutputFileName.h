#pragma once
// The name of an anonymized copy in the directory mode: case name, start date and device
// address from the header, and the input's kind ("AB12_200307_00A0F4123456.VOF"). The
// name is always a single path component: it can neither leave the destination folder nor
// hold control characters.
#include <cstdint>
#include <string>

class PullFileHeader;

// The low 48 bits as twelve upper-case hexadecimal digits, most significant byte first.
std::string DeviceAddressText(uint64_t ethernetId);

// "YYMMDD" of the start time as stored (no time-zone conversion); "000000" for a start
// time without a calendar date.
std::string DateText(uint64_t startTime);

// The whole name, upper-cased (ASCII letters only). The case name is converted to UTF-8
// from the header's code page (1252 when that is unknown); control characters and "/" become
// "_". The extension follows the input: ".VOF2" for a ".vof2" input, else ".VO" and the
// input path's last character.
std::string OutputFileName(const PullFileHeader& header, const std::string& inputPath);
