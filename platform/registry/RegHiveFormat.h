#pragma once
// The text form of a hive file:
//
//     vora-registry 1
//     [CLSID\{92E50B9E-AD9B-4AB4-B79E-000306C4D8BF}]
//     @=sz:"Recording Object"
//     "AppID"=sz:"{988B3485-5E62-452C-9BDF-45A3EE19803F}"
//     "Count"=dword:0000000a
//     "Big"=qword:00000000000000ff
//     "Data"=hex:01,ff
//     "Path"=expand:"%HOME%\\x"
//     end
//
// Every key has its own section, parents before children, siblings in name order; the root
// has a section "[]" only when it holds values. "@" is the default value. Names and strings
// are quoted with \\, \", \n, \r, \t and \xHH escapes. The final "end" line tells a complete
// file from a cut-off one.
#include <string>
#include <string_view>

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/registry/RegTree.h"

namespace vora::registry {

VORA_EXPORT std::string SerializeHive(const RegTree& tree);
// ERROR_SUCCESS, or ERROR_BADDB for anything that is not a complete, well-formed hive.
VORA_EXPORT DWORD ParseHive(std::string_view text, RegTree* out);

}  // namespace vora::registry
