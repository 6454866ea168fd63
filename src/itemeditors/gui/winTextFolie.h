#pragma once
// "Textfolie bearbeiten": the title, the text and the own style of one text rare of a text
// item, with a preview of the rare as the show presents it. The dialog edits a copy of the
// item (TextFolieEditing); OK writes the one edited object back and tells the item settings
// pane. There is no cancel: closing the window any other way drops the copy, and the item
// keeps what it had (a style change has already turned its object's own style on).
//
// The dialog is window-modal over the window that holds the pane and a child of it, so it
// closes with that window; it holds the pane by QPointer and the item by a counted reference.
// Callers use openFor and wait for nothing.

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

#include "itemeditors/TextFolieEditing.h"
#include "itemeditors/gui/ItemSettingsPane.h"

class QCheckBox;
class QPushButton;
class ccTextStyle;
class cSIEditCanvas;
class myPasteEditf;

class winTextFolie : public QDialog {
    Q_OBJECT
public:
    // A child of the pane's window (none without a pane).
    explicit winTextFolie(ItemSettingsPane* pane);

    // Creates the dialog for object `index` of `text`, starts it with the show's template and
    // shows it window-modal. Returns the dialog, which deletes itself when it closes.
    static winTextFolie* openFor(cShowItemPtr text, qint32 index, ItemSettingsPane* w, bool neu,
                                 std::shared_ptr<cSVorlage> vorlage);

    cShowItemPtr text;
    qint32 index = 0;
    QPointer<ItemSettingsPane> w;
    // Kept for the caller: the object was created just before the dialog.
    bool neu = false;

    // Binds the dialog to `text` and `index` (which must address a cSText of the item), puts
    // the copy on the preview with the template and fills the fields.
    void start(std::shared_ptr<cSVorlage> vorlage);

    // The working state; none before start.
    const TextFolieEditing* editing() const { return editing_ ? &*editing_ : nullptr; }

    cSIEditCanvas* cvPreview = nullptr;
    myPasteEditf* efTitle = nullptr;
    myPasteEditf* efText = nullptr;
    QCheckBox* chkUseOwnStyle = nullptr;
    ccTextStyle* textStyle = nullptr;
    QPushButton* PushButton1 = nullptr;
    QTimer preTimer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restartPreTimer();
    void preTimer_Action();
    void textStyle_changed();
    void chkUseOwnStyle_Action(bool checked);
    void PushButton1_Action();

    std::optional<TextFolieEditing> editing_;
};
