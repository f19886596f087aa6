/*
 * Hands the end-of-test menu restore to the activity controller.
 */
#include "shell/test_locks.h"
#include "shell/activity_controller.h"

void RestoreMenusAfterTest()
{
    ActivityController::instance().RestoreMenusAfterTest();
}
