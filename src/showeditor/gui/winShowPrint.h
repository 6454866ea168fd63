#pragma once
// "Präsentation drucken": what the printout of a show window includes besides the item lines,
// the names of picture and slide-show objects and the names and texts of text objects.
// "Drucken" stores the choice in the window's print options, closes the dialog and prints;
// "Abbrechen" and the close button leave the options as they were. The paths box is shown
// but never enabled. Return presses "Drucken"; Escape does nothing.
//
// A new dialog for each print command; it is application-modal, shows itself when made and
// deletes itself when closed.

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QGroupBox;
class QPushButton;
class winSVorb;

class winShowPrint : public QDialog {
    Q_OBJECT
public:
    winShowPrint();

    // The window whose show is printed; the boxes show its print options.
    void init(winSVorb* window);

    void pbOK_Action();
    void pbCancel_Action();

    QPointer<winSVorb> wsv;

    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* chkPictName = nullptr;
    QCheckBox* chkPictPath = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* chkTextPrint = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
