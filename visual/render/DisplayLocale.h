#pragma once
// The locale in which the display writes dates and times: the user's.
#include <memory>

#include "platform/time/DateTimeText.h"

namespace vora::visual {

std::shared_ptr<const vora::datetime::DateTimeLocale> DisplayDateTimeLocale();

}  // namespace vora::visual
