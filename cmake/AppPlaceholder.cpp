// Stand-in entry point used only while app/ has no sources.
#include <cstdio>

int main()
{
    std::fputs("knifeline: the app is not part of this build yet (app/ has no sources)\n", stderr);
    return 1;
}
