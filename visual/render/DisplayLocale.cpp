/*
 * Builds a new Qt-backed date-time locale on every call; callers share each one through the
 * pointer.
 */
#include "visual/render/DisplayLocale.h"

#include "platform/time-qt/QtDateTimeLocale.h"

namespace vora::visual {

std::shared_ptr<const vora::datetime::DateTimeLocale> DisplayDateTimeLocale() {
    return std::make_shared<const vora::datetime::QtDateTimeLocale>();
}

}  // namespace vora::visual
