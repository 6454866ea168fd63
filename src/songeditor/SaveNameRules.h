#pragma once
// The rules of the name dialog that gives a new song (".rare" in the songs folder) or a show
// saved as a template (".chsw" in the templates folder) its file: the cleaning of a typed name
// into a safe file name, and the answer to the file system's verdict on the name.

#include <QString>

namespace SaveNameRules {

// `SonderzeichenWeg`: the German umlauts and "ß" spelled out ("ä" -> "ae", "ß" -> "ss", ...),
// then every character but the letters a-z and A-Z, the digits, the blank and "_" replaced by
// one "_". Never shorter than the text, and free of ".", so an extension can always follow.
QString SonderzeichenWeg(const QString& text);

// The file system's verdict on creating `name` in `folder`, in the codes of the messages
// below: 0 the name is fine and the file exists, 101 it does not exist yet, 100 the folder is
// missing (or no folder), 105 the name cannot be a file name there (empty, too long, a folder
// of that name). A file that exists but cannot be written is the writer's to report.
int fileErrorCode(const QString& folder, const QString& name);

struct FileErrorAnswer {
    QString message;   // "" when there is nothing to say
    bool stop = false; // the OK action ends and the dialog stays open
};
FileErrorAnswer answerTo(int code);

} // namespace SaveNameRules
