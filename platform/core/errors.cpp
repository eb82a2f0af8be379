// The error state: the first error is kept for the per-step check; while the game's
// error screen runs, errors go to the host's unhandled-error panel instead.
#include <new>

#include "platform/core/errors.h"
#include "platform/host.h"
#include "platform/runtime.h"

namespace rt {

// Names errors, builds the report line and records raised errors in the runtime's ErrorState.
// RaiseError keeps only the first error number as pending. The two handle helpers set the flag
// that makes ErrorReport name failed loads or unfound files, and only when their error is about to
// become the pending one. After MarkErrorHandlerRunning, errors go to the host's panel instead,
// which either lets the step continue or ends the program by throwing ProgramEnded.
std::string ErrorName(int number) {
  switch (number) {
    case kReturnWithoutGosub: return "RETURN without GOSUB";
    case kIllegalFunctionCall: return "Illegal function call";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kInvalidHandle: return "Invalid handle";
    default: return "Unknown error";
  }
}

namespace {

// "path (problem), path (problem)".
void AppendFiles(std::string& line, const std::vector<FailedLoad>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) line += ", ";
    line += files[i].path;
    line += " (";
    line += ImageFileProblemText(files[i].problem);
    line += ")";
  }
}

}  // namespace

std::string ErrorReport(int number, const ErrorState& state) {
  std::string line = "Error " + std::to_string(number) + " (" + ErrorName(number) + ")";
  // Checked before the failed-load case; with no unfound files recorded, it falls through to that
  // check.
  if (state.pendingFromHandleZero && !state.unfoundFiles.empty()) {
    line += state.unfoundFiles.size() == 1 ? ": a picture that was not found was drawn: "
                                           : ": a picture that was not found was drawn; these were not found: ";
    AppendFiles(line, state.unfoundFiles);
    return line;
  }
  if (!state.pendingFromFailedLoad) return line;
  // The failure handle was used, but no failed load was recorded to name.
  if (state.failedLoads.empty()) return line + ": the handle of a failed load was used";
  line += state.failedLoads.size() == 1 ? ": a picture that failed to load was used: "
                                        : ": a picture that failed to load was used; these failed: ";
  AppendFiles(line, state.failedLoads);
  return line;
}

void Runtime::RaiseError(int number) {
  if (errors_.handlerRunning) {
    // The error screen is not entered twice: the user decides in the host's panel.
    if (host_.AskContinueAfterError(number, ErrorName(number))) return;
    throw ProgramEnded{};
  }
  // Later errors are dropped while one is pending, so the report and the hand-over concern the
  // first.
  if (errors_.pending == 0) errors_.pending = number;
}

void Runtime::RaiseInvalidHandle(Handle handle) {
  // The flag is assigned rather than or-ed, so it describes exactly the error about to become
  // pending. It is skipped when an error is already pending, so it never relabels that error.
  if (errors_.pending == 0 && !errors_.handlerRunning) errors_.pendingFromFailedLoad = handle == kFailedImage;
  RaiseError(kInvalidHandle);
}

void Runtime::RaiseDrawnOntoItself(Handle source) {
  if (errors_.pending == 0 && !errors_.handlerRunning) errors_.pendingFromHandleZero = source == kScreen;
  RaiseError(kIllegalFunctionCall);
}

bool Runtime::ErrorHandedOver() const { return errors_.handedOver; }

int Runtime::PendingError() const { return errors_.pending; }

void Runtime::MarkErrorHandlerRunning() { errors_.handlerRunning = true; }

// The message is shown before the throw because CriticalFailure bypasses the game's error screen.
void FailCritically(Host& host, int caseNumber) {
  std::string message = "Critical Error #" + std::to_string(caseNumber);
  host.ShowCriticalError(message);
  throw CriticalFailure{std::move(message)};
}

}  // namespace rt
