#pragma once
// The name dialog of a new song and of a show saved as a template ("Änderungen Sichern").
//
// Song mode (`begin`): the field proposes the song's first title, cleaned; OK sets the song's
// file to the cleaned name plus ".rare" in the songs folder and closes, after asking before an
// existing song is replaced. It writes nothing: the song's own save does that once the dialog
// has closed. Cancel and the close box leave the song without a file.
//
// Template mode (`beginShowVorlage`): the field starts empty; OK closes the dialog and saves the
// show as the cleaned name plus ".chsw" in the templates folder through the show's save-as,
// which binds the show to that file: a later "Sichern" of the show writes the template.
//
// Every problem is shown in a message box and keeps the dialog open with the cleaned name.

#include <QDialog>

#include "song/SongSaveDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ShowPreparationWindow;
class cFolie;
class cShow;

class saveDialog : public QDialog {
    Q_OBJECT
public:
    // Window-modal over `parent` when one is given.
    explicit saveDialog(QWidget* parent = nullptr);

    void begin(cFolie& song);
    void beginShowVorlage(ShowPreparationWindow* window, cShow* show);

    // "Als Vorlage sichern ...": a new dialog in template mode, shown modally over `parent`.
    static void saveAsTemplate(ShowPreparationWindow* window, cShow* show, QWidget* parent);

    cFolie* rare = nullptr;
    ShowPreparationWindow* showwin = nullptr;
    cShow* show = nullptr;
    bool isShowVorlage = false;

    QLabel* StaticText1 = nullptr;
    QLineEdit* EditField1 = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbOK = nullptr;

    void pbOK_Action();
    void pbCancel_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cleaned name written back into the field, checked in `folder`; the file's path, or ""
    // when the dialog stays open.
    QString chosenFile(const QString& folder, const QString& extension, bool song);
    void OKFolie();
    void OKShowVorlage();
};

// The song save's name dialog as the song model asks for it: a saveDialog over the active
// window. Installed by the wiring.
class SongSaveDialogWindow final : public SongSaveDialog {
public:
    void begin(cFolie& song) override { song_ = &song; }
    void ShowModal() override;

private:
    cFolie* song_ = nullptr;
};
