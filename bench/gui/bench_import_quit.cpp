// Long work of the windows on church-sized inputs.
//
// Import of a SongSelect file with as many sections as the reader takes (1,000, about 22 KB),
// each its own strophe: from reading the file to the song editor with its strophe list,
// display order and preview laid out (target well under a second).
//
// Quit with a library of 10,000 songs (bench/make-library, loaded from the song cache) and the
// main window showing them: what the quit path does, the main window closed and deleted, the
// preferences, the song cache and the picture cache written (target 0.5 s). The counters
// give each part in milliseconds.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "../BenchLibrary.h"
#include "app/gui/AppWiring.h"
#include "app/gui/CCLIImportAction.h"
#include "display/PictureLibrary.h"
#include "exchange/CCLIImport.h"
#include "mainwindow/gui/MainWindow.h"
#include "shell/gui/AppServices.h"
#include "songeditor/gui/winRareEdit.h"
#include "widgets/myListbox.h"

namespace {

QString songSelectFile(const QString& folder, int sections) {
    QByteArray fields, words;
    for (int i = 0; i < sections; ++i) {
        if (i) {
            fields += "/t";
            words += "/t";
        }
        fields += "Vers " + QByteArray::number(i + 1);
        words += "Zeile " + QByteArray::number(i) + "/nzweite Zeile";
    }
    const QString path = folder + QStringLiteral("/song.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("[File]\nType=SongSelect Import File\nVersion=3.0\n[S A1]\nTitle=Lang\nFields=" +
               fields + "\nWords=" + words + "\n");
    return path;
}

void BM_ImportSongSelectAtTheSectionBound(benchmark::State& state) {
    QTemporaryDir dir;
    BenchLibrary::start(dir.path());
    AppWiring wiring;
    const QString path = songSelectFile(dir.path(), int(CCLIImport::maxSections));
    MainWindow::main();
    qsizetype strophes = 0;
    for (auto _ : state) {
        QPointer<winRareEdit> editor = CCLIImportAction::importierenCCLI(path);
        if (!editor) {
            state.SkipWithError("the import refused the file: no song editor");
            break;
        }
        editor->showPreview();
        QApplication::processEvents();
        state.PauseTiming();
        strophes = editor->lbStr->topLevelItemCount();
        editor->rare.reset(); // nothing to ask on closing
        delete editor.data();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["file_KB"] = double(QFileInfo(path).size()) / 1024;
    state.counters["strophes"] = double(strophes);
    delete MainWindow::existing();
}
BENCHMARK(BM_ImportSongSelectAtTheSectionBound)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QuitWith10000Songs(benchmark::State& state) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString root = BenchLibrary::generated();
    AppWiring wiring;
    const AppServices services = AppWiring::appServices();
    double windowMs = 0, prefsMs = 0, cacheMs = 0, picturesMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchLibrary::start(root);
        Library::readFirstFoils(nullptr);
        PictureLibrary::readFirstPictures(nullptr);
        services.showMainWindow();
        MainWindow::main()->aktuaFoils();
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        // The quit path: every window closed, then what AppShell::Close writes.
        MainWindow* main = MainWindow::existing();
        main->close();
        delete main;
        QApplication::processEvents();
        windowMs = double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        services.prefsSave();
        prefsMs = double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        services.bibliothekSave();
        cacheMs = double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        services.pictBibSave();
        picturesMs = double(clock.nsecsElapsed()) / 1e6;
    }
    state.counters["library"] = double(App().folien.count());
    state.counters["window_ms"] = windowMs;
    state.counters["prefs_ms"] = prefsMs;
    state.counters["song_cache_ms"] = cacheMs;
    state.counters["picture_cache_ms"] = picturesMs;
}
BENCHMARK(BM_QuitWith10000Songs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
