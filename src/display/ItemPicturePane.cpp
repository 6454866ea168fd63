/*
 * Holds the interface's destructor, giving its virtual table one home.
 */
#include "display/ItemPicturePane.h"

ItemPicturePane::~ItemPicturePane() = default;
