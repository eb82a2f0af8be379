// make_screenshots <output folder> [<assets folder>]
// Plays one three-player game of one round from the title to the results, as a crowd at
// one keyboard would, and writes the presented frames of its main screens as PNG files
// (whole screens, and under "crop/" the part that holds something, pixel for pixel, small
// enough to be shown unscaled in the README) into the output folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "tools/screenshots/png_frames.h"
#include "tools/screenshots/scripted_play.h"

#ifndef SELVANO_SCREENSHOT_ASSETS
#define SELVANO_SCREENSHOT_ASSETS "assets"
#endif

namespace {

namespace fs = std::filesystem;
using game::Step;

// A fixed evening: the start-up seeds the random numbers from the clock, so the comet
// and the shooting stars of the results screen come out the same every time.
constexpr double kStartTimeOfDay = 20 * 3600.0;
// The title picture stands still for 4 s, then the credits line moves one column per
// 0.05 s step; this many steps in, it fills more than half of its window.
constexpr double kTitleShotTime = 4 + 0.05 * 60;
// Seconds of play before the picture of ships under way, and before the menu opens.
constexpr double kPlayShotSeconds = 2.3;
constexpr double kMenuAfterSeconds = 1.2;
// The comet enters from the right of the playfield and crosses it 2 pixels per frame.
constexpr double kResultsShotSeconds = 9;
constexpr double kMaxPlaySeconds = 300;

// The playfield with the texts around it; the rest of the screen is black.
constexpr shots::Area kFieldCrop{232, 24, 816, 672};
// The ship row and its prompt in the middle of the screen.
constexpr shots::Area kShipRowCrop{440, 296, 400, 128};

class Shooter {
 public:
  explicit Shooter(fs::path folder) : folder_(std::move(folder)) {
    fs::create_directories(folder_ / "crop");
  }
  bool Shoot(const rt::Image& frame, const std::string& name, shots::Area crop = kFieldCrop) {
    const bool ok = shots::WriteFramePng(frame, (folder_ / name).string()) &&
                    shots::WriteFramePng(frame, (folder_ / "crop" / name).string(), crop);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED to write", (folder_ / name).c_str());
    return ok;
  }

 private:
  fs::path folder_;
};

bool Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "make_screenshots: the game did not reach %s\n", what);
  return ok;
}

// Every step of the script in order; false at the first scene the game did not reach.
bool PlayAndShoot(shots::ScriptedPlay& play, Shooter& shooter) {
  // 1. The title with the credits line part way in.
  if (!Check(play.AdvanceTo(kTitleShotTime), "the title screen")) return false;
  if (!shooter.Shoot(play.Frame(), "1-title.png")) return false;

  // Three players, one round.
  play.Press(" ");
  if (!Check(play.UntilWaitingIn(Step::SetupPlayers), "the player count")) return false;
  play.Press("3");
  if (!Check(play.UntilWaitingIn(Step::AskRounds), "the round count")) return false;
  play.Press("1");

  // Names and ships: Aino takes ship 3, Eero ship 5; Lumi looks at ship 2 (the shot)
  // and takes ship 8, scrolling the row.
  struct Pick {
    const char* name;
    int rights;      // steps of the cursor to the right before Enter
    int shotAfter;   // the shot of this player's screen after that many steps (0: none)
  };
  const Pick picks[] = {{"Aino", 2, 0}, {"Eero", 4, 0}, {"Lumi", 7, 1}};
  constexpr double kKeyInterval = 0.2;
  for (const Pick& pick : picks) {
    if (!Check(play.UntilWaitingIn(Step::AskName), "the name prompt")) return false;
    play.Type(std::string(pick.name) + "\r");
    if (!Check(play.UntilWaitingIn(Step::PickShip), "the ship choice")) return false;
    for (int r = 1; r <= pick.rights; ++r) {
      play.Press(rt::kKeyRight);
      if (!Check(play.AdvanceBy(kKeyInterval), "the ship choice")) return false;
      // 2. The ship choice of the third player, the others' ships framed.
      if (r == pick.shotAfter && !shooter.Shoot(play.Frame(), "2-ship-choice.png", kShipRowCrop)) return false;
    }
    play.Press(rt::kKeyEnter);
  }

  // 3. Who chases first: the cursor on Eero, who is chosen.
  if (!Check(play.UntilWaitingIn(Step::ChooseTagger), "the chaser choice")) return false;
  play.Press(rt::kKeyRight);
  if (!Check(play.AdvanceBy(0.5), "the chaser choice")) return false;
  if (!shooter.Shoot(play.Frame(), "3-chaser-choice.png")) return false;
  play.Press(rt::kKeyEnter);
  if (!Check(play.UntilWaitingIn(Step::FrameEnd), "play")) return false;

  // 4. Ships under way: Eero's chaser frame, the turn frame around whoever steers next.
  if (!Check(play.AutopilotFor(kPlayShotSeconds), "play")) return false;
  if (!shooter.Shoot(play.Frame(), "4-play.png")) return false;

  // 6. The menu over play, then back to the game.
  if (!Check(play.AutopilotFor(kMenuAfterSeconds), "play")) return false;
  play.Press("\x1b");
  if (!Check(play.UntilWaitingIn(Step::ShowMenu), "the menu")) return false;
  if (!Check(play.AdvanceBy(0.5), "the menu")) return false;
  if (!shooter.Shoot(play.Frame(), "6-menu.png")) return false;
  play.Press("j");
  if (!Check(play.UntilWaitingIn(Step::FrameEnd), "play after the menu")) return false;

  // 5. The first catch.
  if (!Check(play.AutopilotUntil(Step::ShipCaught, kMaxPlaySeconds), "a catch")) return false;
  if (!Check(play.AdvanceBy(0.5), "the catch screen")) return false;
  if (!shooter.Shoot(play.Frame(), "5-catch.png")) return false;
  play.Press(rt::kKeyEnter);
  if (!Check(play.UntilWaitingIn(Step::FrameEnd), "play after the catch")) return false;

  // The last free ship caught ends the round and the game.
  if (!Check(play.AutopilotUntil(Step::ShipCaught, kMaxPlaySeconds), "the last catch")) return false;
  if (!Check(play.AdvanceBy(1), "the round won")) return false;
  play.Press(rt::kKeyEnter);

  // 7. The results with the comet on its way.
  if (!Check(play.UntilWaitingIn(Step::GameOverLoop), "the results")) return false;
  if (!Check(play.AdvanceBy(kResultsShotSeconds), "the comet")) return false;
  return shooter.Shoot(play.Frame(), "7-results.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <output folder> [<assets folder>]\n", argv[0]);
    return 2;
  }
  Shooter shooter(fs::absolute(argv[1]));
  // The game loads its pictures relative to the current directory.
  fs::current_path(argc == 3 ? argv[2] : SELVANO_SCREENSHOT_ASSETS);

  shots::ScriptedPlay play(kStartTimeOfDay);
  const bool ok = PlayAndShoot(play, shooter);
  for (const std::string& panel : play.host.panels) {
    std::fprintf(stderr, "make_screenshots: the game showed: %s\n", panel.c_str());
  }
  return ok && play.host.panels.empty() ? 0 : 1;
}
