// Mesa, X and SDL keep allocations for the life of the process; they are not ours to free. The
// leak checker reads this hook once at exit, so it lives in one translation unit of the program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libGL\nleak:libGLX\nleak:libGLX_mesa\nleak:libX11\nleak:libSDL\nleak:swrast_dri\n"
           "leak:libgallium\nleak:libLLVM\nleak:libglapi\nleak:libxcb\nleak:libdrm\n";
}
