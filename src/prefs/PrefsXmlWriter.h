#pragma once
// The XML preferences file, written from the current settings. One item per line, no
// indentation of our own, "\n" after every line:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <chorallumiantprefs version="00300.000091">
//   <application>
//   <laststartup>2026-12-14 09:30:00</laststartup>
//   <forcedualscreen>0</forcedualscreen>
//   ...
//   </application>
//   <folien> ... <kategorien><kategorie><name>schnell</name><typ>2</typ></kategorie>...
//   <show> ... <maxvergroesserung>21</maxvergroesserung> ... (text sizes stored plus one)
//   <fenster> ... <hauptfenster><left>30</left><top>60</top><height>360</height>...
//   </chorallumiantprefs>
//
// Texts as UTF-8 and folder references and the page setup are Base64 in lines of 76; free
// texts and paths are escaped for XML, without the characters XML cannot carry. The kept
// unrecognised elements of the four sections are written back as the reader formed them,
// each followed by one more line end.

#include <QByteArray>
#include <QString>

namespace prefs {

// baseFolder: the folder of the preferences file; folder references are relative to it.
QByteArray writePrefsXml(const QString& baseFolder);

} // namespace prefs
