#pragma once
// The song-book entry dialog: a book name with lookup and inline completion in the library's
// sorted book names, and a number. A caller creates one per use, calls neu or bearbeiten,
// shows it with open() (a sheet: the caller's code goes on and may prefill the fields) and
// leaves it: OK or Cancel write into the caller's book list and close it. The dialog holds its
// caller weakly: a caller gone meanwhile is not written to, OK and Cancel then only close.

#include <QDialog>
#include <QStringList>

#include "library/BookEntryCaller.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class winBucheintrag : public QDialog {
    Q_OBJECT
public:
    explicit winBucheintrag(QWidget* parent);

    void neu(BookEntryCaller* caller);
    void bearbeiten(BookEntryCaller* caller, int row);

    bool isneu = false;
    int li = 0;
    bool neueFolie = false;
    bool AktuaDelListe = false;

    QLineEdit* efBuch = nullptr;
    QLineEdit* efNr = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;
    QListWidget* lbBuecher = nullptr;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void efBuch_TextChange(const QString& text);
    void lbBuecher_Change();
    void lbBuecher_Click(int row);
    void complete();
    void pbOK_Action();

    WeakObserver<BookEntryCaller> win;
    QStringList books_;
    bool completing_ = false;
    bool selecting_ = false;
};
