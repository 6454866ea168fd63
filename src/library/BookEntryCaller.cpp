/*
 * Gives the two song-editor notifications empty bodies, so other callers need not override them.
 */
#include "library/BookEntryCaller.h"

BookEntryCaller::~BookEntryCaller() = default;

void BookEntryCaller::Saved(bool) {}

void BookEntryCaller::startTiStart() {}
