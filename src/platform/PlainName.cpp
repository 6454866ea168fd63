/*
 * Checks names before joining them to a folder, quotes them for messages and builds numbered
 * alternatives. A refused name gives an empty path, which the caller must test for before using
 * it.
 */
#include "platform/PlainName.h"

#include <QDir>
#include <QFileInfo>

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

QString fileInFolder(const QString& folder, const QString& name) {
    if (folder.isEmpty() || !isPlainName(name))
        return {};
    return QDir(folder).filePath(name);
}

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

QString quotedFileName(const QString& path) {
    return quoted(QFileInfo(path).fileName());
}

QString numberedName(const QString& name, int attempt) {
    return attempt < 0 ? name : QString::number(attempt) + name;
}
