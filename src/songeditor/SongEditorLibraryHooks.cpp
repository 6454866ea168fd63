/*
 * Holds the out-of-line virtual destructor, so implementers can be deleted through the interface.
 */
#include "songeditor/SongEditorLibraryHooks.h"

SongEditorLibraryHooks::~SongEditorLibraryHooks() = default;
