#pragma once
// The synchronisation wizard "Synchronisieren": a blue banner with the status line above five
// pages, 0 progress, 1 updated songs, 2 new songs, 3 possible duplicates and 4 the closing
// page with the result log. Every step moves on by setting the page, never back; entering a
// page sets the window's height and the banner text and fills the page, and a page that has
// nothing to show passes on to the next at once.
//
// The window is modal to the application but shown without blocking; it has no close button
// and no default or cancel button, so only its own buttons end it. One wizard at a time; each
// new one starts from a fresh run.

#include <QPointer>
#include <QWidget>

#include "exchange/sync/SyncRun.h"
#include "exchange/sync/SyncTakeOver.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

class winSync : public QWidget {
    Q_OBJECT
public:
    // The open wizard; a new one, on its progress page and 100 pixels tall, when none is open.
    static winSync* instance();
    static winSync* existing();
    // The menu command: shows the wizard and starts its run.
    static void openAndStart();

    // Asks for the folder, prepares the run on the progress page and enters page 1; closes
    // the wizard when the folder dialog is cancelled.
    void start();

    SyncRun run;

    // Controls, by the names the wizard's steps use.
    QWidget* Rectangle1;
    QLabel* stInfo;
    QStackedWidget* plSync;
    QProgressBar* pbFiles;
    QTreeWidget* lbAktua;
    QGroupBox* gbAktLokal;
    QLabel* stAktLokTitel;
    QLabel* stAktLokDate;
    QGroupBox* GBAktFolder;
    QLabel* stAktFldrTitel;
    QLabel* stAktFldrDate;
    QPushButton* PushButton2;
    QPushButton* pbWeiter1;
    QTreeWidget* lbNeu;
    QGroupBox* GBNeu;
    QLabel* stNeuTitel;
    QLabel* stNeuBuch;
    QLabel* stNeuDate;
    QPushButton* PushButton3;
    QPushButton* pbWeiter2;
    QTreeWidget* lbDup;
    QGroupBox* GBDupFldr;
    QLabel* stDupFldrTitel;
    QLabel* stDupFldrBuch;
    QLabel* stDupFldrDate;
    QGroupBox* gbDupLok;
    QTreeWidget* lbDupBib;
    QLabel* stDupLokDatei;
    QLabel* stDupLokTitel;
    QLabel* stDupLokBuch;
    QLabel* stDupLokDate;
    QPushButton* PushButton4;
    QPushButton* pbWeiter3;
    QLabel* stFertig;
    QTreeWidget* lbErg;
    QPushButton* pbLogSichern;
    QPushButton* PushButton1;

    // Sets the page panel's value and enters the page.
    void setPage(int page);
    void plSync_Change();
    void aktua_aktualisiert();
    void lbAktua_Change();
    void pbWeiter1_Action();
    void aktua_Neu();
    void lbNeu_Change();
    void pbWeiter2_Action();
    void aktua_Dup();
    void lbDup_Change();
    void lbDupBib_Change();
    void pbWeiter3_Action();
    void lbErg_DoubleClick();
    void pbLogSichern_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void PushButton4_Action();

    // How long the take-over works between two repaints of the window, in milliseconds.
    static inline int paintInterval = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    winSync();
    void closeWizard();
    static QList<bool> ticks(const QTreeWidget* list);
    static qsizetype selectedRow(const QTreeWidget* list);
    // Runs a page's take-over on the progress page, "n von m" in its bar, the window painting
    // meanwhile, then enters page `next`. Input that came meanwhile lands on the progress page.
    void takeOverRows(void (SyncTakeOver::*step)(const QList<bool>&), const QList<bool>& ticked,
                      int next);

    SyncTakeOver takeOver_{run};
    bool started_ = false;
    // Set while the wizard closes itself; any other close request (the window manager's close
    // button, Alt+F4) comes from the user.
    bool closingItself_ = false;
    bool takingOver_ = false;
};
