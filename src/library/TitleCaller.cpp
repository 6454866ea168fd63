/*
 * Defines the destructor of TitleCaller outside its class, with default behaviour.
 */
#include "library/TitleCaller.h"

TitleCaller::~TitleCaller() = default;
