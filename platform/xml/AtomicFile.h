#pragma once
// Writing a whole file so that readers see the old content or the new one, never a part.
#include <string>
#include <string_view>

#include "platform/base/HResult.h"

namespace vora::xml {

// Writes bytes to a temporary file in path's directory, flushes it to disk and renames it
// onto path. On failure the temporary file is removed, path is untouched, and the result
// is the file system's error as HResultFromErrno gives it.
HRESULT WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vora::xml
