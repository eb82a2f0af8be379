// Placeholder until the text work lands: colours, the cursor and printing.
#include "platform/runtime.h"

namespace rt {

void Runtime::SetColors(Color) {}
void Runtime::SetColors(Color, Color) {}
void Runtime::LocateCursor(double, double) {}
void Runtime::PrintString(const std::string&, bool) {}

}  // namespace rt
