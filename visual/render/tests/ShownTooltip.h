#pragma once
// The text a user reads in the tooltip on show: its markup laid out, as Qt shows it.
#include <QTextDocumentFragment>
#include <QToolTip>
#include <string>

namespace vora::visual::testing {

inline std::string ShownTooltip() {
    return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().toStdString();
}

}  // namespace vora::visual::testing
