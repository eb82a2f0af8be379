// Names and ships: the line editor's name cut to eight bytes, the ship row with its
// geometry, scrolling marks and owner frames, and the way through to a new game.
#include <gtest/gtest.h>

#include "game/screens.h"
#include "tests/scenario/scenario.h"
#include "tests/scenario/screens_fixture.h"

namespace {

using game::Step;
using scenario::SheetColor;

// Colour of the scroll marks, in row 24 at column 59 on the left and column 100 on the right.
constexpr rt::Color kMarkWhite = 0xFFFCFCFC;

// p must lie in 0..8, since there are nine entries. Index 0 holds 0, the transparent black of an
// empty pixel.
rt::Color PlayerColorOf(int p) {
  constexpr rt::Color colors[9] = {0,          0xFF00A800, 0xFFA800A8, 0xFF00A8A8, 0xFFA80000,
                                   0xFFA85400, 0xFF5454FC, 0xFFFC5454, 0xFFFCFC54};
  return colors[p];
}

class NamesShipsTest : public ::testing::Test {
 protected:
  // Start-up runs on an asset folder so the ship sheets are loaded. Clearing shipChoice for
  // players 1–10 means no owner frames are drawn until a test chooses ships.
  void Prepare(int players, const std::string& folder = scenario::StandardAssets()) {
    sc.RunStartUp(folder);
    sc.PrepareGame(players);
    for (int p = 1; p <= 10; ++p) sc.s().shipChoice[p] = 0;
  }
  void Start(Step first) {
    play = std::make_unique<screens::Play>(sc.host, sc.g, first);
    ASSERT_TRUE(play->AdvanceBy(0.1));
  }
  // Player p's name typed and its ship screen drawn.
  void NameAndShipScreen(const std::string& typed) {
    // Type queues the text as keystrokes, and the wait ends once the ship screen is idle for the
    // next key.
    play->Type(typed);
    ASSERT_TRUE(play->UntilWaitingIn(Step::PickShip));
  }
  void Key(const std::string& key) {
    play->Press(key);
    // The 0.1-second run lets the key be handled and the screen redrawn before any check.
    ASSERT_TRUE(play->AdvanceBy(0.1));
  }

  scenario::Scenario sc;
  std::unique_ptr<screens::Play> play;
};

TEST_F(NamesShipsTest, NamePromptAndNamesCutToEightBytes) {
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"Abcdefghij\r", "Abcdefgh"},
      {"Abcdefgh\r", "Abcdefgh"},
      {"\r\rBo\r", "Bo"},      // an empty line asks again
      {"   \r", "   "},       // blanks are a name
      {"A\x1b\r", "A\x1b"},   // Esc is a typed byte here
      {"a,b\r", "ab"},        // a comma outside quotes is refused
      {"\"x,y\"\r", "x,y"},   // inside quotes it is kept, the quotes are not
  };
  for (const auto& c : cases) {
    play.reset();
    Prepare(2);
    // setupPlayer 0 makes the first prompt ask for player 1. After the name is taken the counter
    // reads 1.
    sc.s().setupPlayer = 0;
    Start(Step::EnterNames);
    // The extra 0.05 seconds lets the prompt be drawn before the test reads row 21.
    ASSERT_TRUE(play->AdvanceBy(0.05));
    EXPECT_TRUE(sc.ShowsText(sc.Frame(), 21, 68, "Pelaajan nro 1 nimi", PlayerColorOf(1)));
    NameAndShipScreen(c.typed);
    EXPECT_EQ(sc.s().playerName[1], c.stored) << c.typed;
    EXPECT_EQ(sc.s().setupPlayer, 1);
  }
}

TEST_F(NamesShipsTest, LongNameStaysOnTheNameScreenUntilTheShipScreen) {
  Prepare(2);
  Start(Step::EnterNames);
  // There is no Enter here, so the editor still holds all eleven bytes and shows them after "? ".
  play->Type("Abcdefghijk");
  ASSERT_TRUE(play->AdvanceBy(1));
  const rt::Image screen = sc.Screen();  // a copy: ShowsText makes images of its own
  // The editor shows the whole typed text from column 87. The eight-byte cut is made only when the
  // name is stored.
  EXPECT_TRUE(sc.ShowsText(screen, 21, 87, "? Abcdefghijk", PlayerColorOf(1)));
  NameAndShipScreen("\r");
  // Name of 8 bytes: the line starts at column 67 - 4.
  EXPECT_TRUE(sc.ShowsText(sc.Frame(), 21, 63, "Abcdefgh, valitse itsellesi alus.", PlayerColorOf(1)));
}

