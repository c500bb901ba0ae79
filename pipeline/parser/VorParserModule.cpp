// The parser module VorParser: its one creatable class, and the "Parser" values it adds to
// the machine's supported formats.
#include "interfaces/VorParser.h"
#include "pipeline/parser/CVoraParser.h"
#include "pipeline/parser/ParserMessages.h"
#include "pipeline/parser/SupportedFormats.h"
#include "platform/com/ModuleClassTable.h"

namespace {

using vora::parser::CVoraParser;

constexpr vora::com::ModuleClass kClasses[] = {
    vora::com::CreatableClass<CVoraParser>(
        CLSID_VoraParser, vora::parser::kVersionIndependentProgId, "VorParser Object"),
};

constexpr vora::com::ModuleInfo kModule{vora::parser::kProjectName, LIBID_VorParser,
                                        LIBID_VorParser, kClasses,
                                        &vora::parser::RegisterSupportedFormats};

}  // namespace

VORA_MODULE_EXPORTS(kModule)
