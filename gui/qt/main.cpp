// Tesk, the pre/post-processor.
#include "gui/qt/tesk_application.h"

int main(int argc, char** argv) {
    return RunTesk(argc, argv);
}
