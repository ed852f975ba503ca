/*
 * Hands the command line to RunProgram, whose result becomes the exit status.
 */
#include "driver/run_program.h"

int main(int argc, char** argv) { return korvanti::RunProgram(argc, argv); }
