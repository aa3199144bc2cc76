/*
 * Hands the command line to elvane::cli::run and exits with its result.
 */
#include "cli/Cli.h"

int main (int argc, char** argv) { return elvane::cli::run (argc, argv); }
