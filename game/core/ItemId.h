#pragma once

namespace tricklet {

// Every item of the game by its ID in the item table. Stage scripts name the items they
// handle with these (`static constexpr ItemId IdRope = ItemId::Rope;`), never with bare
// numbers, so two stages that share an item cannot disagree on it.
enum class ItemId : int {
    Hose = 1,
    Houki = 2,
    Bowl = 3,
    Bomb = 4,
    Lighter = 5,
    Kutuhimo = 6,
    Esa = 7,
    Yen100 = 8,
    Shokaki = 9,
    Moon = 10,
    Cardboard = 11,
    Branch = 12,
    Fly = 13,
    Maruta = 14,
    MarutaJiji = 15,
    CoffeeCupFilled = 16,
    ItodamaWhite = 17,
    ItodamaBlue = 18,
    ItodamaBrown = 19,
    Hasami = 20,
    Rope = 21,
    Ball = 22,
    Scoop = 23,
    Kasa = 24,
    Hasami50m = 25,  // the race's own scissors, with a picture of their own
    Tape = 26,
    Bond = 27,
    Tonkachi = 28,
    Bat = 29,
    Ukiwa = 30,
    Fuku = 31,
    Key = 32,
    Bucket = 33,
};

constexpr int toInt(ItemId id) {
    return static_cast<int>(id);
}

}  // namespace tricklet
