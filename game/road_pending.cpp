// Placeholder for the credits text until the title screen's own definition lands.
#include "game/road.h"

namespace game {

std::string CreditsText() { return {}; }

}  // namespace game
