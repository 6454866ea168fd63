/*
 * Runs the settings column: stacks headers and bodies by scroll offset, keeps the scroll bar in
 * step, passes model changes on and tracks the layout editors opened from the pane. The
 * constructor creates the controls before connecting them, since connectFrame looks them up by
 * name. A header's Action, a scroll bar move and both init overloads end in aktuaSize, which
 * measures the bodies, has EditPrefsLayout compute the positions and applies them. Each open
 * editor sits in editors_ beside a guarded window pointer, and that pointer decides whether the
 * entry still counts as open.
 */
#include "itemeditors/gui/cSEditPrefs.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleHints>
#include <QWheelEvent>

#include "itemeditors/EditPrefsLayout.h"
#include "itemeditors/gui/EditPrefsHost.h"
#include "itemeditors/gui/LayoutEditorWindow.h"
#include "platform/Exceptions.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/gui/cvBackSelect.h"
#include "widgets/cvToolbarTop.h"
#include "widgets/lxPopUpMenu.h"

namespace {

// Header and body of each section, in display order.
struct SectionNames {
    const char* header;
    const char* body;
};
const SectionNames kSections[] = {
    {"stPosition", "plPosition"},   {"stFont", "plfont"},
    {"stErweitert", "plErweitert"}, {"stPictures", "plPictures"},
    {"stTextFolie", "plTextFolie"}, {"stMovies", "plMovies"},
    {"stLiedFolie", "ccLiedOpt"},   {"stDateiverkn", "plDateiverkn"},
    {"stShowItem", "plShowItem"},   {"stShow", "plShow"},
    {"stBack", "plBack"},
};

// Without the wiring (tests of the pane alone) no layout editor opens.
class NoLayoutEditors final : public LayoutEditors {
public:
    LayoutEditorWindow* edit(cSEditPrefs&, const std::shared_ptr<cShow>&) override {
        qWarning("no layout editor installed");
        return nullptr;
    }
    LayoutEditorWindow* itemEdit(cSEditPrefs&, const std::shared_ptr<cShow>&,
                                 const std::shared_ptr<cShowItem>&) override {
        qWarning("no layout editor installed");
        return nullptr;
    }
};

} // namespace

LayoutEditors& LayoutEditors::fallback() {
    static NoLayoutEditors editors;
    return editors;
}

cSEditPrefs::cSEditPrefs(QWidget* parent) : ItemSettingsPane(parent) {
    resize(262, 1662);
    createControls();
    connectFrame();
    connectShowSection();
    connectShowItemSection();
    connectLists();
    connectObjectSection();
    aktuaPMShowScreen();
}

// The item is shared and may outlive the pane, so the registration has to end here or the item
// would notify a destroyed object.
cSEditPrefs::~cSEditPrefs() {
    if (si)
        si->aktuaNotificationRemove(this);
}

QWidget* cSEditPrefs::findControl(const QString& name) const {
    return controls_.value(name);
}

void cSEditPrefs::missingControl(const QString& name) {
    throw NilObjectException(QStringLiteral("cSEditPrefs has no control ") + name);
}

QScrollBar* cSEditPrefs::scrBar() const {
    return control<QScrollBar>(QStringLiteral("scrBar"));
}

void cSEditPrefs::connectFrame() {
    for (const SectionNames& s : kSections)
        connect(control<cvToolbarTop>(QString::fromUtf8(s.header)), &cvToolbarTop::Action, this,
                [this] { aktuaSize(); });
    connect(scrBar(), &QScrollBar::valueChanged, this, [this] { aktuaSize(); });
}

EditPrefsHost* cSEditPrefs::host() const {
    return dynamic_cast<EditPrefsHost*>(wparent.data());
}

// Moves the event filter from the old host window to the new one, so a former host's activation no
// longer reaches the pane. Null is accepted and leaves the pane without a host.
void cSEditPrefs::setPwin(QWidget* w) {
    for (const char* name : {"cvBackSel", "cvBackSel2", "cvBackSelSI"})
        control<cvBackSelect>(QString::fromUtf8(name))->pwin = w;
    if (wparent)
        wparent->removeEventFilter(this);
    wparent = w;
    if (w)
        w->installEventFilter(this);
}

