/*
 * Windows entry point: runs StartUp and returns its exit status.
 */
#include "StartUp.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return tikomer::StartUp();
}
