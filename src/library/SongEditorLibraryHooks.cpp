/*
 * Defines the destructor of SongEditorLibraryHooks outside its class, with default behaviour.
 */
#include "library/SongEditorLibraryHooks.h"

SongEditorLibraryHooks::~SongEditorLibraryHooks() = default;
