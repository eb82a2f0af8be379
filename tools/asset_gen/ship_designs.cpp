// The ten ships of the ship choice, each drawn facing up on a 32 x 32 grid with its axis
// at x = 16. Every ship keeps two pixels clear of the cell's edge: one for its outline,
// one so that the white chaser frame on the cell's edge never touches it.
#include "tools/asset_gen/ship_shapes.h"

namespace assetgen {

namespace {

// 1: a silver delta-wing fighter with red wing tips.
ShipDesign Falcon() {
  ShipDesign d{"falcon", {}};
  auto& s = d.shapes;
  s.push_back(Oval(16, 28.2, 2.2, 2.6, Hex(0xFF9A30), Finish::Flame));
  s.push_back(Symmetric({{16, 5}, {19, 12}, {28.5, 23.5}, {28.5, 26.5}, {20, 25}, {16, 25.5}}, Hex(0xB8C2D0)));
  AddPair(s, Polygon({{24.5, 19.5}, {28.5, 23.5}, {28.5, 26.5}, {24.5, 25.8}}, Hex(0xE03838)));
  s.push_back(Symmetric({{16, 2.5}, {17.8, 7}, {18.6, 14}, {18.6, 24}, {17.6, 27.5}, {16, 27.5}}, Hex(0xE6EAF0)));
  s.push_back(Bar(16, 17, 16, 24, 1.2, Hex(0xE03838)));
  s.push_back(Oval(16, 11, 1.6, 3.2, Hex(0x4AA8E8), Finish::Glass));
  return d;
}

// 2: a teal flying saucer with a green dome and a ring of lamps.
ShipDesign Saucer() {
  ShipDesign d{"saucer", {}};
  auto& s = d.shapes;
  s.push_back(Oval(12.2, 27.6, 1.8, 2.3, Hex(0x60FF90), Finish::Flame));
  s.push_back(Oval(19.8, 27.6, 1.8, 2.3, Hex(0x60FF90), Finish::Flame));
  s.push_back(Oval(16, 16.5, 12.2, 11.2, Hex(0x6FA8A0)));
  s.push_back(Symmetric({{16, 2.4}, {18.4, 5.6}, {18.6, 10}, {16, 10}}, Hex(0xB8E0D8)));
  s.push_back(Oval(16, 16.5, 8.2, 7.4, Hex(0x4C7C78)));
  const Pt lamps[] = {{26.3, 16.5}, {23.3, 23.3}, {16, 26.0}, {8.7, 23.3}, {5.7, 16.5}, {8.7, 9.7}, {16, 7.0}, {23.3, 9.7}};
  for (const Pt& p : lamps) s.push_back(Oval(p.x, p.y, 1.15, 1.15, Hex(0xFFE060), Finish::Lamp));
  s.push_back(Oval(16, 14.2, 4.4, 4.6, Hex(0x40D070), Finish::Glass));
  return d;
}

// 3: a yellow and black wasp with pale wings and red eyes.
ShipDesign Wasp() {
  ShipDesign d{"wasp", {}};
  auto& s = d.shapes;
  AddPair(s, Polygon({{18.5, 10}, {26.5, 5}, {29.2, 8}, {28, 13.5}, {19, 15}}, Hex(0xC8E0F4)));
  AddPair(s, Polygon({{18.5, 15}, {25.5, 15.5}, {27, 19}, {24.5, 21.5}, {18.5, 18}}, Hex(0xA8C8E4)));
  s.push_back(Symmetric({{16, 26}, {17, 29.5}, {16, 29.8}}, Hex(0x303030)));
  s.push_back(Oval(16, 20.5, 5, 7.6, Hex(0xF2C418)));
  s.push_back(Polygon({{11.6, 18.2}, {20.4, 18.2}, {20.6, 20}, {11.4, 20}}, Hex(0x222222)));
  s.push_back(Polygon({{11.6, 22.2}, {20.4, 22.2}, {20.0, 24}, {12.0, 24}}, Hex(0x222222)));
  s.push_back(Polygon({{13.0, 26.0}, {19.0, 26.0}, {18.0, 27.4}, {14.0, 27.4}}, Hex(0x222222)));
  s.push_back(Oval(16, 11.5, 3.6, 4.2, Hex(0x6A4A20)));
  AddPair(s, Bar(14.6, 5, 11.5, 2.5, 0.9, Hex(0x303030)));
  s.push_back(Oval(16, 6.5, 3.2, 2.8, Hex(0x2A2A2A)));
  AddPair(s, Oval(14.4, 6.0, 1.3, 1.5, Hex(0xE02020), Finish::Lamp));
  return d;
}

// 4: a navy-blue cruiser with side pods, hazard stripes and twin blue engines.
ShipDesign Cruiser() {
  ShipDesign d{"cruiser", {}};
  auto& s = d.shapes;
  AddPair(s, Oval(12.5, 28.3, 1.6, 2.0, Hex(0x50A0FF), Finish::Flame));
  AddPair(s, Polygon({{22, 12}, {25.5, 11}, {27.8, 13}, {27.8, 26}, {22, 26}}, Hex(0x3A5590)));
  AddPair(s, Polygon({{24, 13.5}, {27.8, 13.5}, {27.8, 15.5}, {24, 15.5}}, Hex(0xF0C830)));
  AddPair(s, Polygon({{24, 17.5}, {27.8, 17.5}, {27.8, 19.0}, {24, 19.0}}, Hex(0xF0C830)));
  s.push_back(Symmetric({{16, 2.6}, {18.5, 4.5}, {20, 9}, {22.5, 12}, {22.5, 25}, {20, 27.3}, {16, 27.3}}, Hex(0x5070B8)));
  s.push_back(Polygon({{13.5, 14}, {18.5, 14}, {18.5, 21}, {13.5, 21}}, Hex(0x7890D0)));
  s.push_back(Polygon({{14.2, 15}, {17.8, 15}, {17.8, 16.6}, {14.2, 16.6}}, Hex(0x60D0FF), Finish::Glass));
  s.push_back(Bar(16, 5, 16, 12, 1.0, Hex(0xF0C830)));
  return d;
}

// 5: a violet crescent with two forward claws and a glowing pink core.
ShipDesign Claw() {
  ShipDesign d{"claw", {}};
  auto& s = d.shapes;
  s.push_back(Oval(16, 28.0, 2.6, 2.4, Hex(0xFF50C0), Finish::Flame));
  s.push_back(Symmetric({{16, 13}, {18.5, 10.5}, {21, 5.5}, {23.5, 2.8}, {25.6, 5.5}, {27, 12}, {26, 19.5}, {21.5, 25.5}, {16, 27.5}}, Hex(0x8A48D0)));
  AddPair(s, Polygon({{21, 5.5}, {23.5, 2.8}, {25.6, 5.5}, {25.8, 9}, {22.5, 8}}, Hex(0xD8B8FF)));
  s.push_back(Oval(16, 19.5, 4.2, 4.2, Hex(0x4A2478)));
  s.push_back(Oval(16, 19.5, 2.8, 2.8, Hex(0xFF5AC8), Finish::Lamp));
  return d;
}

// 6: a red and white retro rocket with fins and a porthole.
ShipDesign Rocket() {
  ShipDesign d{"rocket", {}};
  auto& s = d.shapes;
  s.push_back(Oval(16, 27.8, 2.6, 2.6, Hex(0xFFC040), Finish::Flame));
  AddPair(s, Polygon({{19.5, 16}, {25.5, 22}, {26.5, 27.5}, {22.5, 26}, {19.5, 24}}, Hex(0xD83030)));
  s.push_back(Symmetric({{16, 2.5}, {18.2, 4.5}, {19.8, 9}, {20.5, 15}, {20.3, 23}, {19, 26.6}, {16, 26.6}}, Hex(0xF0F0EC)));
  s.push_back(Symmetric({{16, 2.5}, {18.2, 4.5}, {19.5, 8}, {16, 8}}, Hex(0xD83030)));
  s.push_back(Polygon({{15.2, 16}, {16.8, 16}, {16.8, 26.6}, {15.2, 26.6}}, Hex(0xD83030)));
  s.push_back(Oval(16, 12, 2.6, 2.6, Hex(0x707880)));
  s.push_back(Oval(16, 12, 1.8, 1.8, Hex(0x50B0F0), Finish::Glass));
  return d;
}

// 7: a slim golden interceptor with forward-swept wings.
ShipDesign Needle() {
  ShipDesign d{"needle", {}};
  auto& s = d.shapes;
  s.push_back(Oval(16, 28.4, 1.8, 2.2, Hex(0x80C0FF), Finish::Flame));
  AddPair(s, Polygon({{17, 19}, {26, 11.5}, {28, 13}, {27.5, 15}, {18, 25}}, Hex(0xD8B440)));
  AddPair(s, Polygon({{17, 8}, {21.5, 10}, {21.5, 11.8}, {17, 11.5}}, Hex(0x8C94A4)));
  s.push_back(Symmetric({{16, 2.2}, {17.3, 6}, {18, 14}, {18.2, 24}, {17.4, 27.2}, {16, 27.2}}, Hex(0xF8E070)));
  s.push_back(Oval(16, 12, 1.1, 3.0, Hex(0x3868B0), Finish::Glass));
  return d;
}

// 8: a white twin-hulled catamaran with a teal bridge and cyan engines.
ShipDesign Catamaran() {
  ShipDesign d{"catamaran", {}};
  auto& s = d.shapes;
  AddPair(s, Oval(21.2, 28.2, 1.5, 2.0, Hex(0x40E8FF), Finish::Flame));
  s.push_back(Symmetric({{16, 12}, {20, 12}, {20, 21}, {16, 21}}, Hex(0x2A8C9C)));
  AddPair(s, Polygon({{21.2, 3}, {23.2, 6}, {23.6, 24.5}, {22.6, 27.2}, {19.8, 27.2}, {18.8, 24.5}, {19.2, 6}}, Hex(0xE4EEF4)));
  AddPair(s, Bar(21.2, 8, 21.2, 23, 1.0, Hex(0x30C0D8)));
  s.push_back(Oval(16, 15.8, 3.2, 5.6, Hex(0x48B4C0)));
  s.push_back(Oval(16, 13.8, 1.8, 2.6, Hex(0x203850), Finish::Glass));
  return d;
}

// 9: a wide moss-green manta with orange running lights and a long tail.
ShipDesign Manta() {
  ShipDesign d{"manta", {}};
  auto& s = d.shapes;
  s.push_back(Symmetric({{16, 4.5}, {18.5, 5.2}, {21, 8.5}, {25.5, 13}, {29.3, 18.5}, {28.8, 20.5}, {23, 20.2}, {18.6, 22.2}, {17, 25.5}, {16.4, 29.6}, {16, 29.6}}, Hex(0x5E9A48)));
  AddPair(s, Polygon({{17.5, 4.8}, {19.5, 2.5}, {20.5, 3.5}, {19.5, 6.8}}, Hex(0x5E9A48)));
  s.push_back(Symmetric({{16, 6}, {17.6, 8}, {18, 17}, {16.8, 21}, {16, 21}}, Hex(0x9CCC70)));
  AddPair(s, Bar(20.2, 10.5, 25.5, 16.2, 0.9, Hex(0xFF9030), Finish::Lamp));
  AddPair(s, Oval(17.8, 8.2, 0.9, 0.9, Hex(0xFFD070), Finish::Lamp));
  return d;
}

// 10: an orange mining hauler with grey grab arms and twin engines.
ShipDesign Hauler() {
  ShipDesign d{"hauler", {}};
  auto& s = d.shapes;
  AddPair(s, Oval(19.2, 28.4, 1.6, 2.1, Hex(0xFF7020), Finish::Flame));
  AddPair(s, Polygon({{19.5, 7.5}, {21, 2.6}, {24, 2.6}, {24.5, 4.2}, {23.2, 9.5}}, Hex(0x9098A4)));
  s.push_back(Symmetric({{16, 6.5}, {21.5, 6.5}, {24, 9.5}, {24, 24}, {21.5, 27.2}, {16, 27.2}}, Hex(0xE87820)));
  s.push_back(Polygon({{10.5, 15}, {21.5, 15}, {21.5, 16.4}, {10.5, 16.4}}, Hex(0x404048)));
  s.push_back(Polygon({{10.5, 19.5}, {21.5, 19.5}, {21.5, 20.9}, {10.5, 20.9}}, Hex(0x404048)));
  s.push_back(Polygon({{12.2, 8.6}, {19.8, 8.6}, {19.0, 11.6}, {13.0, 11.6}}, Hex(0x58C0F0), Finish::Glass));
  return d;
}

}  // namespace

std::vector<ShipDesign> AllShipDesigns() {
  return {Falcon(), Saucer(), Wasp(), Cruiser(), Claw(), Rocket(), Needle(), Catamaran(), Manta(), Hauler()};
}

}  // namespace assetgen
