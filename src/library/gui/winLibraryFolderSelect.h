#pragma once
// The library folder chooser of the first start: a welcome page, then the choice between the
// Documents library, the program folder and an own folder, with the rough contents of each
// and the offer to copy the program folder's sample library. The rules live in
// library/LibraryFolderChoice; this window shows them and forwards the user's actions.

#include <QDialog>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class winLibraryFolderSelect : public QDialog {
    Q_OBJECT
public:
    // The one instance, made on first use.
    static winLibraryFolderSelect* instance();
    // Shows the chooser modally (the start-up's call); returns when it has closed.
    static void chooseModal();

    void aktuaSubtext();
    void selectUserFolder();

    QString selFldr;
    bool copyfiles = true;

    // Controls, named as the layout names them.
    QStackedWidget* plSelect = nullptr;
    QPushButton* PushButton1 = nullptr;
    QRadioButton* rbFolder[3] = {};
    QLabel* stFldr[3] = {};
    QPushButton* pbFolderSelect = nullptr;
    QCheckBox* chkCopyFiles = nullptr;
    QLabel* stIsCopying = nullptr;
    QPushButton* pbFertig = nullptr;

    void rbFolder_Action(int index);
    void pbFertig_Action();

protected:
    bool event(QEvent* e) override;
    void reject() override;

private:
    winLibraryFolderSelect();
    void setBusy(bool busy);

    bool copying_ = false;
};
