// The text operations of the runtime: colours, the cursor and printing, each on the text
// state of the current destination image.
#include "platform/core/text_draw.h"
#include "platform/runtime.h"

namespace rt {
namespace {

// A row or column number given as a double: rounded like every coordinate, but first kept
// within a range where the conversion is defined (anything that far out is off the grid).
int CellNumber(double v) {
  constexpr double kFarOff = 1e9;
  if (!(v > -kFarOff && v < kFarOff)) return 0;
  return RoundToInt(v);
}

}  // namespace

void Runtime::SetColors(Color text) {
  if (PendingError() == 0) {
    if (Image* image = images_.Find(images_.destination)) {
      image->text.textColor = text;
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
}

void Runtime::SetColors(Color text, Color background) {
  if (PendingError() == 0) {
    if (Image* image = images_.Find(images_.destination)) {
      image->text.textColor = text;
      image->text.backColor = background;
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
}

void Runtime::LocateCursor(double row, double column) {
  if (PendingError() == 0) {
    if (Image* image = images_.Find(images_.destination)) {
      const int r = CellNumber(row);
      const int c = CellNumber(column);
      if (CellInGrid(*image, r, c)) {
        image->text.row = r;
        image->text.column = c;
      } else {
        RaiseError(kIllegalFunctionCall);
      }
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
}

void Runtime::PrintString(const std::string& text, bool lineEnd) {
  if (PendingError() == 0) {
    if (Image* image = images_.Find(images_.destination)) {
      PrintText(*image, text, lineEnd);
    } else {
      RaiseError(kInvalidHandle);
    }
  }
  LineEventCheck();
}

}  // namespace rt
