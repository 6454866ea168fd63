#pragma once
// The preferences window: three tabs ("Allgemein", "Präsentationen", "Bibliothek") whose
// controls show the settings of the module prefs and write every user change at once into
// its setting; the three text-size sliders go through the notifying setters. Closing the
// window writes the preferences file. One window at a time: winPref::instance() creates it on
// first use, appPrefs() shows it and arms it.

#include <QPointer>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

class winPref : public QWidget {
    Q_OBJECT
public:
    explicit winPref(QWidget* parent = nullptr);

    // The open preferences window, created when none is open.
    static winPref* instance();

    // False while the controls are being filled: until then no handler writes a setting.
    bool isinit = false;

    // Build stage of the program: 0 development, 1 alpha, 2 beta, 3 final release. The
    // "Präsentationsfenster" group shows only below the final stage.
    static int buildStage;

    // Ends the program the ordinary way (every window's close request, then the
    // application's close, which writes the preferences). Replaceable for tests.
    std::function<void()> quitProgram;
    // Starts (true) or stops the remote controls of the running presentations.
    std::function<void(bool)> switchRemotes;

    QTabWidget* TabPanel1;
    // Allgemein
    QCheckBox* chkMainInsertByDoubleClick;
    QLabel* stMainInsertByDoubleClick;
    QButtonGroup* rbMainInsertByDoubleClick;
    QRadioButton* rbMainInsertByDoubleClick0;
    QRadioButton* rbMainInsertByDoubleClick1;
    QPushButton* PushButton1;
    QCheckBox* chkWinRemeberSizes;
    QCheckBox* chkDialogShowItemDelete;
    QCheckBox* chkDialogShowBeenden;
    QCheckBox* chkUseAppleRemote;
    // Präsentationen
    QCheckBox* chkVorlagenShow;
    QCheckBox* chkShowHideVorbWin;
    QComboBox* pmShowScreen;
    QComboBox* pmShowLeer;
    QComboBox* pmShowSteuerungsVorschauTyp;
    QSlider* slPresVerkleiner;
    QLabel* stPresVerkleinerWert;
    QSlider* slPresVergroesser;
    QLabel* stPresVergroesserWert;
    QSlider* slPresSchrittweite;
    QLabel* stPresSchrittweiteWert;
    QLabel* stPraesFenster;
    QFrame* winSepPraesFenst;
    QCheckBox* chkForceDualScreen;
    // Bibliothek
    QLabel* stBib;
    QPushButton* pbBibNewSelect;
    QCheckBox* chkRareWarnNewTags1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildAllgemein(QWidget* page);
    void buildPraesentationen(QWidget* page);
    void buildBibliothek(QWidget* page);

    // The check box writes its state into the setting once the window is armed.
    void bindCheck(QCheckBox* box, bool& setting);
    void pmShowScreen_Open();
    void chkMainInsertByDoubleClick_Enable(bool on);
    void chkUseAppleRemote_Action(bool checked);
    void pbBibNewSelect_Action();
};

// The menu item "Voreinstellungen ...": shows the window (an open one comes to the front)
// and arms its controls.
void appPrefs();
