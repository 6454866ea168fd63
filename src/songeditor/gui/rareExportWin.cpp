/*
 * Runs the export dialog, which serves one editor at a time through `fw`. A click reads the
 * editor's controls into a RareTextView, lets RareTextExport make the text and sends it to the
 * clipboard or a file. `fw` is tested before each use, since the editor can go away while the
 * dialog is open. Success, cancelling and a lost editor all end in finish(), whereas a failed
 * write or a cancelled save dialog leaves the dialog open for another try.
 */
#include "songeditor/gui/rareExportWin.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>

#include "platform/SafeFile.h"
#include "shell/Constant.h"
#include "shell/SaveAsDialog.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"
#include "songeditor/gui/winRareEdit.h"
#include "widgets/SingleWindow.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"

namespace {

// Reads top-level rows only, in the order the list shows them.
QStringList columnOf(const QTreeWidget& list, int column) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->text(column);
    return out;
}

} // namespace

rareExportWin* rareExportWin::instance() {
    return SingleWindow<rareExportWin>::instance([] { return new rareExportWin; });
}

rareExportWin* rareExportWin::existing() {
    return SingleWindow<rareExportWin>::existing();
}

rareExportWin* rareExportWin::open(winRareEdit* editor) {
    rareExportWin* dialog = instance();
    // Opening the dialog again for another editor points the same window at that editor; the check
    // boxes keep their state.
    dialog->fw = editor;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

// With these flags the title bar has no close button; Escape still arrives at reject().
rareExportWin::rareExportWin()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("rareExportWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lied Exportieren"));
    setFixedSize(338, 149);
    QFont f = QApplication::font();
    f.setPixelSize(12);
    setFont(f);
    chkAblauf = new QCheckBox(QStringLiteral("Strophen nach Ablauf sortiert"), this);
    chkAblauf->setGeometry(13, 13, 259, 20);
    chkAblauf->setChecked(true);
    chkTitel = new QCheckBox(QStringLiteral("Titel einbinden"), this);
    chkTitel->setGeometry(13, 39, 259, 20);
    chkTitel->setChecked(true);
    // Buttons a little taller than the layout's 20 pixels, which cut the desktop's buttons.
    pbClipboard = new QPushButton(QStringLiteral("In Zwischenablage kopieren"), this);
    pbClipboard->setGeometry(132, 78, 191, 26);
    pbDatei = new QPushButton(QStringLiteral("In Textdatei schreiben"), this);
    pbDatei->setGeometry(132, 110, 191, 26);
    // Enter writes the text file unless another button has the focus.
    pbDatei->setDefault(true);
    PushButton3 = new QPushButton(QStringLiteral("Abbrechen"), this);
    PushButton3->setGeometry(13, 110, 84, 26);
    connect(pbClipboard, &QPushButton::clicked, this, &rareExportWin::pbClipboard_Action);
    connect(pbDatei, &QPushButton::clicked, this, &rareExportWin::pbDatei_Action);
    connect(PushButton3, &QPushButton::clicked, this, &rareExportWin::PushButton3_Action);
}

RareTextView rareExportWin::viewOf(const winRareEdit& editor) {
    RareTextView v;
    v.titles = columnOf(*editor.lbTitel, 0);
    v.copyright = editor.efCopyright->toPlainText();
    const QStringList books = columnOf(*editor.lbBuch, 0);
    const QStringList numbers = columnOf(*editor.lbBuch, 1);
    for (qsizetype i = 0; i < books.size(); ++i)
        v.books.append({books[i], numbers.value(i)});
    v.order = columnOf(*editor.lbRf, 0);
    if (editor.rare)
        for (const cStrophePtr& s : editor.rare->strophen)
            v.strophes.append({s->key, s->text});
    return v;
}

QString rareExportWin::getText() const {
    if (!fw)
        return QString();
    return RareTextExport::getText(viewOf(*fw), chkAblauf->isChecked(), chkTitel->isChecked());
}

void rareExportWin::pbClipboard_Action() {
    if (!fw) {
        finish();
        return;
    }
    // Tested before anything is closed, so the user can still choose the file instead.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        Constant::myMsgBox(
            QStringLiteral("Die Daten konnten nicht in die Zwischenablage geschieben werden."));
        return;
    }
    // The text has to be fetched before finish(), which clears `fw`; getText() would return an
    // empty string afterwards.
    clipboard->setText(getText());
    finish();
}

void rareExportWin::pbDatei_Action() {
    if (!fw) {
        finish();
        return;
    }
    SaveAsRequest request;
    request.PromptText = QStringLiteral("Lied exportieren");
    request.Title = QStringLiteral("Lied exportieren");
    request.SuggestedFileName = RareTextExport::proposedFileName(viewOf(*fw));
    request.parent = this;
    // This call blocks in a modal dialog while other events go on being handled. An empty result
    // means no file was chosen.
    const QString file = SaveAsDialog::current().ShowModalWithin(request);
    if (file.isEmpty())
        return;
    // The editor may have closed while the save dialog was open.
    if (!fw) {
        finish();
        return;
    }
    // The text is built only now, so it holds the editor's state after the save dialog, not the
    // state at the click. It is written as UTF-8 without a byte order mark.
    if (!SafeFile::write(file, getText().toUtf8())) {
        Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht geschrieben werden."));
        return;
    }
    finish();
}

void rareExportWin::PushButton3_Action() {
    finish();
}

// Escape and close requests come here. The base class's reject() is not called, so the dialog
// emits neither rejected() nor finished().
void rareExportWin::reject() {
    PushButton3_Action();
}

void rareExportWin::finish() {
    // Cleared first, so an action arriving before the deletion finds no editor and only ends here
    // again. deleteLater() waits for the event loop, because the clicked button, a child of this
    // dialog, is still in its signal.
    fw = nullptr;
    // Not close(): a close event comes through reject() to here.
    hide();
    deleteLater();
}
