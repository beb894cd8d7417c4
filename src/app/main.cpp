/*
 * Hands the process arguments to host_main, which does not return.
 */
#include "src/app/app_run.h"

int main(int argc, char **argv) { brivan::host_main(argc, argv); }
