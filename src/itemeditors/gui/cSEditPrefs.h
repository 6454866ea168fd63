#pragma once
// The item settings pane: a scrolled column of collapsible sections that shows and edits the
// settings of what its host has selected — the show (or, in the template editor, the
// template or one item's own layout), the selected show item and the selected slide object.
// Every edit goes straight into the model object; the host hears of it through valueChanged
// and the pane's other signals, never by reading the pane.
//
// The controls are made once from a table, each with its name as objectName, and are looked
// up by that name (control(name)); the pane keeps no fields for them. The stacking and scroll
// arithmetic is EditPrefsLayout's.
//
// Fills from the model set `parsing`; a value handler writes nothing while it is set, so a
// fill never reports a change.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "display/ItemPicturePane.h"
#include "display/csObjectAktuaNotification.h"
#include "itemeditors/gui/ItemSettingsPane.h"
#include "show/TemplateChooser.h"

class EditPrefsHost;
class QColor;
class QLineEdit;
class cSCountdown;
class cSDrawObject;
class PaneItemList;
class csFileItem;
struct EditPrefsListNames;
class ShowPreparationWindow;
class LayoutEditorWindow;
class QScrollBar;
class cSObject;
class cSVorlage;
class cShow;
class cShowItem;

class cSEditPrefs : public ItemSettingsPane,
                    public csObjectAktuaNotification,
                    public TemplateChooserPane,
                    public ItemPicturePane {
    Q_OBJECT
public:
    explicit cSEditPrefs(QWidget* parent = nullptr);
    ~cSEditPrefs() override;

    // 0 show mode, 1 template mode.
    qint32 mode = 0;
    bool parsing = false;
    std::shared_ptr<cShow> sd;
    std::shared_ptr<cSVorlage> vorl;
    std::shared_ptr<cShowItem> si;
    std::shared_ptr<cSObject> item;
    QPointer<QWidget> wparent;
    // Height of the stacked sections from the top of the first, whatever the scroll offset.
    int contentheight = 0;

    // The control named so (objectName); throws NilObjectException for an unknown name or
    // one of another kind.
    template <class T> T* control(const QString& name) const {
        T* c = qobject_cast<T*>(findControl(name));
        if (!c)
            missingControl(name);
        return c;
    }
    QScrollBar* scrBar() const;

    // Hands over the host window: the background choosers open their dialogs over it and the
    // pane asks it (EditPrefsHost) what only a host knows. Its activation refreshes the
    // screen popup when screens came or went.
    void setPwin(QWidget* w);
    EditPrefsHost* host() const;

    void init(const std::shared_ptr<cShow>& show);
    void init(const std::shared_ptr<cSVorlage>& templ);

    // Stacks the sections at the current scroll offset, sets the scroll range, then raises
    // heightchanged.
    void aktuaSize(bool ignored = false);
    void aktuaScrollbar();
    // Raises valueChanged; every change of the model made in the pane ends here. A change that
    // renamed the shown item (its first picture moved, its text rare edited) refills "Name:".
    void aktuaValue(bool show, bool objectOnly, bool always) override;

    // Shows the settings of a slide object (none: hides the object sections).
    void selectitem(const std::shared_ptr<cSObject>& object);
    void sizeOrPosChanged(const std::shared_ptr<cSObject>& object);
    // Shows a show item (none: hides the item sections) and watches it for changes.
    void selectShowItem(const std::shared_ptr<cShowItem>& showItem);
    void aktuaShowItem() override;
    // Template editor on one item's own layout: shows only the background section for it.
    void editShowItem(const std::shared_ptr<cShowItem>& showItem);
    void aktuaSIVorlagePM();

    void updatePrefs();
    void aktuaPMShowScreen();
    void aktuaVorlage() override;
    void aktuaLogoFolie() override;
    void aktuaPictures() override;
    void selectPictureRow(qint32 row) override;
    void aktuaTextFolie() override;
    void aktuaMovies();
    void aktuaDateiverkn();
    void aktuaBuchListe() override;
    void aktuaCountdown();
    // Raises siRFChanged; nothing else.
    void handleRFChange(qint32 from, qint32 to) override;

    // The watched show item changed: refill its section; a notification from any other item
    // ends the pane's registration there.
    void objectUpdated(csAktuaNotifier* changed) override;

    // The host window is asked to close: asks every layout editor opened from the pane to
    // close; true (refuse) when one stays open.
    bool CancelClose();
    // The host window became active.
    void Activate();

    // Opens a layout editor on the show template (no item) or an item's own layout, keeps it
    // and makes it the pane's `wvorl` when it is on the show template.
    LayoutEditorWindow* openLayoutEditor(const std::shared_ptr<cShowItem>& showItem,
                                         const QString& title);
    // The show template's layout editor brought forward with fresh values, or opened when
    // there is none.
    void editShowLayout();
    // Called by a layout editor when it closes.
    void layoutEditorClosed(LayoutEditorWindow* editor);
    // The layout editor on the show template last opened from the presentation section.
    LayoutEditorWindow* wvorl() const;
    // Every layout editor opened from the pane that is still open.
    QList<LayoutEditorWindow*> openLayoutEditors() const;

    // The automatic advance's seconds as typed (point or comma as decimal separator, whatever
    // the locale) in whole milliseconds, and milliseconds as the field shows them.
    static qint32 autoSwitchMsecs(const QString& text);
    static QString autoSwitchText(qint32 msecs);

signals:
    void heightchanged();
    void valueChanged(bool show, bool objectOnly, bool always);
    void setDisplaySchritt(int step);
    void aktuaVorlageReset();
    void siRFChanged(int from, int to);
    // A layout editor opened from this pane has closed: what it drew into its window's movie
    // player (the show window's) is no longer shown by anyone.
    void layoutEditorGone();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Set while the user's typing in "Name:" is stored: the field is not refilled under them.
    bool namingItem_ = false;

    struct Editor {
        QPointer<QWidget> window;
        LayoutEditorWindow* editor = nullptr;
    };

    QWidget* findControl(const QString& name) const;
    [[noreturn]] static void missingControl(const QString& name);
    // Asks `question` with `explanation` below it; true when the user agrees.
    static bool confirmed(const QString& question, const QString& explanation);
    void createControls();
    void connectFrame();
    void connectShowSection();
    void connectShowItemSection();
    void connectLists();
    void connectObjectSection();
    // The selected shape when it is of the class the control serves (by its name).
    cSDrawObject* shapeFor(const QString& control) const;
    // Writes into the item's countdown (when it is a countdown item) and reports.
    void countdownSetting(const std::function<void(cSCountdown&)>& write);
    void openBookDialog();
    void setSwatch(const char* name, const QColor& c);
    bool positionFieldEvent(QObject* watched, QEvent* event);
    void commitPosition(QLineEdit* field);
    PaneItemList* list(const char* name) const;
    void fillList(const char* name);
    void listChanged(const EditPrefsListNames& names);
    void renameRow(PaneItemList* list, int row, int column);
    void dragReorder(const EditPrefsListNames& names, int from, int to);
    void removeRows(const EditPrefsListNames& names);
    void bbPictAdd_action();
    void bbTextFolieAdd_action();
    void lbTextfolie_DoubleClick();
    void bbMovieAdd_action();
    void pbFileChoose_Action();
    // Writes into the item's linked file (when its first object is one) and reports.
    void fileSetting(const std::function<void(csFileItem&)>& write);
    bool screenPopupEvent(QObject* watched, QEvent* event);
    void bbShowVorlEdit_Action();
    void bbShowLogoFolieEdit_Action();
    void bbVorlage_Action();
    // The host as the template chooser needs it; none outside a show preparation window.
    ShowPreparationWindow* showWindow() const;
    // The show's background is edited in the template's layout editor while that is open.
    void updateShowBackEnabled();
    void setShowItemValues();
    // The per-object page of the selected object and the show-item section's own controls.
    void fillObjectPage();
    void fillShowItemSection();
    void forgetClosedEditors();

    QHash<QString, QWidget*> controls_;
    QList<Editor> editors_;
    LayoutEditorWindow* wvorl_ = nullptr;
    int wheelRemainder_ = 0;
    // A picture chooser opened by the add button has not added its picture yet.
    bool pictureAdding_ = false;
    // The object the position fields were last filled from.
    std::weak_ptr<cSObject> positionObject_;
};
