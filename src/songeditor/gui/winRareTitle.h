#pragma once
// The title dialog ("Folientitel"): one line for a song title, OK and Abbrechen. A typed "<"
// is refused with a beep; a pasted one is kept. Each calling window has its own dialog
// (`forCaller`); it is window-modal over its caller, except as a step of the new-song sequence,
// where it stands on its own. OK and Abbrechen close it and tell the caller.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TitleCaller;

class winRareTitle : public QDialog {
    Q_OBJECT
public:
    // The dialog of that window, made when it has none; `caller` answers for it.
    static winRareTitle* forCaller(QWidget* window, TitleCaller* caller);

    // Prompt, window title and proposal (all selected, focused).
    void prepare(const QString& prompt, const QString& title, const QString& proposal);
    // Window-modal over the caller; with `neueFolie` a window of its own.
    void showFor();

    TitleCaller* mw = nullptr;
    bool neu = false;
    int li = 0;
    bool neueFolie = false;

    QLabel* stTitel = nullptr;
    QLineEdit* efTitel = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;

    void pbOK_Action();
    void pbCancel_Action();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    winRareTitle(QWidget* window, TitleCaller* caller);
    bool answered_ = false;
};
