#pragma once
// The template chooser "Vorlage auswählen": where the layout of a new show, an existing show,
// one show item or the show's logo rare comes from — one of four built-in kinds with font,
// size, outline and preview (tab "Standard"), or a file of the templates folder or another
// show file (tab "Eigene").
//
// One instance at a time: instance() creates it (reading the presets from the remembered
// choice) and it deletes itself when it closes; the next instance() makes a fresh one. One
// entry method then sets the target and the mode and shows it application-modal. What OK
// decides is TemplateChoice's (templateeditor/TemplateChoice.h); the window copies its controls
// into `choice` and back. A new show's chooser has no Cancel and cannot be closed otherwise: only
// OK ends it.

#include <QDialog>
#include <QPointer>
#include <memory>

#include "shell/FontFamilies.h"
#include "templateeditor/TemplateChoice.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TemplateChooserPane;
class cButtonCanvas;

class winSelectVorlage : public QDialog {
    Q_OBJECT
public:
    // The chooser, created on first use.
    static winSelectVorlage* instance();
    // The chooser when one is open; null otherwise.
    static winSelectVorlage* existing();

    // --- Entry methods: each sets the target and its mode flag and shows the chooser centred
    // on the screen of the calling window.
    // A new show: no Cancel; ShowModal() then runs the chooser until OK closes it.
    void selectNeu(cShow& show, ShowPreparationWindow* window);
    void getForShow(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                    ShowPreparationWindow* window);
    void getForShowItem(const std::shared_ptr<cShowItem>& item, TemplateChooserPane& pane,
                        QWidget* parentWindow);
    void getLogofolie(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                      ShowPreparationWindow* window);
    // Runs the chooser as a modal dialog until it closes.
    void ShowModal();

    // The target, the mode and the chosen file; the controls are copied in by OK.
    TemplateChoiceState choice;
    // The pressed kind, 1 to 4, as the selectors give it.
    qint32 pressedKind() const;

    QLabel* StaticText1 = nullptr;
    QTabWidget* Panel = nullptr;
    cButtonCanvas* csel_i = nullptr;
    cButtonCanvas* cSel_ic = nullptr;
    cButtonCanvas* cSel_tic = nullptr;
    cButtonCanvas* cSel_tbic = nullptr;
    QLabel* stInfo = nullptr;
    QLabel* StaticText2 = nullptr;
    QComboBox* pmFont = nullptr;
    QLabel* StaticText4 = nullptr;
    QComboBox* pmFontSize = nullptr;
    QCheckBox* chkAutoSize = nullptr;
    QLabel* StaticText5 = nullptr;
    QComboBox* pmFontOutline = nullptr;
    QCheckBox* chkVorschau = nullptr;
    QTreeWidget* lbVorlagen = nullptr;
    QFrame* Separator1 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* stFilename = nullptr;
    QPushButton* pbFileOpen = nullptr;
    QCheckBox* chkInhalt = nullptr;
    QCheckBox* chkStandard = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbOK = nullptr;

    void pbOK_Action();
    void pbCancel_Action();
    void pbFileOpen_Action();
    void chkAutoSize_Action();
    void lbVorlagen_Change();
    void lbVorlagen_DoubleClick();

public slots:
    // Escape and the window's close button: Cancel, except for a new show.
    void reject() override;
    void done(int result) override;

private:
    winSelectVorlage();

    cButtonCanvas* selector(qint32 kind) const;
    // Presses the selector of the kind (the others let go) and shows its help text.
    void selectKind(qint32 kind);
    void pmFont_Open();
    void lbVorlagen_Open();
    void Open();
    // The show modes' target fields, the pane and Cancel.
    void takeShow(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                  ShowPreparationWindow* window);
    // "Auch den Inhalt laden" unchecked and disabled.
    void withoutContent();
    void showOver(QWidget* parent);
    void takeControls();
    void setChosenFile(const TemplateChoice::ChosenFile& file);

    // Set by a successful OK and Cancel: the chooser may close.
    bool closing_ = false;
    // The font menu's preset row and the stored name it stands for: the menu shows the family
    // really drawn ("DejaVu Sans" for "Verdana" where Verdana is missing), the choice keeps the
    // name while that row stays chosen.
    int presetFontRow_ = -1;
    QString presetFontName_ = FontFamilies::standardFont;
};
