// The error state of the runtime: the first error raised is kept until the per-step check
// hands it to the game. Hand-over and the end of the program unwind as exceptions, so no
// step of the game ever resumes after either.
#pragma once

#include <string>
#include <vector>

#include "platform/core/image_file_problem.h"

namespace rt {

enum ErrorNumber : int {
  kReturnWithoutGosub = 3,
  kIllegalFunctionCall = 5,
  kSubscriptOutOfRange = 9,
  kInvalidHandle = 258,
};

// The runtime's own name of an error ("Illegal function call", "Invalid handle", ...).
std::string ErrorName(int number);

// Thrown by the per-step check: the game's dispatcher runs its error screen.
struct ErrorRaised {
  int number;
};

// Thrown when the program must end now: the end prompt was answered, a stop was
// requested (window closed, Alt+F4), or the unhandled-error panel was answered "No".
struct ProgramEnded {};

// Thrown after the host has shown a critical failure (the runtime's own bookkeeping ran
// out of memory): the program ends at once, past the game's error screen. The program's
// main catches it.
struct CriticalFailure {
  std::string message;
};

// Which piece of the runtime's bookkeeping ran out of memory: the number shown after
// "Critical Error #".
enum CriticalCase : int {
  kCriticalLineEditorPicture = 1,  // the line editor's saved copy of the picture
  kCriticalPresentation = 2,       // a frame handed to the host
};

class Host;
// Shows "Critical Error #" and the case number in the host's critical-error panel and
// throws CriticalFailure.
[[noreturn]] void FailCritically(Host& host, int caseNumber);

// A load that gave the failure handle, or a file looked for and not found, and why.
struct FailedLoad {
  std::string path;
  ImageFileProblem problem;
};

struct ErrorState {
  int pending = 0;                  // 0 when none
  bool pendingFromFailedLoad = false;  // the pending error is the failure handle's use
  bool pendingFromHandleZero = false;  // the pending error is the handle 0 drawn onto the screen
  bool handlerRunning = false;      // the game's error screen has been entered
  bool handedOver = false;          // an error has been handed to the game
  std::vector<FailedLoad> failedLoads;  // in the order of loading
  // Files FileExists did not find while it had found none yet: the game then holds no
  // picture for them, and its handle 0 in their place draws the screen onto itself. Once
  // a file has been found, a miss only ends a list of files and is not remembered.
  bool fileFound = false;
  std::vector<FailedLoad> unfoundFiles;
};

// The line that tells what went wrong, for standard error: "Error 258 (Invalid handle)",
// and when the failure handle was used, the files that failed to load and why. Every
// failed load shares that handle, so all of them are named, the latest last. When the
// handle 0 was drawn as a picture, the unfound files are named the same way.
std::string ErrorReport(int number, const ErrorState& state);

}  // namespace rt
