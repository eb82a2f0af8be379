// The music-string player's language. The whole string is read before anything is
// queued, so a string with one bad command plays nothing and leaves the state unchanged.
#include "platform/core/music_string.h"

#include <cctype>
#include <cmath>

namespace rt {

namespace {

constexpr double kA4Hz = 440;
constexpr int kSemitonesPerOctave = 12;
constexpr int kSemitonesBelowReference = 33;  // C of octave 0 lies 33 semitones below 440 Hz
constexpr double kWholeNoteBeats = 4;
constexpr double kSecondsPerMinute = 60;
constexpr double kDotFactor = 1.5;
constexpr double kNormal = 7.0 / 8.0, kLegato = 1.0, kStaccato = 3.0 / 4.0;
constexpr int kVolumeFull = 100;

struct Range {
  int min, max;
};
constexpr Range kOctaves{0, 6}, kLengths{1, 64}, kTempos{32, 255}, kVolumes{0, 100},
    kNoteNumbers{0, 84};

// C D E F G A B from C, indexed by letter - 'A'.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// Reads the string left to right, skipping spaces and folding letters to upper case. It holds a
// reference to the text, so it must not outlive the string it was given.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  // Callers check AtEnd first, so pos_ is always on a character here.
  char Next() {
    SkipBlanks();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
  }
  bool Accept(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos_])) == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // A number, if one follows; values beyond every range read as a sentinel above them.
  std::optional<int> Number() {
    SkipBlanks();
    constexpr int kTooBig = 1 << 20;
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      return std::nullopt;
    }
    int value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = std::min(kTooBig, value * 10 + (text_[pos_++] - '0'));
    }
    return value;
  }
  // Both bounds are inclusive. A missing number fails just like an out-of-range one.
  std::optional<int> NumberIn(Range r) {
    const auto n = Number();
    if (!n || *n < r.min || *n > r.max) return std::nullopt;
    return n;
  }
  // Any number of dots is accepted; NoteSeconds multiplies the length by 1.5 once for each dot.
  int Dots() {
    int dots = 0;
    while (Accept('.')) ++dots;
    return dots;
  }

 private:
  const std::string& text_;
  std::size_t pos_ = 0;
};

// A whole note is four beats. At tempo 120 that is 4 * 60 / 120 = 2 s, so a quarter note with one
// dot lasts 2 / 4 * 1.5 = 0.75 s.
double NoteSeconds(const MusicPlayerState& s, int length, int dots) {
  const double whole = kWholeNoteBeats * kSecondsPerMinute / s.tempo;
  return whole / length * std::pow(kDotFactor, dots);
}

// Loudness scales kToneAmplitude by volume / 100, so volume 50 gives half of it, rounded. The
// third field is the duration scaled by articulation: at 7/8, a 0.5 s note gets 0.4375.
Sound Note(const MusicPlayerState& s, double frequencyHz, int length, int dots) {
  const double seconds = NoteSeconds(s, length, dots);
  const int amplitude =
      static_cast<int>(std::lround(static_cast<double>(kToneAmplitude) * s.volume / kVolumeFull));
  return Sound{frequencyHz, seconds, seconds * s.articulation, amplitude};
}

// A rest is frequency 0 and amplitude 0 for the full duration.
Sound Rest(const MusicPlayerState& s, int length, int dots) {
  return Sound{0, NoteSeconds(s, length, dots), 0, 0};
}

}  // namespace

// For example, A of octave 3 is 36 + 9 - 33 = 12 semitones above the reference, which doubles 440
// Hz to 880 Hz.
double NoteFrequency(int octave, int semitone) {
  const int fromReference = kSemitonesPerOctave * octave + semitone - kSemitonesBelowReference;
  return kA4Hz * std::pow(2.0, static_cast<double>(fromReference) / kSemitonesPerOctave);
}

std::optional<MusicString> ParseMusicString(const std::string& text,
                                            const MusicPlayerState& state) {
  MusicString out;
  // Commands change this copy, not the caller's state. Each note uses the octave, length, tempo
  // and volume reached at its position, and an early failure discards the whole copy.
  MusicPlayerState& s = out.stateAfter;
  s = state;
  Reader in(text);
  while (!in.AtEnd()) {
    const char c = in.Next();
    if (c >= 'A' && c <= 'G') {
      // A sharp on B gives 12 and a flat on C gives -1. NoteFrequency carries these into the next
      // or previous octave, so "C-" in octave 4 is the B of octave 3.
      int semitone = kLetterSemitone[c - 'A'];
      if (in.Accept('#') || in.Accept('+')) {
        ++semitone;
      } else if (in.Accept('-')) {
        --semitone;
      }
      int length = s.defaultLength;
      if (const auto n = in.Number()) {
        if (*n < kLengths.min || *n > kLengths.max) return std::nullopt;
        length = *n;
      }
      const int dots = in.Dots();
      out.sounds.push_back(Note(s, NoteFrequency(s.octave, semitone), length, dots));
    } else if (c == 'N') {
      const auto n = in.NumberIn(kNoteNumbers);
      if (!n) return std::nullopt;
      const int dots = in.Dots();
      if (*n == 0) {
        out.sounds.push_back(Rest(s, s.defaultLength, dots));
      } else {
        // Absolute notes ignore the current octave. N1 is C of octave 0 and N84 is octave 6,
        // semitone 11.
        const int octave = (*n - 1) / kSemitonesPerOctave;
        const int semitone = (*n - 1) % kSemitonesPerOctave;
        out.sounds.push_back(Note(s, NoteFrequency(octave, semitone), s.defaultLength, dots));
      }
    } else if (c == 'P') {
      const auto n = in.NumberIn(kLengths);
      if (!n) return std::nullopt;
      out.sounds.push_back(Rest(s, *n, in.Dots()));
    } else if (c == 'O') {
      const auto n = in.NumberIn(kOctaves);
      if (!n) return std::nullopt;
      s.octave = *n;
    } else if (c == 'L') {
      const auto n = in.NumberIn(kLengths);
      if (!n) return std::nullopt;
      s.defaultLength = *n;
    } else if (c == 'T') {
      const auto n = in.NumberIn(kTempos);
      if (!n) return std::nullopt;
      s.tempo = *n;
    } else if (c == 'V') {
      const auto n = in.NumberIn(kVolumes);
      if (!n) return std::nullopt;
      s.volume = *n;
    } else if (c == '<') {
      // Stepping past octave 0 or 6 is clamped rather than rejected.
      s.octave = std::max(kOctaves.min, s.octave - 1);
    } else if (c == '>') {
      s.octave = std::min(kOctaves.max, s.octave + 1);
    } else if (c == 'M') {
      // The letter after M is read past any spaces. Any letter other than B, F, N, L or S rejects
      // the string.
      if (in.AtEnd()) return std::nullopt;
      switch (in.Next()) {
        case 'B': s.background = true; break;
        case 'F': s.background = false; break;
        case 'N': s.articulation = kNormal; break;
        case 'L': s.articulation = kLegato; break;
        case 'S': s.articulation = kStaccato; break;
        default: return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace rt
