#include "platform/time-qt/QtDateTimeLocale.h"

#include <QDate>
#include <QTime>

namespace vora::datetime {

namespace {

// The format with every run of `letter` handed to `edit` (runs inside quotes are text and
// stay as they are).
template <class Edit>
QString EditRuns(const QString& format, QChar letter, Edit edit) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        out += !quoted && c == letter ? edit(run) : QString(run, c);
        i += run;
    }
    return out;
}

// A two-digit year is ambiguous on a record that may be read decades later.
QString WithFullYear(const QString& format) {
    return EditRuns(format, u'y', [](qsizetype run) { return QString(run < 4 ? 4 : run, u'y'); });
}

// The zone-name field, with the parentheses and blanks it leaves behind.
QString WithoutZone(const QString& format) {
    QString out = EditRuns(format, u't', [](qsizetype) { return QString(); });
    out.replace(QStringLiteral("()"), QString());
    while (out.contains(QStringLiteral("  ")))
        out.replace(QStringLiteral("  "), QStringLiteral(" "));
    return out.trimmed();
}

std::string WithLatinDigits(const QString& text) {
    std::u32string in = text.toStdU32String();
    for (char32_t& c : in) {
        if (QChar::category(c) == QChar::Number_DecimalDigit && QChar::digitValue(c) >= 0)
            c = U'0' + char32_t(QChar::digitValue(c));
    }
    return QString::fromStdU32String(in).toStdString();
}

}  // namespace

QtDateTimeLocale::QtDateTimeLocale(QLocale locale)
    : locale_(std::move(locale)),
      shortDate_(WithFullYear(locale_.dateFormat(QLocale::ShortFormat))),
      longDate_(locale_.dateFormat(QLocale::LongFormat)),
      longTime_(WithoutZone(locale_.timeFormat(QLocale::LongFormat))) {}

std::string QtDateTimeLocale::Date(const SYSTEMTIME& t, DateForm form) const {
    const QDate date(t.wYear, t.wMonth, t.wDay);
    return WithLatinDigits(
        locale_.toString(date, form == DateForm::Short ? shortDate_ : longDate_));
}

std::string QtDateTimeLocale::LongTime(const SYSTEMTIME& t) const {
    return WithLatinDigits(locale_.toString(QTime(t.wHour, t.wMinute, t.wSecond), longTime_));
}

}  // namespace vora::datetime
