#include "shell/gui/winInfo.h"

#include <QPushButton>
#include <QScrollBar>

#include "shell/gui/LogoCanvas.h"
#include "widgets/Controls.h"
#include "widgets/myStyleEditField.h"

winInfo::winInfo(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Chorallumiant: Informationen"));
    // A note that belongs to a window is a dialog of it: the window manager keeps it in front
    // of that window (a plain window could open behind it, its OK button covered).
    setWindowFlags((parent ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(466, 250);

    Canvas1 = new LogoCanvas(this);
    Canvas1->setGeometry(7, 12, 79, 79);

    ef = new myStyleEditField(this);
    ef->setGeometry(91, 12, 363, 192);
    ef->setFont(Controls::pixelFont(font(), 12));
    ef->setReadOnly(true);
    ef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ef->setFocusPolicy(Qt::ClickFocus);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(370, 216, 84, 20);
    PushButton1->setFont(Controls::pixelFont(font(), 12));
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);
    // Escape reaches QDialog::reject, which closes the window like the button.
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);
}

void winInfo::showInfo(const QString& text, const QString& markup) {
    ef->setText(text);
    ef->importPseudoHTML(markup);
    QTextCursor c = ef->textCursor();
    c.setPosition(0);
    ef->setTextCursor(c);
    ef->verticalScrollBar()->setValue(0);
    show();
    PushButton1->setFocus();
}
