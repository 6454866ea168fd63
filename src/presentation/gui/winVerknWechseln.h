#pragma once
// "Sprachen / Verknüpfte Lieder" (589 x 254): replaces the song of a song item of the running
// presentation by one of the songs linked to it. The popup offers the item's slide objects
// ("#0: name"); the list shows one row per title of each linked song of the chosen object's
// song, read from the song files (a link that cannot be read beeps and gives no row).
// "Wechseln" (Return, or a double click on a row) switches to the library's song of the row's
// file and closes; a song the library does not hold only closes. "Abbrechen" (Escape) closes.
// Not modal; each opening makes a new dialog, which deletes itself when it closes.

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class cPresentation;
class cShowItem;
class lxPopUpMenu;

class winVerknWechseln final : public QDialog {
    Q_OBJECT
public:
    explicit winVerknWechseln(QWidget* parent = nullptr);

    std::shared_ptr<cShowItem> si;
    bool itemtypeexception = false;
    std::weak_ptr<cPresentation> cs;

    lxPopUpMenu* pmFolien = nullptr;
    QLabel* StaticText1 = nullptr;
    QTreeWidget* lbAsso = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* stBuch = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbWechsel = nullptr;

    // Fills the dialog for the item; called once, before it shows.
    void aktua(const std::shared_ptr<cShowItem>& item, const std::shared_ptr<cPresentation>& pres);

    void pmFolien_Change();
    void lbAsso_Change();
    void pbWechsel_Action();

    // The signal of a link that could not be read; tests replace it.
    static std::function<void()> beep;
};
