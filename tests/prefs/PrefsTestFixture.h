#pragma once
// Every preferences test starts from the module's first values, no preferences files and an
// empty category dictionary.

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "shell/AppState.h"

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs::resetToInitial();
        QFile::remove(xmlFile());
        QFile::remove(oldFile());
        QDir().mkpath(prefs::prefsFolder());
    }
    void TearDown() override {
        QFile::remove(xmlFile());
        QFile::remove(oldFile());
    }
    static QString xmlFile() { return QDir(prefs::prefsFolder()).filePath(prefs::kXmlPrefsName); }
    static QString oldFile() { return QDir(prefs::prefsFolder()).filePath(prefs::kOldPrefsName); }
};
