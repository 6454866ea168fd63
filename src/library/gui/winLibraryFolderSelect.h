#pragma once
// Stand-in for the library folder chooser until the library lands: asks for a folder with
// the system's folder dialog. Replace with the library's own chooser window.

class winLibraryFolderSelect {
public:
    // Shown modally; a chosen folder becomes the library folder of the preferences. On cancel
    // the library folder stays unknown and the library lives in the program folder.
    static void chooseModal();
};
