// The music-string player's language: turns a string of commands (notes, rests, octave,
// length, tempo, volume, articulation, foreground/background) into sounds, starting from
// the player's state left by the previous string.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/tone_synth.h"

namespace rt {

// What the player keeps from one string to the next.
struct MusicPlayerState {
  int octave = 4;
  int defaultLength = 4;   // notes last 1/n of a whole note
  int tempo = 120;         // quarter notes a minute
  int volume = 50;         // of 100; 100 is as loud as a tone
  double articulation = 7.0 / 8.0;  // share of each note that sounds
  bool background = false;          // MB: queue and return; MF: pace the caller
  bool operator==(const MusicPlayerState&) const = default;
};

struct MusicString {
  std::vector<Sound> sounds;
  MusicPlayerState stateAfter;
};

// The whole string, or nothing when any command in it is unknown or out of range.
std::optional<MusicString> ParseMusicString(const std::string& text,
                                            const MusicPlayerState& state);

// Frequency of a note: `semitone` counts from C of `octave` (A of octave 3 is 880 Hz).
double NoteFrequency(int octave, int semitone);

}  // namespace rt
