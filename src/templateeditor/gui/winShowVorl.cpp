/*
 * Runs the layout editor window around one working copy, which the canvas holds and the settings
 * pane works on as well. After construction, edit or itemEdit fills that copy; canvas signals,
 * pane changes and toolbar commands then alter it and clear `saved`. save() checks for a missing
 * content object, hands the copy back to the show or item and refreshes the pane that opened the
 * editor. Closing goes through CancelClose, which asks while changes are unsaved and may run
 * save() itself. Show, item and opening pane can vanish in the meantime, so they are looked up
 * again at each use.
 */
#include "templateeditor/gui/winShowVorl.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <utility>

#include "itemeditors/gui/cSEditPrefs.h"
#include "prefs/prefs.h"
#include "shell/MenuModel.h"
#include "shell/ProjectPictures.h"
#include "shell/UserDialogs.h"
#include "shell/ZRPictureExt.h"
#include "shell/gui/ChorMenuBar.h"
#include "show/ShowPreparationWindow.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/gui/cSIEditCanvas.h"
#include "show/gui/winSelectPicture.h"
#include "slides/cSOneStyleText.h"
#include "templateeditor/TemplateEditing.h"
#include "templateeditor/TemplateSaving.h"
#include "widgets/BringUp.h"
#include "widgets/Controls.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolbar.h"

winShowVorl::winShowVorl(QWidget* parent)
    : QMainWindow(parent), bounds_(this, prefs::winVorlage_pos_left, prefs::winVorlage_pos_top,
                                   prefs::winVorlage_pos_width, prefs::winVorlage_pos_height) {
    // Once a close is accepted Qt deletes the window, so a pointer to it must not be used after
    // that; an ignored close event leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winShowVorl"));
    setWindowTitle(QStringLiteral("Darstellung bearbeiten"));
    setMinimumSize(64, 64);
    ChorMenuBar* bar = ChorMenuBar::install(this);

    content_ = new QWidget(this);
    content_->resize(777, 582);
    setCentralWidget(content_);

    cvEdit = new cSIEditCanvas(content_);
    cvEdit->setObjectName(QStringLiteral("cvEdit"));
    cvEdit->editable = true;
    cvEdit->setGeometry(7, 105, 507, 401);
    connect(cvEdit, &cSIEditCanvas::SelectItem, this,
            [this](const std::shared_ptr<cSObject>& o) { cvEdit_SelectItem(o); });
    connect(cvEdit, &cSIEditCanvas::ObjectResizedOrMoved, this,
            [this](const std::shared_ptr<cSObject>& o) { cvEdit_ObjectResizedOrMoved(o); });

    editPrefs = new cSEditPrefs(content_);
    editPrefs->setObjectName(QStringLiteral("editPrefs"));
    // The pane ends flush with the content's right and bottom edges: 515 + 262 = 777 and 57 + 525
    // = 582. doResize reads width and top back from the pane, so the values set here also steer
    // later layouts.
    editPrefs->setGeometry(515, 57, 262, 525);
    connect(editPrefs, &cSEditPrefs::valueChanged, this, &winShowVorl::editPrefs_valueChanged);

    toolbar = new ZRToolbar(content_);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setGeometry(0, 0, 777, 57);
    // Connected before openBar() is called further down, so that an Open signal raised there
    // reaches toolbar_Open, which creates the buttons.
    connect(toolbar, &ZRToolbar::Open, this, &winShowVorl::toolbar_Open);
    connect(toolbar, &ZRToolbar::Action, this,
            [this](int, ZRToolBarItem* item) { toolbar_Action(item); });

    _AddMenuHandler(MenuNames::AblageAlsVorlagesichern,
                    [this] { return _AblageAlsVorlagesichern_Action(); });

    // The created size is the content's; the menu bar stands above it.
    resize(777, 582 + bar->sizeHint().height());
    toolbar->openBar();

    // The Open event.
    editPrefs->setPwin(this);
    toolbar->setMode(1);
    if (prefs::fensterpositionenMerken)
        bounds_.restore(true);
    // Laid out at once, also when no remembered size was applied.
    doResize();
    // Installed after the bounds are restored and the first layout is done; from here on
    // eventFilter repeats the layout whenever the content changes size.
    content_->installEventFilter(this);
}

winShowVorl::~winShowVorl() = default;

