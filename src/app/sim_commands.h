#pragma once
// Subcommands of vellmora-sim, one function each; argv[0] is the subcommand's name.

/// `vellmora-sim dungeon ...`: generates a floor headless and prints it (see README).
int RunDungeonCommand(int argc, char** argv);

/// `vellmora-sim play ...`: the autoplay bot plays floors headless and prints one JSON line per floor.
int RunPlayCommand(int argc, char** argv);
