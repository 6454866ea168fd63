// Precompiled headers of the gui library.
#pragma once
#include "pch_core.h"
#include <QtWidgets/QtWidgets>
