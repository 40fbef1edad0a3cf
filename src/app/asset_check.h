#pragma once
// The start-up check of the game's own data: without these files no scene can be played, so a missing or
// damaged one stops the start with one line instead of an error on every frame.
#include <string_view>

/// The asset folder and the data files the game cannot start without (the player's and the training dummy's
/// stats, the key bindings), each read by the reader the game reads it with. A missing folder prints
/// "program: cannot find the game's data: ..." naming it, a damaged file "program: cannot start without ...:
/// <the reader's error>", once, on stderr; false then (the program exits with status 1).
bool CheckEssentialAssets(std::string_view program);