// The line's start column is 67 − length / 2, using integer division. So "A" gives 67, "Abc" gives
// 67 − 1 = 66, and "Abcdefg" gives 67 − 3 = 64.
TEST_F(NamesShipsTest, ShipScreenLineStartsByNameLength) {
  const struct {
    std::string name;
    int column;
  } cases[] = {{"A", 67}, {"Ab", 66}, {"Abc", 66}, {"Abcd", 65}, {"Abcdefg", 64}, {"Abcdefgh", 63}};
  for (const auto& c : cases) {
    play.reset();
    Prepare(3);
    sc.s().setupPlayer = 2;
    sc.s().playerName[2] = c.name;
    sc.s().selectCursor = 1;
    sc.s().shipScroll = 0;
    Start(Step::PickShip);
    EXPECT_TRUE(sc.ShowsText(sc.Frame(), 21, c.column, c.name + ", valitse itsellesi alus.",
                             PlayerColorOf(2)))
        << c.name;
  }
}

// rowLeft is 590 − 25 × sheets and slot n lies at rowLeft + 50n, which keeps the row centred. For
// example, 4 sheets give 490, with slot 1 at 540 and slot 4 at 690.
TEST_F(NamesShipsTest, ShipRowGeometryBySheetCount) {
  const struct {
    int sheets;
    int rowLeft;
  } cases[] = {{6, 440}, {5, 465}, {4, 490}, {3, 515}, {2, 540}, {1, 565}, {0, 590}};
  for (const auto& c : cases) {
    std::vector<int> numbers;
    for (int n = 1; n <= c.sheets; ++n) numbers.push_back(n);
    scenario::Scenario fresh;
    fresh.RunStartUp(scenario::MakeAssetFolder(numbers));
    fresh.PrepareGame(2);
    fresh.s().shipChoice.Fill(0);
    // When there are six sheets or fewer, every sheet is visible.
    ASSERT_EQ(fresh.s().visibleShips, c.sheets);
    fresh.s().setupPlayer = 1;
    fresh.s().selectCursor = 1;
    fresh.s().shipScroll = 0;
    screens::Play p(fresh.host, fresh.g, Step::PickShip);
    ASSERT_TRUE(p.AdvanceBy(0.1));
    const rt::Image& frame = fresh.Frame();
    EXPECT_EQ(fresh.s().rowLeft, c.rowLeft);
    // The selection box round slot 1, from (x - 2, 358) to (x + 34, 394).
    const int x1 = c.rowLeft + 50;
    // The selection box uses the colour of the player who is choosing. One pixel beyond either
    // corner is still 0.
    EXPECT_EQ(screens::Pixel(frame, x1 - 2, 358), PlayerColorOf(1)) << c.sheets;
    EXPECT_EQ(screens::Pixel(frame, x1 + 34, 394), PlayerColorOf(1)) << c.sheets;
    EXPECT_EQ(screens::Pixel(frame, x1 - 3, 358), 0u) << c.sheets;
    EXPECT_EQ(screens::Pixel(frame, x1 + 35, 394), 0u) << c.sheets;
    for (int slot = 1; slot <= c.sheets; ++slot) {
      const int x = c.rowLeft + 50 * slot;
      // Each slot draws its sheet's image with its top-left corner at (x, 360). The check at (x +
      // 31, 391) reaches the image's last pixel.
      EXPECT_EQ(screens::Pixel(frame, x, 360), SheetColor(slot, 2)) << c.sheets << " " << slot;
      EXPECT_EQ(screens::Pixel(frame, x + 31, 391), SheetColor(slot, 2)) << c.sheets << " " << slot;
    }
    // No marks with six sheets or fewer.
    EXPECT_TRUE(fresh.NoColorInCells(frame, 24, 59, 1, kMarkWhite));
    EXPECT_TRUE(fresh.NoColorInCells(frame, 24, 100, 1, kMarkWhite));
    // Arrows at the ends only redraw.
    p.Press(rt::kKeyRight);
    ASSERT_TRUE(p.AdvanceBy(0.1));
    p.Press(rt::kKeyRight);
    ASSERT_TRUE(p.AdvanceBy(0.1));
    // Each Right moves the cursor one slot, up to the last sheet. With two presses from slot 1 the
    // cursor ends on min(3, sheets), or stays on 1 when there are one or no sheets.
    EXPECT_EQ(fresh.s().selectCursor, c.sheets <= 1 ? 1 : std::min(3, c.sheets));
    EXPECT_EQ(fresh.s().shipScroll, 0);
  }
}

