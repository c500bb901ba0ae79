/*
 * Builds the about box: a sunken frame holding the program name, a wrapped line saying what the
 * program does, and an OK button that accepts the dialog.
 */
#include "anonymizer/ui/CAboutDlg.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/ui-qt/DialogUnits.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About VorAnonymizer");
    setObjectName("aboutDialog");
    // Positions are in the layout's units, not pixels. The frame at 4,4 sized 175 by 65 leaves 4
    // on each side of the 183 by 73 dialog. The name label (47+130=177) and OK (125+50=175) end
    // inside the frame's right edge at 179.
    DialogLayout layout(*this, 183, 73);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    layout.Place(frame, 4, 4, 175, 65);
    auto* name = new QLabel("VorAnonymizer K4P", this);
    name->setObjectName("aboutName");
    layout.Place(name, 47, 15, 130, 8);
    auto* purpose = new QLabel("Removes patient name and id from recording files.", this);
    purpose->setObjectName("aboutPurpose");
    purpose->setWordWrap(true);
    layout.Place(purpose, 47, 27, 130, 20);
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    layout.Place(ok, 125, 52, 50, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout.Apply();
}
