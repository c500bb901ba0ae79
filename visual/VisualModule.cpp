// The display module VorVisual. Its classes join the table as they are built; the module
// registers no AppID of its own, and its classes name the display type library.
#include "interfaces/VorVisual.h"
#include "platform/com/ModuleClassTable.h"

namespace {

constexpr vora::com::ModuleInfo kModule{"VorVisual", GUID_NULL, LIBID_VorVisual, {}};

}  // namespace

VORA_MODULE_EXPORTS(kModule)