// With 9 sheets and 6 visible, Right moves the cursor up to slot 6 and then scrolls, up to 9 − 6 =
// 3. Left moves back to slot 1 and then scrolls down to 0. Up changes nothing.
TEST_F(NamesShipsTest, ScrollingWithMoreThanSixSheets) {
  Prepare(2, scenario::MakeAssetFolder({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  ASSERT_EQ(sc.s().shipCount, 9);
  ASSERT_EQ(sc.s().visibleShips, 6);
  sc.s().setupPlayer = 1;
  sc.s().selectCursor = 1;
  sc.s().shipScroll = 0;
  Start(Step::PickShip);
  const struct {
    std::string key;
    float cursor, scroll;
  } steps[] = {
      {rt::kKeyLeft, 1, 0},  {rt::kKeyRight, 2, 0}, {rt::kKeyRight, 3, 0}, {rt::kKeyRight, 4, 0},
      {rt::kKeyRight, 5, 0}, {rt::kKeyRight, 6, 0}, {rt::kKeyRight, 6, 1}, {rt::kKeyRight, 6, 2},
      {rt::kKeyRight, 6, 3}, {rt::kKeyRight, 6, 3}, {rt::kKeyUp, 6, 3},    {rt::kKeyLeft, 5, 3},
      {rt::kKeyLeft, 4, 3},  {rt::kKeyLeft, 3, 3},  {rt::kKeyLeft, 2, 3},  {rt::kKeyLeft, 1, 3},
      {rt::kKeyLeft, 1, 2},  {rt::kKeyLeft, 1, 1},  {rt::kKeyLeft, 1, 0},  {rt::kKeyLeft, 1, 0},
  };
  for (const auto& st : steps) {
    Key(st.key);
    EXPECT_EQ(sc.s().selectCursor, st.cursor);
    EXPECT_EQ(sc.s().shipScroll, st.scroll);
    const rt::Image& frame = sc.Frame();
    // The right mark shows while ships remain past the row, which is while scroll is below 3. The
    // left mark shows while scroll is above 0.
    const bool right = st.scroll < 3, left = st.scroll > 0;
    EXPECT_EQ(!sc.NoColorInCells(frame, 24, 100, 1, kMarkWhite), right) << st.scroll;
    EXPECT_EQ(!sc.NoColorInCells(frame, 24, 59, 1, kMarkWhite), left) << st.scroll;
    // Slot 1 shows ship 1 + scroll.
    EXPECT_EQ(screens::Pixel(frame, 490, 360), SheetColor(1 + static_cast<int>(st.scroll), 2));
  }
  // Enter takes the ship under the cursor: slot 6 + scroll 1.
  for (int i = 0; i < 6; ++i) Key(rt::kKeyRight);
  // Before this line the cursor was 1 and the scroll 0. Five Rights reach slot 6, and the sixth
  // scrolls to 1.
  Key(rt::kKeyEnter);
  EXPECT_EQ(sc.s().shipChoice[1], 7);
  // The player's ship image is the same as the image of sheet 7.
  EXPECT_EQ(sc.s().playerShipImage[1], sc.s().shipImage[7]);
}

TEST_F(NamesShipsTest, OwnersFramesNestedByPlayerNumber) {
  Prepare(3);
  Start(Step::EnterNames);
  NameAndShipScreen("Ace\r");
  Key(rt::kKeyEnter);  // player 1 takes ship 1
  NameAndShipScreen("Bo\r");
  const rt::Image& frame2 = sc.Frame();
  // Player 1's choice draws a frame in its own colour around ship 1, from (490, 360) to (522,
  // 392). The ship pixels begin one pixel inside the frame.
  EXPECT_EQ(screens::Pixel(frame2, 490, 360), PlayerColorOf(1));       // outer frame
  EXPECT_EQ(screens::Pixel(frame2, 491, 361), SheetColor(1, 2));       // the ship inside
  EXPECT_EQ(screens::Pixel(frame2, 522, 392), PlayerColorOf(1));       // (x + 32, y + 32)
  Key(rt::kKeyEnter);  // player 2 takes ship 1 as well
  NameAndShipScreen("Cid\r");
  const rt::Image& frame3 = sc.Frame();
  EXPECT_EQ(screens::Pixel(frame3, 490, 360), PlayerColorOf(1));
  // A second owner's frame sits inside the first: player 2's colour runs from (491, 361) to (521,
  // 391), and the ship colour first appears at (492, 362).
  EXPECT_EQ(screens::Pixel(frame3, 491, 361), PlayerColorOf(2));
  EXPECT_EQ(screens::Pixel(frame3, 521, 391), PlayerColorOf(2));
  EXPECT_EQ(screens::Pixel(frame3, 492, 362), SheetColor(1, 2));
  // Player 3's own slot is still unchosen: ship 2 has no frame.
  EXPECT_EQ(screens::Pixel(frame3, 540, 360), SheetColor(2, 2));
  Key(rt::kKeyRight);
  Key(rt::kKeyEnter);
  // Player 3 is the last, so choosing ship 2 leaves the ship screens for the chaser choice.
  EXPECT_TRUE(play->UntilIn(Step::ChooseTagger));
  EXPECT_EQ(sc.s().shipChoice[3], 2);
  EXPECT_EQ(play->history().back(), Step::ChooseTagger);
}

TEST_F(NamesShipsTest, EnterTwiceQuicklyTakesSlotOne) {
  Prepare(2);
  Start(Step::EnterNames);
  // The second Enter arrives while the ship screen is up. It takes slot 1 for player 1, and then
  // player 2's name is asked.
  play->Type("Ace\r\r");
  ASSERT_TRUE(play->UntilWaitingIn(Step::AskName));
  EXPECT_EQ(sc.s().setupPlayer, 2);
  EXPECT_EQ(sc.s().shipChoice[1], 1);
  EXPECT_EQ(sc.s().playerShipImage[1], sc.s().shipImage[1]);
}

TEST_F(NamesShipsTest, EscAndJatkaKeepCursorAndScroll) {
  Prepare(2, scenario::MakeAssetFolder({1, 2, 3, 4, 5, 6, 7, 8}));
  sc.s().setupPlayer = 2;
  sc.s().playerName[2] = "Bo";
  // Cursor 4 with scroll 2 points at ship 4 + 2 = 6.
  sc.s().selectCursor = 4;
  sc.s().shipScroll = 2;
  Start(Step::PickShip);
  Key(rt::kKeyEsc);
  EXPECT_EQ(play->step(), Step::ShowMenu);
  Key("J");
  EXPECT_EQ(play->step(), Step::PickShip);
  EXPECT_EQ(sc.s().selectCursor, 4);
  EXPECT_EQ(sc.s().shipScroll, 2);
  EXPECT_EQ(sc.s().setupPlayer, 2);
  // Slot 1 shows ship 1 + scroll, which is sheet 3 here.
  EXPECT_EQ(screens::Pixel(sc.Frame(), 490, 360), SheetColor(3, 2));
  // The next player starts at slot 1 without scroll.
  Key(rt::kKeyEnter);
  // Enter takes ship cursor + scroll = 4 + 2 = 6.
  EXPECT_EQ(sc.s().shipChoice[2], 6);
}

// The last player's ship runs NewGame, RoundStart, RoundInit and GameFrame right after the ship
// screen. NewGame resets the scores and the round number.
TEST_F(NamesShipsTest, LastPlayersShipStartsANewGame) {
  Prepare(2);
  sc.s().score[1] = 4;
  sc.s().roundNo = 3;
  Start(Step::EnterNames);
  NameAndShipScreen("Ace\r");
  Key(rt::kKeyEnter);
  NameAndShipScreen("Bo\r");
  play->Press(rt::kKeyEnter);
  ASSERT_TRUE(play->UntilStarted(Step::GameFrame));
  const std::vector<Step>& h = play->history();
  const auto newGame = std::find(h.begin(), h.end(), Step::NewGame);
  // The history must hold at least four steps from NewGame onwards before the slice below is
  // taken.
  ASSERT_LE(newGame + 4, h.end());
  EXPECT_EQ(std::vector<Step>(newGame, newGame + 4),
            (std::vector<Step>{Step::NewGame, Step::RoundStart, Step::RoundInit, Step::GameFrame}));
  EXPECT_EQ(h[newGame - h.begin() - 1], Step::PickShip);
  EXPECT_EQ(sc.s().score[1], 0);
  EXPECT_EQ(sc.s().roundNo, 1);
}

}  // namespace