// Becomes null by itself when the pane is destroyed, so callers have to test it each time.
cSEditPrefs* winShowVorl::ws() const {
    return ws_.data();
}

// --- Entry.

void winShowVorl::edit(cSEditPrefs& pane, const std::shared_ptr<cShow>& show) {
    // Both show and show->vorl must be set, since the template is copied without a check.
    ws_ = &pane;
    sd_ = show;
    // From here on storeBounds may record the window's position and size.
    initialized = true;
    cvEdit->setData(show->vorl->copy());
    cvEdit->begin();
    cvEdit->repaint();
    // The pane is given the canvas's own data, not a second copy, so what it changes is what
    // save() later hands back.
    editPrefs->init(std::dynamic_pointer_cast<cSVorlage>(cvEdit->data()));
}

void winShowVorl::itemEdit(cSEditPrefs& pane, const std::shared_ptr<cShow>& show,
                           const std::shared_ptr<cShowItem>& item) {
    ws_ = &pane;
    sd_ = show;
    // Only weak references are kept to show and item; the strong ones belong to the caller, and
    // si() returns null once the item is gone.
    si_ = item;
    editingItem = true;
    initialized = true;
    // Clearing tbVariable matters beyond the toolbar: save() passes on whether it is still set
    // when it decides about the warning for a missing content object.
    if (!TemplateEditing::offersVariables(*item) && tbVariable) {
        tbVariable->setEnabled(false);
        toolbar->RemoveItem(tbVariable);
        tbVariable = nullptr;
    }
    const cShowItemPtr working = item->copy();
    // The template the item is drawn against; never written back.
    cvEdit->vorlage = show->vorl->copy();
    cvEdit->setData(working);
    cvEdit->begin();
    cvEdit->repaint();
    editPrefs->init(cvEdit->vorlage);
    editPrefs->sd = show;
    // Canvas and pane receive the same `working` object, while the original item stays untouched
    // until save().
    editPrefs->editShowItem(working);
}

void winShowVorl::updatePrefs() {
    editPrefs->updatePrefs();
    cvEdit->repaint();
}

void winShowVorl::bringForward() {
    bringUp(this);
}

// --- Saving.

bool winShowVorl::save() {
    // Both uses below take the answer 1 as "Abbrechen" and leave save() with true; with any other
    // answer the hand-back goes ahead.
    const auto askContent = [this] {
        return defaultDialog(
            QStringLiteral(" "), QStringLiteral(" "), QString(),
            QStringLiteral("Sie haben in der Vorlage kein Inhalts-Objekt. Dieses ist notwendig, "
                           "um bei der Präsentation die Inhalte der Folien anzuzeigen."),
            QStringLiteral("Um ein Inhalts-Objekt anzulegen, wählen Sie \"Abbrechen\" und wählen "
                           "Sie unter \"Variable hinzufügen\" den Typ \"Inhalt\" aus."),
            1, false, 1, 1, this, QString(), QString(), QString());
    };
    // The warning comes before anything is handed over: "Abbrechen" leaves the target as it
    // was.
    if (editingItem) {
        // The item may have gone since the editor opened; then nothing is handed back, and the
        // function still returns false, so a close request is not held up.
        const cShowItemPtr item = si();
        const auto working = std::dynamic_pointer_cast<cShowItem>(cvEdit->data());
        if (item && working) {
            if (TemplateEditing::warnsMissingContent(*working, tbVariable != nullptr) &&
                askContent() == 1)
                return true;
            TemplateEditing::handBack(*item, *working);
        }
    } else if (const std::shared_ptr<cShow> show = sd()) {
        const auto working = std::dynamic_pointer_cast<cSVorlage>(cvEdit->data());
        if (working) {
            // A template always counts as offering variables, hence the fixed true where the item
            // case looks at tbVariable.
            if (TemplateEditing::warnsMissingContent(*working, true) && askContent() == 1)
                return true;
            TemplateEditing::handBack(*show, *working);
        }
    }
    // The opening pane is refreshed only after the hand-back, so that it reads the new state of
    // its show or item.
    if (ws_) {
        ws_->updatePrefs();
        ws_->aktuaValue(true, false, true);
    }
    // Set after the refresh, so a handler that clears the flag on the way cannot leave the editor
    // marked as unsaved.
    saved = true;
    return false;
}

