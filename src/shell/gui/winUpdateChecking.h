#pragma once
// The update check window "VersionCheck": asks the update server, on the user's request,
// whether a newer version exists. Page 0 searches, page 1 says the version is current, page 2
// shows what is new and offers "Laden...". One window at a time; each new window checks once,
// 10 ms after it opened. A failure shows its message and closes the window.

#include <QPointer>
#include <QWidget>

#include "shell/UpdateCheck.h"

class LogoCanvas;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class UpdateRequest;

class winUpdateChecking : public QWidget {
    Q_OBJECT
public:
    // The open window; a new one, shown and about to check, when none is open.
    static winUpdateChecking* instance();
    static winUpdateChecking* existing();

    bool isrunning = false;
    bool shallclose = false;
    QString downloadpath;

    LogoCanvas* Canvas1;
    QStackedWidget* panel;
    QLabel* stInfo;
    QProgressBar* progBar;
    QPushButton* pbCancel;
    QLabel* stInfo1;
    QPushButton* pbClose;
    QPlainTextEdit* efUpdate;
    QPushButton* pbLaden;
    QPushButton* pbCloseFine;
    QTimer* starttimer;

    void starttimer_Action();
    void pbCancel_Action();
    void pbLaden_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Closing while the request runs counts as "Abbrechen".
    void closeEvent(QCloseEvent* event) override;

private:
    winUpdateChecking();
    void answered(const QByteArray& body);

    UpdateCheck::Access access_;
    UpdateRequest* request_ = nullptr;
};
