// The trainer's entry point: the application object's life around the
// runtime's event loop, which runs until the last window has closed and then
// raises the application's close event, and the end of the process.
#include "start/app.h"

#include "runtime/heap.h"
#include "runtime/ui/application.h"
#include "runtime/ui/halt.h"

int main(int argc, char **argv)
{
    runtime::ReturnFreedMemoryToSystem();
    runtime::Application qapp(argc, argv);
    if (!StartTrainer())
        return 1;
    runtime::Run();
    // The process ends here, without Qt's own teardown or the destructors of
    // static objects. A page fetch's name lookup may still run on a thread of
    // its own for as long as the name server keeps silent: nothing waits for
    // it, which would keep the process, and its claim on the database, alive
    // long after the last window has gone, and nothing it would post its
    // answer to is torn down under it. The database is closed and nothing is
    // left to write.
    runtime::Halt(0);
    return 0;
}
