#pragma once
// Starting a presentation file as a slide show from a running presentation. There is no
// Office automation on this system: a file is handed to the slide-show launcher (the linked
// file opener: LibreOffice Impress's slide show when installed, else the desktop's program),
// and an open presentation can never be found or opened as an object. Nothing calls these
// operations at present; the output window's timer TiStartPPTPres is never switched on.

#include <QString>
#include <QTimer>
#include <QVariant>

class PowerPointPresentation;
class QObject;

class cPPTCommunicator {
public:
    QVariant o_ppa;

    // False without a file or for a file that does not exist; otherwise the file is handed
    // to the launcher (a file that can run code only after the user agreed) and the answer is
    // true, whether or not a program took it.
    bool startPresentation(const QString& f);
    void ImportFile(const QString& f, QObject* w);
    // Always none: there is no automation to reach PowerPoint through.
    PowerPointPresentation* openPresentation(const QString& f);
};

// A timer that carries an object; its action is the owner's.
class cTimerStartPPTPres : public QTimer {
public:
    using QTimer::QTimer;
    QVariant pres;
};
