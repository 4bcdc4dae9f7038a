// Compiled alone with options that defeat the build's floating-point
// settings: the guards in quantity.h must stop it.
#include "engine/quantity.h"
