/*
 * Holds the out-of-line virtual destructor, so callers can be deleted through the interface.
 */
#include "songeditor/TitleCaller.h"

TitleCaller::~TitleCaller() = default;
