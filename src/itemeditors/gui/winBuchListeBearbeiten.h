#pragma once
// "Buchauswahl": which song books a song-book box shows, in which order. The left list offers
// the library's books that are not chosen, the right list holds the chosen ones; books move
// with ">>" and "<<", double clicks, Return in the left list, Backspace or Delete in the right
// one, and by dragging from left to right (the "clbk" drag, BookDrag); the right list is put
// in order by dragging within it. Its rows are the only working state: OK writes them into the
// box's `bookList` and tells the item settings pane; "Abbrechen" and the window's close button
// leave the box and the pane untouched.
//
// The dialog is window-modal over the window that holds the pane and a child of it, so it
// closes with that window; it holds the pane by QPointer and the box by a counted reference.

#include <QDialog>
#include <QPointer>

#include "itemeditors/gui/ItemSettingsPane.h"
#include "slides/cSBook.h"

class QListWidget;
class QPushButton;

class winBuchListeBearbeiten : public QDialog {
    Q_OBJECT
public:
    explicit winBuchListeBearbeiten(QWidget* parent = nullptr);

    // Creates the dialog over the pane's window, loads the box and shows it window-modal.
    // Returns the dialog, which deletes itself when it closes.
    static winBuchListeBearbeiten* openFor(cSBookPtr book, ItemSettingsPane* pane);

    // Fills the chosen list from the box's bookList, as stored, and the available list.
    void load(cSBookPtr book, ItemSettingsPane* pane);
    // The library's books that no chosen row names, sorted, none selected.
    void aktuaBuchliste();
    // The selected available books to the end of the chosen list, in the list's order.
    void add();
    // Removes the selected chosen rows.
    void remove();

    cSBookPtr book;
    // The pane that opened the dialog (QObject's parent() is the window that holds it).
    QPointer<ItemSettingsPane> parentPane;

    QListWidget* lbAvailable = nullptr;
    QListWidget* lbSel = nullptr;
    QPushButton* pbAdd = nullptr;
    QPushButton* pbRemove = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbOK = nullptr;

    // Appends a dropped book (the drop handler of the chosen list).
    void lbSel_DropObject(const QString& bookName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pbOK_Action();
    QStringList chosen() const;
};
