#pragma once
// The small windows of a running presentation:
//  - selectPresentWin "Bildschirmauswahl": the screens to choose the output from, with the
//    check box that remembers the choice in the show;
//  - winShowBeenden "Show beenden": the end question; Escape answers "Abbrechen" only once
//    the window has stood for 10 ms;
//  - winShowMinimized "Chorallumiant": the one button "Präsentation fortsetzen ..." that
//    brings the hidden windows of the presentation back; usable while it is active.
// Each writes its answer into the presentation it was given.

#include <QDialog>
#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class cPresentation;
class lxPopUpMenu;

class selectPresentWin final : public QDialog {
    Q_OBJECT
public:
    explicit selectPresentWin(QWidget* parent = nullptr);

    cPresentation* cs = nullptr;
    QLabel* StaticText1;
    QLabel* StaticText2;
    lxPopUpMenu* pmScreen;
    QPushButton* pbOK;
    QPushButton* pbCancel;
    QCheckBox* chkSaveMonitor;

    // Fills the screen rows, keeps the presentation and preselects a row.
    void go(cPresentation& presentation);

protected:
    void reject() override; // Escape and the window manager's close act as "Abbrechen"

private:
    void pbOK_Action();
    void pbCancel_Action();
};

class winShowBeenden final : public QDialog {
    Q_OBJECT
public:
    explicit winShowBeenden(QWidget* parent = nullptr);

    cPresentation* cs = nullptr;
    QLabel* StaticText1;
    QPushButton* pbOK;
    QPushButton* pbcancel;
    QTimer* Timer1;
    // Whether Escape answers yet (set by Timer1).
    bool cancelArmed() const { return cancelArmed_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    bool cancelArmed_ = false;
};

class winShowMinimized final : public QDialog {
    Q_OBJECT
public:
    explicit winShowMinimized(QWidget* parent = nullptr);

    std::weak_ptr<cPresentation> si;
    QPushButton* PushButton1;

    void PushButton1_Action();

    // The open instance, or a new one.
    static winShowMinimized* instance();
    static winShowMinimized* existing();

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
