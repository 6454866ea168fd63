#pragma once
// The book-entry conversion wizard: one song of the older file format after another, its
// titles and old one-text entry, a proposed book name and number, "Weiter" to store and save,
// "Später Konvertieren" to stop. The run itself is BuchConvertRun; the window shows it.
// One instance at most, reached through winBuchConvert::instance(); closing discards it.

#include <QDialog>
#include <QPointer>

#include "library/BuchConvertRun.h"

class QLabel;
class QLineEdit;
class QPushButton;

class winBuchConvert : public QDialog, private BuchConvertView {
    Q_OBJECT
public:
    // The open instance, or a new one (not yet shown).
    static winBuchConvert* instance();
    // The start-up action: begin with the chain, then show the window unless the run has
    // already ended (every song skipped).
    static void beginAndShow(const abcftnListPtr& first);

    void begin(const abcftnListPtr& first) { run_.begin(first); }
    const BuchConvertRun& run() const { return run_; }

    QLabel* stTitel = nullptr;
    QLineEdit* stTitelOld = nullptr;
    QLineEdit* efNr = nullptr;
    QLineEdit* efBuch = nullptr;
    QPushButton* pbVorschlag = nullptr;
    QPushButton* PushButton1 = nullptr; // "Weiter"
    QPushButton* PushButton2 = nullptr; // "Später Konvertieren"

    // Closing the window by the window system stops like "Später Konvertieren".
    void reject() override;

private:
    winBuchConvert();

    void showSong(const QString& title, const QString& titles, const QString& oldEntry) override;
    void setFields(const QString& book, const QString& number) override;
    void beep() override;
    void closeWindow() override;

    BuchConvertRun run_{*this};
};