// Returns false on every path. What gets saved is the show itself, not the working copy, so edits
// that save() has not yet handed back are not part of it.
bool winShowVorl::_AblageAlsVorlagesichern_Action() {
    const std::shared_ptr<cShow> show = sd();
    // The preparation window is found through the opening pane; without that pane there is no
    // window and the command does nothing.
    ShowPreparationWindow* window =
        ws_ ? ShowPreparationWindow::from(ws_->wparent.data()) : nullptr;
    if (!show || !window)
        return false;
    // Only the answer 0 goes on to saving.
    if (defaultDialog(QStringLiteral(" "), QStringLiteral(" "), QString(),
                      QStringLiteral("Eine Vorlage enthält alle Einstellungen einer Präsentation, "
                                     "nicht nur die Darstellungs-Einstellungen. Möchten Sie jetzt "
                                     "die aktuelle Präsentation als Vorlage sichern?"),
                      QStringLiteral("Diese Vorlage können Sie dann laden, wenn sie eine neue "
                                     "Präsentation erstellen. Sie wird im Ordner \"Vorlagen\" "
                                     "gesichert."),
                      3, false, 0, 1) != 0)
        return false;
    window->bringToFront();
    TemplateSaving::current().saveAsTemplate(window, show.get());
    return false;
}

// Tests the same conditions the menu action needs, so the entry is offered only while show, pane
// and preparation window can all be found.
void winShowVorl::EnableMenuItems(QSet<QString>& enabled) const {
    if (sd() && ws_ && ShowPreparationWindow::from(ws_->wparent.data()))
        enabled.insert(MenuNames::AblageAlsVorlagesichern);
}

// --- The canvas and the pane.

void winShowVorl::cvEdit_SelectItem(const std::shared_ptr<cSObject>& object) {
    const bool selected = object != nullptr;
    // An empty optional means the selection has no say over this button, which then keeps its
    // present state. The buttons are used without a null check, so toolbar_Open must have run
    // first.
    if (std::optional<bool> on =
            TemplateEditing::enabledAfterSelection(TemplateEditing::TagDelete, selected))
        tbDelete->setEnabled(*on);
    // Also called with null, which tells the pane that nothing is selected any more.
    editPrefs->selectitem(object);
    for (const std::shared_ptr<ZRToolBarButton>& item :
         {tbMoveForward, tbMoveBackward, tbMoveBack, tbMoveFront})
        if (std::optional<bool> on =
                TemplateEditing::enabledAfterSelection(item->Tag.toInt(), selected))
            item->setEnabled(*on);
}

void winShowVorl::cvEdit_ObjectResizedOrMoved(const std::shared_ptr<cSObject>& object) {
    saved = false;
    // The cast gives null for a null object and for other kinds of object, so only text objects go
    // through the style update and the resize check; the pane is informed in every case.
    if (auto* text = dynamic_cast<cSOneStyleText*>(object.get())) {
        if (const cShowItemPtr item = si())
            item->updatedStyle();
        if (text->resized())
            cvEdit->repaint();
    }
    editPrefs->sizeOrPosChanged(object);
}

// Every value change counts as unsaved, even one that needs no redraw. With redraw set, objectOnly
// limits the work to the selected object; otherwise the whole canvas is repainted.
void winShowVorl::editPrefs_valueChanged(bool redraw, bool objectOnly, bool) {
    saved = false;
    if (redraw) {
        if (const cShowItemPtr item = si())
            item->updatedStyle();
        if (!objectOnly)
            cvEdit->repaint();
        else
            cvEdit->repaintSelectedObject(cvEdit->selObj != nullptr);
    }
    cvEdit->update();
}

// --- Toolbar.

