#pragma once
// The user's date and time forms, from Qt's locale data. Short dates always carry the full
// year; long times carry no time-zone name (the times shown are already local by the
// system's own rule, which a zone name from the computer could contradict); digits of other
// scripts become 0-9.
#include <QLocale>

#include "platform/time/DateTimeText.h"

namespace vora::datetime {

class QtDateTimeLocale final : public DateTimeLocale {
  public:
    // The default locale is the process's (the user's, from LANG and LC_* unless a caller
    // set another with QLocale::setDefault).
    explicit QtDateTimeLocale(QLocale locale = QLocale());

    std::string Date(const SYSTEMTIME& t, DateForm form) const override;
    std::string LongTime(const SYSTEMTIME& t) const override;

  private:
    QLocale locale_;
    QString shortDate_;
    QString longDate_;
    QString longTime_;
};

}  // namespace vora::datetime
