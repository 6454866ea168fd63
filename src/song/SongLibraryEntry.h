#pragma once
// What a song needs of the library entry that loaded it: after a save the entry refreshes
// its copy of the song's data (titles, books, categories, search text, file date ...).
// The library's entry class implements it; tests use a recording fake.

class SongLibraryEntry {
public:
    virtual ~SongLibraryEntry() = default;
    virtual void aktua_data() = 0;
};
