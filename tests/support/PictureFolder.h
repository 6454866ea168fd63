#pragma once
// A library root with a "Pictures" folder in a temporary folder, set as the library root and
// the pictures folder for one test, and helpers to write and age picture files.

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "shell/AppState.h"

struct PictureFolder : ::testing::Test {
    QTemporaryDir tmp;
    QDir root;
    QString savedRoot;

    void SetUp() override {
        root = QDir(tmp.path());
        root.mkpath("Pictures");
        savedRoot = prefs::libraryrootfolder;
        prefs::libraryrootfolder = root.path();
        App().foPictures = root.filePath("Pictures");
    }
    void TearDown() override { prefs::libraryrootfolder = savedRoot; }

    QString pictures(const QString& name) const { return root.filePath("Pictures/" + name); }

    static void writeImage(const QString& path, int w, int h, const QColor& colour,
                           const char* format = nullptr) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, format));
    }
    // Moves the file's modification time by `seconds` from what it is now.
    static void touch(const QString& path, int seconds) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly));
        ASSERT_TRUE(f.setFileTime(QFileInfo(path).lastModified().addSecs(seconds),
                                  QFileDevice::FileModificationTime));
    }
};
