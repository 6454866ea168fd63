/*
 * Lays out a fixed-size error window by hand and fills it with the report it is given. The
 * read-only field is also the store of the report: the mail button reads the text back from there
 * and passes the link made from it to the UrlOpener. OK closes the dialog, while sending a mail
 * leaves it open.
 */
#include "shell/gui/WinException.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/UrlOpener.h"
#include "shell/AppInfo.h"
#include "shell/ExceptionReport.h"

// CustomizeWindowHint drops the default title bar hints, so just the title and the close button
// are asked for.
WinException::WinException(const QString& report, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Programmfehler"));
    setFixedSize(537, 269);

    StaticText1 = new QLabel(
        QStringLiteral("Es ist ein schwerer Fehler im Programm aufgetreten. Bitte speichern Sie "
                       "alle Daten und starten das Programm sofort neu!"),
        this);
    StaticText1->setGeometry(20, 14, 497, 53);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = StaticText1->font();
    bold.setBold(true);
    StaticText1->setFont(bold);

    StaticText2 = new QLabel(QStringLiteral("Bitte senden Sie die folgenden Informationen "
                                            "zusammen mit einer Beschreibung, wobei der Fehler "
                                            "aufgetreten ist, an ") +
                                 AppInfo::supportAddress + u'!',
                             this);
    StaticText2->setTextFormat(Qt::PlainText);
    StaticText2->setGeometry(20, 58, 497, 42);
    StaticText2->setWordWrap(true);
    StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = StaticText2->font();
    small.setPixelSize(11);
    StaticText2->setFont(small);

    efError = new QPlainTextEdit(this);
    efError->setGeometry(20, 94, 497, 124);
    // Read-only still lets the user select and copy the report.
    efError->setReadOnly(true);
    efError->setPlainText(report);

    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(437, 229, 80, 20);
    pbOK->setDefault(true);
    connect(pbOK, &QPushButton::clicked, this, &QDialog::accept);

    pbEmail = new QPushButton(QStringLiteral("eMail senden"), this);
    pbEmail->setGeometry(20, 229, 118, 20);
    // Push buttons in a QDialog are auto-default, so Return would start a mail whenever this one
    // had the focus.
    pbEmail->setAutoDefault(false);
    connect(pbEmail, &QPushButton::clicked, this, [this] { pbEmail_Action(); });
}

void WinException::pbEmail_Action() {
    // Taken from the field, so the mail link is built from the text the user sees.
    UrlOpener::current().openUrl(ExceptionReport::mailLink(efError->toPlainText()));
}
