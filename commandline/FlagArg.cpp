/*
 * A present flag gives prefix and first name, such as "/help".
 */
#include "commandline/FlagArg.h"

std::string FlagArg::GetValueText(std::string_view prefix, bool /*includeDefaults*/) const {
    return IsPresent() ? std::string(prefix) + GetName() : std::string();
}
