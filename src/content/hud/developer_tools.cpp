/*
 * Turns the build's VELLMORA_DEVELOPER_TOOLS setting into a plain bool for callers.
 */
#include "content/hud/developer_tools.h"

bool DeveloperTools() { return VELLMORA_DEVELOPER_TOOLS != 0; }
