#pragma once
// The template editor "Darstellung bearbeiten": the layout canvas on the left, its own item
// settings pane on the right, the toolbar of commands across the top. It edits a working copy
// of a show's template (`edit`) or of one item's own layout, the logo rare included
// (`itemEdit`), and hands it back on `save` (templateeditor/TemplateEditing.h has the rules).
//
// A settings pane of a show preparation window opens it through the LayoutEditors seam and
// is told when it closes. The window owns none of the model: show, item and opening pane are
// held weakly, so an editor whose show window went first finds them gone and does nothing
// with them. The window deletes itself when it closes.
//
// `saved` is false from the window's creation until a save, and every change of the working
// copy (on the canvas, in the pane, or by a toolbar command) makes it false again; closing
// asks while it is false.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "itemeditors/gui/EditPrefsHost.h"
#include "itemeditors/gui/LayoutEditorWindow.h"
#include "shell/MenuTarget.h"
#include "shell/WindowRules.h"
#include "shell/gui/RememberedBounds.h"

class QPainter;
class ZRToolbar;
class ZRToolBarButton;
class ZRToolBarButtonWithMenu;
class ZRToolBarItem;
class cSEditPrefs;
class cSIEditCanvas;
class cSObject;
class cShow;
class cShowItem;
class ShowPreparationWindow;

class winShowVorl : public QMainWindow,
                    public MenuTarget,
                    public ToolbarHolder,
                    public EditPrefsHost,
                    public LayoutEditorWindow,
                    public CloseQuestion {
    Q_OBJECT
public:
    // The window with its controls and toolbar, placed at the remembered bounds when the
    // preferences keep window positions, else laid out at its created size. Not shown.
    explicit winShowVorl(QWidget* parent = nullptr);
    ~winShowVorl() override;

    // --- Entry: exactly one of them, right after creation.
    // Edits a copy of the show's template.
    void edit(cSEditPrefs& pane, const std::shared_ptr<cShow>& show);
    // Edits a copy of the item's own layout (the caller gave it one), drawn against a copy of
    // the show's template. An item without content objects loses the "Variable" item.
    void itemEdit(cSEditPrefs& pane, const std::shared_ptr<cShow>& show,
                  const std::shared_ptr<cShowItem>& item);

    // Refreshes the pane and redraws the canvas; the working copy stays.
    void updatePrefs() override;
    // Hands the working copy back to its target, after the warning about a missing content
    // box; true when the operator abandoned it there ("Abbrechen"), false when it saved.
    bool save();
    // Lays out canvas and pane for the window's present size.
    void doResize();

    // --- Handlers.
    void cvEdit_SelectItem(const std::shared_ptr<cSObject>& object);
    void cvEdit_ObjectResizedOrMoved(const std::shared_ptr<cSObject>& object);
    void editPrefs_valueChanged(bool redraw, bool objectOnly, bool allItems);
    void toolbar_Open();
    void toolbar_Action(ZRToolBarItem* item);
    // The close request: true keeps the window open.
    bool CancelClose();
    // The question about the unsaved changes, asked before anything closes.
    bool askBeforeClose() override { return !CancelClose(); }
    // "Als Vorlage sichern ...": after its question, the show is saved through TemplateSaving.
    bool _AblageAlsVorlagesichern_Action();
    void EnableMenuItems(QSet<QString>& enabled) const override;

    // LayoutEditorWindow
    QWidget* window() override { return this; }
    void setTitle(const QString& title) override { setWindowTitle(title); }
    void bringForward() override;
    bool askToClose() override { return close(); }

    // ToolbarHolder
    bool hasToolbar() const override { return toolbar != nullptr; }
    bool toolbarVisible() const override;
    void toggleToolbar() override;

    // EditPrefsHost: the editor is no show preparation window.
    bool isShowPreparationWindow() const override { return false; }
    qint32 selectedItemRow() const override { return -1; }
    std::optional<qint32> runningRareNr() const override { return std::nullopt; }
    void playMovie() override {}
    void stopMovie() override {}

    // --- State.
    std::shared_ptr<cShow> sd() const { return sd_.lock(); }
    std::shared_ptr<cShowItem> si() const { return si_.lock(); }
    cSEditPrefs* ws() const;
    bool editingItem = false;
    bool saved = false;
    bool initialized = false;

    // --- Controls.
    cSIEditCanvas* cvEdit = nullptr;
    cSEditPrefs* editPrefs = nullptr;
    ZRToolbar* toolbar = nullptr;
    std::shared_ptr<ZRToolBarButton> tbDelete;
    std::shared_ptr<ZRToolBarButton> tbMoveBack;
    std::shared_ptr<ZRToolBarButton> tbMoveFront;
    std::shared_ptr<ZRToolBarButton> tbMoveForward;
    std::shared_ptr<ZRToolBarButton> tbMoveBackward;
    std::shared_ptr<ZRToolBarButtonWithMenu> tbVariable;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insert(const std::shared_ptr<cSObject>& object);
    void selectWholeText();
    void storeBounds(bool withSize);

    QWidget* content_ = nullptr;
    std::weak_ptr<cShow> sd_;
    std::weak_ptr<cShowItem> si_;
    QPointer<cSEditPrefs> ws_;
    bool closing_ = false;
    RememberedBounds bounds_;
};
