#pragma once

// The system's declarations, for code above platform/ that names the system's types or calls it without a wrapper of
// its own. Only platform/ includes the system's headers itself.
#include <windows.h>
