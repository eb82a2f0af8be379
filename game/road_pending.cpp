// Steps of the main road not written yet; each moves to its own file as it is built.
#include "game/road.h"

namespace game {

Step StartUp(Game&) { return Step::End; }
Step RoundInit(Game&) { return Step::End; }
Step GameFrame(Game&) { return Step::End; }
Step ReturnToPlay(Game&) { return Step::End; }
Step ResumeAtDrawShip(Game&) { return Step::End; }
Step FrameEnd(Game&) { return Step::End; }
Step FreezePlayer(Game&) { return Step::End; }
Step ShipCaught(Game&) { return Step::End; }

}  // namespace game

namespace game {

void DrawPlayfield(Game&) {}
void DrawHud(Game&) {}
void DrawScoreLines(Game&) {}
void DrawShipSprite(Game&, float) {}
void MoveShip(Game&, float) {}
void ApplyEdgeRule(Game&, float) {}
void PlaySoundEffect(Game&, float, float, float) {}

}  // namespace game
