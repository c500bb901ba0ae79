#pragma once
// Tooltips whose text comes from a recording (a note, an acknowledging user, a trace's hover
// text). Qt shows a tooltip as rich text whenever it looks like markup, so such a text is
// handed over as the HTML that shows it literally.
#include <QString>
#include <QTextDocument>

namespace vora::visual {

inline QString PlainTooltip(const QString& text) {
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

}  // namespace vora::visual
