#pragma once
// The desktop's chooser for one existing file or one folder, modal over a window. A seam
// (platform/Seam.h): the wiring installs the real chooser, tests a fake that records what was
// asked and answers as told. The fallback logs the request and counts it as cancelled, so code
// run without windows never blocks.
//
//   const QString path = FileChooser::current().openFile(
//       {.title = title, .folder = folder, .filter = FileTypes::pictureFilter(), .parent = this});

#include <QString>

#include "platform/Seam.h"

class QObject;

struct FileChoice {
    // The chooser's window title; also its prompt where it shows no other.
    QString title = {};
    // Where it opens. One that does not exist, or "", opens the documents folder (see
    // FileTypes::chooserFolder): never the folder the program was started in.
    QString folder = {};
    // Files only: the filter list ("Bilder (*.png *.jpg);;Alle Dateien (*)"); "" admits every
    // file.
    QString filter = {};
    // A longer explanation, shown as the chooser's tool tip; may be empty.
    QString prompt = {};
    // The caption of the button that confirms; "" keeps the desktop's own.
    QString acceptCaption = {};
    // The window the chooser is modal over; may be null.
    QObject* parent = nullptr;
};

class FileChooser : public Seam<FileChooser> {
public:
    virtual ~FileChooser();
    // The chosen existing file's path; "" when the user cancelled.
    virtual QString openFile(const FileChoice& choice) = 0;
    // The chosen folder's path; "" when the user cancelled.
    virtual QString openFolder(const FileChoice& choice) = 0;

    static FileChooser& fallback();
};