bool cSEditPrefs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == wparent.data() && event->type() == QEvent::WindowActivate)
        Activate();
    screenPopupEvent(watched, event);
    positionFieldEvent(watched, event);
    return ItemSettingsPane::eventFilter(watched, event);
}

// The headers must be shown or hidden before aktuaSize, because it reads their hidden state to
// decide which sections take part in the stack.
void cSEditPrefs::init(const std::shared_ptr<cShow>& show) {
    mode = 0;
    sd = show;
    updatePrefs();
    control<QWidget>(QStringLiteral("stShow"))->setVisible(true);
    control<QWidget>(QStringLiteral("plShow"))->setVisible(true);
    control<QWidget>(QStringLiteral("stBack"))->setVisible(false);
    control<QWidget>(QStringLiteral("plBack"))->setVisible(false);
    aktuaSize();
}

void cSEditPrefs::init(const std::shared_ptr<cSVorlage>& templ) {
    mode = 1;
    vorl = templ;
    updatePrefs();
    control<QWidget>(QStringLiteral("stShow"))->setVisible(false);
    control<QWidget>(QStringLiteral("plShow"))->setVisible(false);
    control<QWidget>(QStringLiteral("stBack"))->setVisible(true);
    control<QWidget>(QStringLiteral("plBack"))->setVisible(true);
    aktuaSize();
}

void cSEditPrefs::aktuaSize(bool) {
    control<QWidget>(QStringLiteral("plMovies"))->resize(236, 154);
    QList<EditPrefsLayout::Section> sections;
    for (const SectionNames& s : kSections) {
        auto* header = control<cvToolbarTop>(QString::fromUtf8(s.header));
        // isHidden, not isVisible: the pane itself may not be shown yet.
        sections.append({!header->isHidden(), header->value(),
                         control<QWidget>(QString::fromUtf8(s.body))->height()});
    }
    // The result is matched to kSections by index, so sections must hold one entry per row of that
    // table, hidden ones included.
    const EditPrefsLayout::Stack stack = EditPrefsLayout::stack(sections, scrBar()->value());
    for (qsizetype i = 0; i < stack.sections.size(); ++i) {
        const SectionNames& s = kSections[i];
        auto* header = control<QWidget>(QString::fromUtf8(s.header));
        auto* body = control<QWidget>(QString::fromUtf8(s.body));
        const EditPrefsLayout::Placed& p = stack.sections.at(i);
        // A section without a visible header keeps its old place, but its body's visibility is
        // still set below, which is what hides the body along with its header.
        if (sections.at(i).headerVisible) {
            header->move(header->x(), p.headerTop);
            body->move(body->x(), p.bodyTop);
        }
        body->setVisible(p.bodyVisible);
    }
    contentheight = stack.contentheight;
    aktuaScrollbar();
    scrBar()->raise();
    emit heightchanged();
}

void cSEditPrefs::aktuaScrollbar() {
    const EditPrefsLayout::ScrollRange range =
        EditPrefsLayout::scrollRange(contentheight, height());
    QScrollBar* bar = scrBar();
    // When the new maximum lies below the current value, Qt clamps the value and emits
    // valueChanged, which restacks the sections through connectFrame. A resize relies on this, as
    // it does not call aktuaSize itself.
    bar->setMaximum(range.maximum);
    bar->setPageStep(range.pageStep);
}

void cSEditPrefs::resizeEvent(QResizeEvent* event) {
    ItemSettingsPane::resizeEvent(event);
    scrBar()->setGeometry(247, 0, 16, std::max(0, height() - 14));
    aktuaScrollbar();
}

void cSEditPrefs::wheelEvent(QWheelEvent* event) {
    // A wheel notch moves by the desktop's lines per notch, 20 pixels each; touchpads report
    // pixels, which move the stack as they come.
    int delta = 0;
    if (!event->pixelDelta().isNull()) {
        delta = -event->pixelDelta().y();
    } else {
        // Fine-grained wheels send fractions of the 120 units that make a notch, so the rest is
        // carried over. Three events of 50 give 0, 0 and 1 notch with 30 left; at 3 lines per
        // notch that one notch moves the stack up by 60.
        wheelRemainder_ += event->angleDelta().y();
        const int notches = wheelRemainder_ / 120;
        wheelRemainder_ -= notches * 120;
        delta = -notches * QGuiApplication::styleHints()->wheelScrollLines() * 20;
    }
    if (delta != 0)
        scrBar()->setValue(scrBar()->value() + delta);
    event->accept();
}

