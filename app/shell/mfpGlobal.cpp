/*
 * Holds the one global object through which the shell's sources share state.
 */
#include "MFPGlobal.h"

MFPGlobal gMFPGlobal;
