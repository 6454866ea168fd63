#pragma once
// Recording stand-ins for the desktop's file, folder and colour choosers, installed for their
// own lifetime. Each keeps what was asked and answers with `answer`, or with what `respond`
// returns when a test sets it; the default answer is a cancel.

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "shell/ColourChooser.h"
#include "shell/FileChooser.h"

class FakeFileChooser final : public FileChooser {
public:
    struct Asked {
        bool folder = false; // openFolder rather than openFile
        FileChoice choice;
    };

    QList<Asked> asked;
    QString answer;
    std::function<QString(const Asked&)> respond;

    QString openFile(const FileChoice& choice) override { return take({false, choice}); }
    QString openFolder(const FileChoice& choice) override { return take({true, choice}); }

    // The titles asked for, in order.
    QStringList titles() const {
        QStringList out;
        for (const Asked& a : asked)
            out << a.choice.title;
        return out;
    }

private:
    QString take(const Asked& a) {
        asked << a;
        return respond ? respond(a) : answer;
    }
    Scope installed_{*this};
};

class FakeColourChooser final : public ColourChooser {
public:
    struct Asked {
        QColor initial;
        QString prompt;
    };

    QList<Asked> asked;
    std::optional<QColor> answer;

    std::optional<QColor> chooseColour(const QColor& initial, const QString& prompt,
                                       QObject*) override {
        asked << Asked{initial, prompt};
        return answer;
    }

private:
    Scope installed_{*this};
};