void winShowVorl::toolbar_Open() {
    // The bar stays hidden while it is filled and is shown again once all items and settings are
    // in place.
    toolbar->hide();
    // The tag given to each button is what toolbar_Action later switches on, so a new button needs
    // both a tag here and a case there.
    Controls::toolbarButton(toolbar, QStringLiteral("Speichern"), p_tb_save,
                            TemplateEditing::TagSave);
    Controls::toolbarButton(toolbar, QStringLiteral("Linie"), p_tb_object_line,
                            TemplateEditing::TagLine);
    Controls::toolbarButton(toolbar, QStringLiteral("Rechteck"), p_tb_object_rect,
                            TemplateEditing::TagRect);
    Controls::toolbarButton(toolbar, QStringLiteral("Kreis"), p_tb_object_circle,
                            TemplateEditing::TagOval);
    Controls::toolbarButton(toolbar, QStringLiteral("Text"), p_tb_object_text,
                            TemplateEditing::TagText);
    tbVariable = std::make_shared<ZRToolBarButtonWithMenu>(
        QStringLiteral("Variable"), Controls::maskedIcon(p_tb_object_variable));
    // The tag says only that a variable is wanted; toolbar_Action additionally passes the item's
    // caption to newVariable, so these row texts are more than labels.
    tbVariable->Tag = int(TemplateEditing::TagVariable);
    for (const char* row : {"Inhalt", "Copyright", "Titel", "Quelle"})
        tbVariable->AddRow(QString::fromUtf8(row));
    toolbar->AddItem(tbVariable);
    Controls::toolbarButton(toolbar, QStringLiteral("Bild"), p_tb_object_pict,
                            TemplateEditing::TagPicture);
    // This button and the four layer buttons are kept as members because cvEdit_SelectItem
    // switches them on and off with the selection.
    tbDelete = Controls::toolbarButton(toolbar, QStringLiteral("Objekt löschen"), p_tb_rare_remove,
                                       TemplateEditing::TagDelete);
    tbMoveForward = Controls::toolbarButton(toolbar, QStringLiteral("Ebene vor"), p_tb_rf_vorw,
                                            TemplateEditing::TagForward);
    tbMoveBackward = Controls::toolbarButton(toolbar, QStringLiteral("Ebene zurück"),
                                             p_tb_rf_rueckw, TemplateEditing::TagBackward);
    tbMoveFront = Controls::toolbarButton(toolbar, QStringLiteral("Vordergrund"), p_tb_rf_top,
                                          TemplateEditing::TagFront);
    tbMoveBack = Controls::toolbarButton(toolbar, QStringLiteral("Hintergrund"), p_tb_rf_back,
                                         TemplateEditing::TagBack);

    toolbar->Customizable = true;
    toolbar->DragReorder = false;
    toolbar->SetWindowBarSkin();
    toolbar->show();
}

void winShowVorl::toolbar_Action(ZRToolBarItem* item) {
    if (!item)
        return;
    const int tag = item->Tag.toInt();
    const std::shared_ptr<cShow> show = sd();
    // Falls back to an empty font name when the show has gone or has no template.
    const QString font = show && show->vorl ? show->vorl->DefaultFont : QString();
    switch (tag) {
    case TemplateEditing::TagSave:
        // The result is not needed here: the window stays open whether the operator saved or
        // backed out.
        save();
        break;
    case TemplateEditing::TagLine:
    case TemplateEditing::TagRect:
    case TemplateEditing::TagOval:
        insert(TemplateEditing::newObject(tag, font));
        break;
    case TemplateEditing::TagText:
        insert(TemplateEditing::newObject(tag, font));
        // Must follow insert(), which selects the new object first; the pane's text field then
        // belongs to it.
        selectWholeText();
        break;
    case TemplateEditing::TagVariable:
        insert(TemplateEditing::newVariable(item->Caption(), font));
        break;
    case TemplateEditing::TagPicture:
        cvEdit->choosePictureToInsert(this);
        // The chosen picture lands in the working copy after the canvas has added it.
        connect(winSelectPicture::instance(), &winSelectPicture::pictureChosen, this,
                [this] { saved = false; });
        break;
    case TemplateEditing::TagDelete:
        // A selection that is still there after the call is taken to mean that nothing was
        // deleted, so `saved` keeps its value.
        if (cvEdit->selObj) {
            cvEdit->deleteSelected();
            if (!cvEdit->selObj)
                saved = false;
        }
        break;
    case TemplateEditing::TagForward:
    case TemplateEditing::TagBackward:
    case TemplateEditing::TagFront:
    case TemplateEditing::TagBack: {
        // The index before the move is compared with the one after it, so a command that leaves
        // the object where it was, such as raising the frontmost one, does not cause a question on
        // closing.
        const qint32 before = cvEdit->selObjindex;
        if (tag == TemplateEditing::TagForward)
            cvEdit->selMoveForward();
        else if (tag == TemplateEditing::TagBackward)
            cvEdit->selMoveBackward();
        else if (tag == TemplateEditing::TagFront)
            cvEdit->selMoveFront();
        else
            cvEdit->selMoveBack();
        if (cvEdit->selObjindex != before)
            saved = false;
        break;
    }
    default:
        break;
    }
}

