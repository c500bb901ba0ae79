#pragma once
// The parsed trees of the hive files read lately, so that the dozens of registry queries made
// while creating one object do not each read and parse the hive again.
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/registry/RegTree.h"

namespace vora::registry {

// The tree of the hive file at path as it is on disk at the moment of the call.
// ERROR_FILE_NOT_FOUND for a missing file; otherwise the failures of OpenHiveText::Read and
// ParseHive.
DWORD CurrentHiveTree(const std::string& path, std::shared_ptr<const RegTree>* tree);

}  // namespace vora::registry
