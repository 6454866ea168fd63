#pragma once
// The splash window of the start-up and, later, the about box. As the splash its timers
// carry the start-up on from the application's opening: load the songs and the pictures,
// keep the splash up for a minimum time on the first start of a day, show the main window,
// close and run the start-up actions. As the about box it shows the build on the version
// label, a ticker of credits, and links to the web site and the support mail.

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "shell/LoadProgress.h"
#include "shell/StartupRules.h"
#include "shell/gui/AppServices.h"
#include "widgets/cCountTimer.h"

class QLabel;
class QProgressBar;

class WinStartup : public QWidget, public LoadProgress {
    Q_OBJECT
public:
    explicit WinStartup(const AppServices& services,
                        const StartupClock& clock = StartupClock::system());

    // The open window, or a new one with the default services.
    static WinStartup* instance();

    void showasinfowin();
    void showasinfowin(bool shiftHeld);
    void showAlternateBackdrop();

    // Starts the chain: the start timer fires once as soon as the event loop is free.
    void armStart();

    void setMaximum(int maximum) override;
    void setValue(int value) override;

    // The chain's steps, each run by its timer.
    void tiStart_Action();
    void ticlose_Action();
    void tiWaitsometime_Action();
    void tiVersion_Action();
    void tiThanks_Action();

    bool infowinmode = false;

signals:
    // The chain has loaded the library, shown the main window and run the start-up actions.
    void startupFinished();

public:
    // Milliseconds of the clock when the window opened.
    qint64 startup = 0;

    QLabel* stVersion;
    QLabel* stCopyright;
    QLabel* stLadefolien;
    QLabel* stHTVCP;
    QProgressBar* ProgBarStart;
    cCountTimer* tiVersion;
    QLabel* stWeb;
    QLabel* stEmail;
    QTimer* tiStart;
    cCountTimer* tiThanks;
    QTimer* ticlose;
    QTimer* tiWaitsometime;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setStatus(const QString& text);

    AppServices services_;
    const StartupClock& clock_;
    QImage backdrop_;
};