// Adds an object at the end of the working copy and selects it. A null object or a canvas without
// data is ignored.
void winShowVorl::insert(const std::shared_ptr<cSObject>& object) {
    const cSIEditCanvas::ContainerPtr container = cvEdit->data();
    if (!object || !container)
        return;
    // Success is read from the last index: if it goes from 2 to 3, object 3 is the new one, gets
    // selected, and the copy counts as changed. If the index stays the same, `saved` is left
    // alone.
    const qint32 before = container->ubdObject();
    container->appendObject(object);
    cvEdit->repaint();
    cvEdit->doSelect(container->ubdObject());
    if (container->ubdObject() != before)
        saved = false;
}

void winShowVorl::selectWholeText() {
    // The pane must contain a text field named "efText", as the result is used unchecked. With
    // everything selected and the focus set, the next typing replaces the whole text.
    auto* field = editPrefs->control<QPlainTextEdit>(QStringLiteral("efText"));
    field->selectAll();
    field->setFocus();
}

bool winShowVorl::toolbarVisible() const {
    return toolbar && toolbar->IsVisible();
}

void winShowVorl::toggleToolbar() {
    if (toolbar)
        toolbar->Toggle();
}

// --- Window events.

void winShowVorl::doResize() {
    // The pane's width and top and the toolbar's height go in as fixed values; the canvas
    // rectangle and the pane's height come out. With a content width of 1000 and the pane 262
    // wide, the pane moves to x = 738.
    const TemplateEditing::Layout l =
        TemplateEditing::layout(content_->width(), content_->height(), editPrefs->width(),
                                editPrefs->y(), toolbar->height());
    cvEdit->setGeometry(l.canvas);
    // Called after setGeometry, so the canvas adapts to its new size and not to the old one.
    cvEdit->resized();
    // The pane keeps its top and stays at the right edge; the bar spans the width.
    editPrefs->setGeometry(content_->width() - editPrefs->width(), editPrefs->y(),
                           editPrefs->width(), l.paneHeight);
    toolbar->resize(content_->width(), toolbar->height());
}

// True means that the window stays open. It may save on the way, so it is more than a query.
bool winShowVorl::CancelClose() {
    if (saved)
        return false;
    const int answer = defaultDialog(
        QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Nicht sichern"),
        QStringLiteral("Wollen Sie die Änderungen an der Vorlage sichern?"), QString(), 1, false, 0,
        1, this, QStringLiteral("S"), QStringLiteral("."), QStringLiteral("D"));
    switch (TemplateEditing::closeAnswer(answer)) {
    case TemplateEditing::CloseAnswer::Save:
        // save() returns true when the operator backs out at the content warning, which fits the
        // meaning here, so the result can be passed on directly.
        return save();
    case TemplateEditing::CloseAnswer::KeepOpen:
        return true;
    case TemplateEditing::CloseAnswer::Discard:
        return false;
    }
    return false;
}

void winShowVorl::closeEvent(QCloseEvent* event) {
    // The order counts: a window already closing, or one whose agreement was given beforehand, is
    // not asked again, because CancelClose() is reached only when both tests fail.
    if (!closing_ && !takeAgreement() && CancelClose()) {
        event->ignore();
        return;
    }
    // Set before the pane is told, so that nothing it triggers can raise the question again or
    // store new bounds.
    closing_ = true;
    if (ws_)
        ws_->layoutEditorClosed(this);
    event->accept();
}

// Moves and resizes before edit or itemEdit, and those during closing, are left out, so they
// cannot overwrite the remembered bounds.
void winShowVorl::storeBounds(bool withSize) {
    if (!initialized || closing_)
        return;
    bounds_.store(withSize);
}

void winShowVorl::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // A move records without the size; eventFilter records with it.
    storeBounds(false);
}

bool winShowVorl::eventFilter(QObject* watched, QEvent* event) {
    // The content widget is watched, not the window, so the layout also follows when the menu bar
    // takes more or less height. The event is passed on to the base class and not swallowed.
    if (watched == content_ && event->type() == QEvent::Resize) {
        doResize();
        storeBounds(true);
    }
    return QMainWindow::eventFilter(watched, event);
}
