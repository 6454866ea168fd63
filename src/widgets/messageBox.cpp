/*
 * Builds the whole note window in its constructor and leaves the text label empty for the caller
 * to fill. OK ends the dialog through accept(); Escape is left to QDialog's own handling, which
 * rejects.
 */
#include "widgets/messageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

messageBox::messageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setFixedSize(437, 172);
    Canvas1 = new QLabel(this);
    Canvas1->setGeometry(13, 13, 80, 80);
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(64, 64));
    t = new QLabel(this);
    t->setGeometry(110, 13, 314, 105);
    // Plain text shows a message that holds < or & as it is, not as markup.
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = t->font();
    f.setPixelSize(12);
    t->setFont(f);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(340, 132, 84, 20);
    PushButton1->setFont(f);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &QDialog::accept);
}