// The name is refilled under `parsing`, so the edit does not count as user input, and only when
// the text differs, which leaves the cursor alone otherwise. The rollback restores the previous
// flag, so a call from within a fill does not end that fill early.
void cSEditPrefs::aktuaValue(bool show, bool objectOnly, bool always) {
    if (si && !namingItem_) {
        auto* name = control<QLineEdit>(QStringLiteral("efSiName"));
        if (const QString now = si->gibName(); name->text() != now) {
            const QScopedValueRollback<bool> filling(parsing, true);
            name->setText(now);
        }
    }
    emit valueChanged(show, objectOnly, always);
}

void cSEditPrefs::objectUpdated(csAktuaNotifier* changed) {
    if (si && changed == si.get()) {
        setShowItemValues();
        return;
    }
    if (auto* other = dynamic_cast<cShowItem*>(changed))
        other->aktuaNotificationRemove(this);
}

// ---- layout editors

LayoutEditorWindow* cSEditPrefs::openLayoutEditor(const std::shared_ptr<cShowItem>& showItem,
                                                  const QString& title) {
    forgetClosedEditors();
    LayoutEditorWindow* editor = showItem ? LayoutEditors::current().itemEdit(*this, sd, showItem)
                                          : LayoutEditors::current().edit(*this, sd);
    if (!editor)
        return nullptr;
    // The editor is kept as a plain pointer and must not be used once the guarded window beside it
    // is null.
    editors_.append({editor->window(), editor});
    // Qt clears guarded pointers before it emits destroyed, so forgetClosedEditors already finds
    // this entry with a null window.
    if (QWidget* window = editor->window())
        connect(window, &QObject::destroyed, this, [this] { forgetClosedEditors(); });
    if (!showItem)
        wvorl_ = editor;
    updateShowBackEnabled();
    if (!title.isEmpty())
        editor->setTitle(title);
    editor->bringForward();
    return editor;
}

void cSEditPrefs::layoutEditorClosed(LayoutEditorWindow* editor) {
    editors_.removeIf([editor](const Editor& e) { return e.editor == editor; });
    if (wvorl_ == editor)
        wvorl_ = nullptr;
    updateShowBackEnabled();
    emit layoutEditorGone();
}

void cSEditPrefs::updateShowBackEnabled() {
    control<QWidget>(QStringLiteral("cvBackSel"))->setEnabled(wvorl() == nullptr);
}

void cSEditPrefs::forgetClosedEditors() {
    // wvorl_ has to be cleared while the dead entries are still in the list, since the match is
    // made through them.
    for (const Editor& e : std::as_const(editors_))
        if (!e.window && wvorl_ == e.editor)
            wvorl_ = nullptr;
    editors_.removeIf([](const Editor& e) { return !e.window; });
    updateShowBackEnabled();
}

void cSEditPrefs::editShowLayout() {
    if (LayoutEditorWindow* editor = wvorl()) {
        editor->bringForward();
        editor->updatePrefs();
    } else {
        openLayoutEditor(nullptr, QString());
    }
}

// Returns the stored pointer only if its entry still has a window, so callers get null instead of
// an editor whose window is gone.
LayoutEditorWindow* cSEditPrefs::wvorl() const {
    for (const Editor& e : editors_)
        if (e.editor == wvorl_ && e.window)
            return wvorl_;
    return nullptr;
}

QList<LayoutEditorWindow*> cSEditPrefs::openLayoutEditors() const {
    QList<LayoutEditorWindow*> open;
    for (const Editor& e : editors_)
        if (e.window)
            open.append(e.editor);
    return open;
}

// Every editor is asked, even after one has refused. The loop runs over a separate list because a
// closing editor removes its entry from editors_ through layoutEditorClosed.
bool cSEditPrefs::CancelClose() {
    forgetClosedEditors();
    bool refused = false;
    for (LayoutEditorWindow* editor : openLayoutEditors())
        if (!editor->askToClose())
            refused = true;
    forgetClosedEditors();
    return refused;
}
