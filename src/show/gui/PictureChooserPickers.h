#pragma once
// The two system dialogs that the picture choosers open: the colour picker and the open-file
// dialog for a picture. Both run modally; tests install their own answers so that nothing
// modal is reached.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace PictureChooserPickers {

// Initial colour, prompt, parent -> the confirmed colour, or none when cancelled.
using ColorPicker =
    std::function<std::optional<QColor>(const QColor& initial, const QString& prompt, QWidget*)>;
// Parent, title, initial folder ("" for none) -> the chosen file, or "" when cancelled.
using FilePicker =
    std::function<QString(QWidget* parent, const QString& title, const QString& folder)>;

std::optional<QColor> pickColor(const QColor& initial, QWidget* parent);
QString pickFile(QWidget* parent, const QString& title, const QString& folder);

// An empty function restores the system dialog.
void setColorPicker(ColorPicker picker);
void setFilePicker(FilePicker picker);

// The prompt of the colour picker.
QString colourPrompt();

} // namespace PictureChooserPickers
