/*
 * Sends both picks through replaceable function objects that start out as the Qt dialogs. A pick
 * calls whatever is installed at that moment, and a setter changes it for the whole process.
 */
#include "show/gui/PictureChooserPickers.h"

#include <QColorDialog>
#include <QFileDialog>

#include "shell/FileTypes.h"

namespace PictureChooserPickers {

namespace {

std::optional<QColor> systemColor(const QColor& initial, const QString& prompt, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(initial, parent, prompt);
    // QColorDialog answers a cancelled dialog with an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QString systemFile(QWidget* parent, const QString& title, const QString& folder) {
    // Pictures are offered first; every file stays admitted (the second filter): whether it is
    // a picture is found out by opening it.
    return QFileDialog::getOpenFileName(parent, title, FileTypes::chooserFolder(folder),
                                        FileTypes::pictureFilter());
}

ColorPicker& colorPicker() {
    // Built on the first call and returned by reference, so an assignment in setColorPicker is
    // what the next pickColor runs.
    static ColorPicker current = systemColor;
    return current;
}

FilePicker& filePicker() {
    static FilePicker current = systemFile;
    return current;
}

} // namespace

QString colourPrompt() {
    return QStringLiteral("Bitte wählen Sie eine Farbe");
}

std::optional<QColor> pickColor(const QColor& initial, QWidget* parent) {
    return colorPicker()(initial, colourPrompt(), parent);
}

QString pickFile(QWidget* parent, const QString& title, const QString& folder) {
    return filePicker()(parent, title, folder);
}

void setColorPicker(ColorPicker picker) {
    // Calling an empty std::function throws, so the stored picker is kept non-empty here.
    colorPicker() = picker ? std::move(picker) : systemColor;
}

void setFilePicker(FilePicker picker) {
    filePicker() = picker ? std::move(picker) : systemFile;
}

} // namespace PictureChooserPickers
