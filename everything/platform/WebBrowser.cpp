/*
 * Builds percent-escaped file addresses, and starts a browser from a detached grandchild process
 * that tries each candidate program in turn.
 */
#include "WebBrowser.h"

#include <sys/wait.h>
#include <unistd.h>

#include "WideString.h"

std::wstring fileAddress(const std::wstring& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::wstring address = L"file://";
    // Each byte of the system path is checked, not each wide character, so a name that is not
    // UTF-8 is escaped byte by byte and a space becomes %20.
    for (const char c : wideToPath(path))
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '/' || byte == '-' || byte == '.' || byte == '_' || byte == '~')
            address += static_cast<wchar_t>(byte);
        else
        {
            address += L'%';
            address += static_cast<wchar_t>(hex[byte >> 4]);
            address += static_cast<wchar_t>(hex[byte & 15]);
        }
    }
    return address;
}

void startWebBrowser(const std::wstring& address)
{
    if (address.empty())
        return;
    static const char* const browsers[] = {"firefox", "google-chrome", "chromium-browser", "konqueror"};
    std::string argument = wideToUtf8(address);

    pid_t chain = fork();
    if (chain != 0)
    {
        // The chain's parent ends at once (below), so only that short wait happens here; the
        // chain itself is adopted by init and never becomes a zombie of ours.
        if (chain > 0)
            waitpid(chain, nullptr, 0);
        return;
    }
    // The middle child exits at once and leaves the grandchild orphaned, so the parent's waitpid
    // above returns quickly.
    if (fork() != 0)
        _exit(0);
    for (const char* browser : browsers)
    {
        pid_t child = fork();
        if (child < 0)
            break;
        if (child == 0)
        {
            execlp(browser, browser, argument.c_str(), static_cast<char*>(nullptr));
            // Reached only when execlp fails, for example when the program is absent; status 127
            // makes the loop try the next browser.
            _exit(127);
        }
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            break;
    }
    _exit(0);
}
