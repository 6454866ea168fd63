#pragma once
// The print options of a show. Each show preparation window keeps one record while it is
// open (never written to a file); its print dialog edits `imagePrintNames`,
// `imagePrintPaths` and `textContent`. The four song flags are kept but nothing sets or reads
// them.

class cPrintShow {
public:
    bool liedStrophen = false;
    bool liedPreview = false;
    bool prColorBW = false;
    bool liedReihenfolge = false;
    bool imagePrintNames = false; // "Namen der Dateien drucken": names of picture objects
    bool imagePrintPaths = false; // "Pfade drucken": kept, not used by the printout
    bool textContent = false;     // "Texte drucken": name and text of text-rare objects
};
