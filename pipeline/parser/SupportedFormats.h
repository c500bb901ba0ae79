#pragma once
// The parser's column of the machine-wide format table: the "Parser" value of each MIME
// type. The adapter module writes "Adapter" beside it.
#include "platform/base/HResult.h"

namespace vora::parser {

// Writes (true) or removes (false) this module's values. Removing deletes only the
// "Parser" values, and a MIME-type key only once nothing is left in it.
HRESULT RegisterSupportedFormats(bool doRegister);

}  // namespace vora::parser
