#include "exchange/ImportWizardHooks.h"

ImportWizardHooks::~ImportWizardHooks() = default;
