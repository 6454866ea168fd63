#pragma once
// What the files of the main window (MainWindow.cpp and MainWindow_<Area>.cpp) share: the
// headers they use and the restart of its timers. Only those files include it.

#include "mainwindow/gui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <exception>

#include "exchange/gui/SongListPrinter.h"
#include "exchange/gui/winExportMain.h"
#include "library/FilterListRules.h"
#include "library/LibraryLoading.h"
#include "library/SearchFieldKeys.h"
#include "library/SongDrag.h"
#include "library/cRareNode.h"
#include "library/gui/RareNodeBuchhinweisListbox.h"
#include "library/gui/SearchLineEdit.h"
#include "library/gui/myBuchListBox.h"
#include "library/gui/myKategorienListBox.h"
#include "mainwindow/SongShowActions.h"
#include "mainwindow/gui/SongListView.h"
#include "prefs/prefs.h"
#include "shell/AppInfo.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "shell/MenuModel.h"
#include "shell/ProjectPictures.h"
#include "shell/UserDialogs.h"
#include "shell/ZRPictureExt.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/AppShell.h"
#include "shell/gui/ChorMenuBar.h"
#include "show/ShowWindows.h"
#include "songeditor/gui/rareExportWin.h"
#include "songeditor/gui/winRareEdit.h"
#include "widgets/SingleWindow.h"
#include "widgets/cDragCanvas.h"
#include "widgets/myCM.h"
#include "widgets/toolbar/ZRToolBarButton.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace MainWindowParts {

// Off, then single: one firing one period after the last restart.
inline void restart(QTimer* timer) {
    timer->stop();
    timer->start();
}

} // namespace MainWindowParts
