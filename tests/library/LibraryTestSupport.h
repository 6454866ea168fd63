#pragma once
// Helpers the library tests share: a library root in a temporary folder with its three
// folders, song files written in the song file format, and recording stand-ins for the main
// window and the song editor.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>

#include "library/LibraryFolders.h"
#include "library/LibraryHosts.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/ConstantWindows.h"
#include "song/SongFormat.h"
#include "support/TestSupport.h"

struct SongContent {
    SongContent(QStringList t = {}, QList<std::pair<QString, QString>> b = {}, QStringList c = {})
        : titles(std::move(t)), books(std::move(b)), categories(std::move(c)) {}
    QStringList titles;
    QList<std::pair<QString, QString>> books;
    QStringList categories;
    QString text = QStringLiteral("Strophe");
    QString versionsinfo;
    QString sprache = QStringLiteral("0");
};

inline QString xmlEscaped(const QString& s) {
    return s.toHtmlEscaped();
}

// A song file as the song writer lays it out.
inline QByteArray songXml(const SongContent& content) {
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<chorallumiantfolie version=\"00300.000091\">\n<id>7</id>\n"
                               "<titel>\n");
    for (const QString& t : content.titles)
        x += QStringLiteral("\t<titelstring>%1</titelstring>\n").arg(xmlEscaped(t));
    x += QStringLiteral("</titel>\n<sprache>%1</sprache>\n").arg(content.sprache);
    if (!content.versionsinfo.isEmpty())
        x += QStringLiteral("<versionsinfo>%1</versionsinfo>\n")
                 .arg(xmlEscaped(content.versionsinfo));
    x += QStringLiteral("<strophen>\n\t<strophe>\n\t\t<key>1</key>\n\t\t<text>%1</text>\n"
                        "\t\t<sortnr>1</sortnr>\n\t</strophe>\n</strophen>\n<buch>\n")
             .arg(xmlEscaped(content.text));
    for (const auto& [book, number] : content.books)
        x += QStringLiteral("\t<bucheintrag>\n\t\t<name>%1</name>\n\t\t<nummer>%2</nummer>\n"
                            "\t</bucheintrag>\n")
                 .arg(xmlEscaped(book), xmlEscaped(number));
    x += QStringLiteral("</buch>\n<kategorien>\n");
    for (const QString& k : content.categories)
        x += QStringLiteral("\t<name>%1</name>\n").arg(xmlEscaped(k));
    x += QStringLiteral("</kategorien>\n</chorallumiantfolie>");
    return x.toUtf8();
}

// A well-formed song file just larger than any song file that is read: its strophe holds
// the bulk.
inline QByteArray oversizedSongXml(const QString& title) {
    SongContent content{{title}};
    content.text = QString(SongFormat::maxFileSize, u'x');
    return songXml(content);
}

// A library root in a temporary folder, set as the preferences' root, with its folders.
class TempLibrary {
public:
    TempLibrary() {
        prefs::libraryrootfolder = root.path();
        QDir(root.path()).mkdir(QStringLiteral("Folien"));
        Library::createLibraryFolders();
    }
    QString songs() const { return root.path() + QStringLiteral("/Folien"); }
    QString path(const QString& name) const { return QDir(songs()).filePath(name); }

    void writeSong(const QString& name, const SongContent& content) const {
        TestSupport::writeFile(path(name), songXml(content));
    }
    void writeSong(const QString& name, const QString& title) const {
        writeSong(name, SongContent{{title}, {}, {}});
    }
    // Moves the modification time of the file (or folder) by `seconds`.
    void touch(const QString& name, int seconds) const {
        const std::filesystem::path p = path(name).toStdString();
        std::filesystem::last_write_time(p, std::filesystem::last_write_time(p) +
                                                std::chrono::seconds(seconds));
    }

    QTemporaryDir root;
};

class FakeLibraryWindow final : public LibraryWindowHost {
public:
    FakeLibraryWindow() { install(this); }
    ~FakeLibraryWindow() override { install(nullptr); }
    void setSthchanged() override { calls.append(QStringLiteral("sthchanged")); }
    void aktuaFoils() override { calls.append(QStringLiteral("aktuaFoils")); }
    void startRefresh() override { calls.append(QStringLiteral("tiRefresh")); }
    void XMLConvert() override { calls.append(QStringLiteral("XMLConvert")); }
    QStringList calls;
};

class FakeSongEditors final : public SongEditorHost {
public:
    FakeSongEditors() { install(this); }
    ~FakeSongEditors() override { install(nullptr); }
    void showEditor(QObject*) override {}
    void openSongEditor(const QString& name) override { opened.append(name); }
    QStringList opened;
};
