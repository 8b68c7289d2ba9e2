// kvrt-client: runs the client headless.
#include "app/ClientApp.h"

int main(int argc, char** argv) { return RunClient(argc, argv); }
