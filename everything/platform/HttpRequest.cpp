#include "HttpRequest.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform.h"

namespace
{
const int32_t READ_PIECE = 8192;       // bytes asked of one recv
// Used both as the first reservation and as each later increase, so capacity grows linearly.
const int32_t BUFFER_STEP = 64 * 1024; // the reply buffer grows by this

std::string errorString(int number)
{
    char buffer[256];
    // The GNU form returns the text, which may or may not be the buffer.
    return std::string(strerror_r(number, buffer, sizeof buffer));
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// A copy of bytes with one zero byte behind them, as a malloc block (HttpReply frees it).
uint8_t* zeroTerminatedCopy(const uint8_t* bytes, size_t count)
{
    // The block is count + 1 bytes, so an empty input still gives a one-byte block holding only
    // the terminator.
    uint8_t* block = static_cast<uint8_t*>(std::malloc(count + 1));
    if (!block)
        return nullptr;
    if (count)
        std::memcpy(block, bytes, count);
    block[count] = 0;
    return block;
}

// Milliseconds left until a deadline of the monotonic clock, for poll: 0 once it has passed.
int millisecondsUntil(double deadline)
{
    const double left = deadline - getAbsoluteTime();
    // Written as !(left > 0.0) so that a NaN deadline also counts as passed.
    if (!(left > 0.0))
        return 0;
    // Capped at one day so the millisecond count fits poll's int. Below that, 0.0004 s left gives
    // 0 + 1 = 1 ms rather than a zero wait.
    if (left > 86400.0)
        return 86400 * 1000;
    // Rounded up: a wait that ends a fraction early would only come back for the rest.
    return static_cast<int>(left * 1000.0) + 1;
}

// Waits until the socket is ready for the events or the deadline has passed; 1 ready,
// 0 time-out, -1 error (errno set).
int waitFor(int fd, short events, double deadline)
{
    pollfd entry;
    entry.fd = fd;
    entry.events = events;
    entry.revents = 0;
    for (;;)
    {
        // The remaining time is recomputed on each pass, so interruptions and early returns never
        // stretch the total wait past the deadline.
        const int milliseconds = millisecondsUntil(deadline);
        if (milliseconds == 0)
            return 0;
        int result = ::poll(&entry, 1, milliseconds);
        if (result < 0 && errno == EINTR)
            continue;
        if (result == 0)
            continue; // the deadline is checked again: poll may end a little early
        // A positive count may also mean an error or a hang-up in revents; the send or recv that
        // follows then reports it.
        return result > 0 ? 1 : result;
    }
}

// Writes all bytes before the deadline. 0 on success, else an errno.
int sendAll(int fd, const uint8_t* bytes, size_t count, double deadline)
{
    size_t done = 0;
    while (done < count)
    {
        // Each partial send is followed by a fresh wait against the same deadline, so a slowly
        // reading peer cannot extend it.
        int ready = waitFor(fd, POLLOUT, deadline);
        if (ready == 0)
            return ETIMEDOUT;
        if (ready < 0)
            return errno;
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE return, instead of a SIGPIPE
        // that would end the process.
        ssize_t sent = ::send(fd, bytes + done, count - done, MSG_NOSIGNAL);
        if (sent < 0)
        {
            // EAGAIN after a ready poll only means the buffer filled again, so the loop waits once
            // more.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return errno;
        }
        done += static_cast<size_t>(sent);
    }
    return 0;
}

// Waits before the deadline until the peer has acknowledged every byte sent: the system takes a
// body into its buffers long before a slow link has carried it, and the reply's time-out starts
// only once the server has all of it. A reply (or a close) that comes first ends the wait.
// 0 on success, else an errno.
int waitUntilDelivered(int fd, double deadline)
{
    for (;;)
    {
        int unacknowledged = 0;
        // SIOCOUTQ reports the bytes still in the socket's send queue, those the peer has not yet
        // acknowledged.
        if (::ioctl(fd, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged <= 0)
            return 0; // nothing left, or a system that cannot tell: the reply's wait begins
        // Waits at most 20 ms per pass, and less as the deadline nears; once the deadline has
        // passed, an undelivered body is a time-out.
        const int milliseconds = std::min(millisecondsUntil(deadline), 20);
        if (milliseconds == 0)
            return ETIMEDOUT;
        pollfd entry;
        entry.fd = fd;
        entry.events = POLLIN;
        entry.revents = 0;
        // The queue is looked at again every 20 ms: nothing wakes a waiter when it empties.
        const int result = ::poll(&entry, 1, milliseconds);
        // Readable data or a hang-up ends the wait early, because the server has already answered
        // or closed.
        if (result > 0)
            return 0;
        if (result < 0 && errno != EINTR)
            return errno;
    }
}

// Connects a non-blocking socket before the deadline. 0 on success, else an errno.
int connectBefore(int fd, const sockaddr_in& address, double deadline)
{
    // A non-blocking connect normally fails with EINPROGRESS, but it can succeed at once, for
    // example with a local peer.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return 0;
    if (errno != EINPROGRESS)
        return errno;
    int ready = waitFor(fd, POLLOUT, deadline);
    if (ready == 0)
        return ETIMEDOUT;
    if (ready < 0)
        return errno;
    int failure = 0;
    socklen_t size = sizeof failure;
    // Writability only says the attempt has ended. SO_ERROR holds its result: 0 on success, or an
    // errno such as ECONNREFUSED.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) != 0)
        return errno;
    return failure;
}

// The body length a header declares in its Content-Length line; -1 when it has none that is a
// decimal number. A number too large for the type reads as the largest value: no reply is that long.
int64_t declaredLength(const uint8_t* header, int32_t length)
{
    // A value of 31 bytes or more does not fit the buffer, so it reads as no length.
    char value[32];
    if (!findHeaderValue(reinterpret_cast<const char*>(header), length, "Content-Length:", value,
                         sizeof value))
        return -1;
    int64_t number = 0;
    const char* c = value;
    if (*c < '0' || *c > '9')
        return -1;
    for (; *c >= '0' && *c <= '9'; ++c)
        number = number > (INT64_MAX - 9) / 10 ? INT64_MAX : number * 10 + (*c - '0');
    while (*c == ' ' || *c == '\t')
        ++c;
    // The value must start with a digit and may end in blanks, but nothing else may follow: "1234
    // " gives 1234, while "12abc" and "-5" give -1.
    return *c ? -1 : number;
}

// The address of a host name or dotted address; false with the resolver's text.
bool lookUp(const std::string& host, in_addr& address, std::string& error)
{
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    // IPv4 only, to match the sockaddr_in that http_request fills; only the first result of the
    // list is used.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result == 0 && found)
    {
        address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        freeaddrinfo(found);
        return true;
    }
    if (found)
        freeaddrinfo(found);
    // When resolution fails, the text is still tried as a dotted address before the resolver's
    // error is reported.
    if (inet_aton(host.c_str(), &address))
        return true;
    // EAI_SYSTEM means the reason is in errno, which gai_strerror would not describe.
    error = result == EAI_SYSTEM ? errorString(errno) : std::string(gai_strerror(result));
    return false;
}

void appendLine(std::string& head, const std::string& line)
{
    head += line;
    head += "\r\n";
}

std::string htmlEscape(const std::string& text)
{
    std::string out;
    // Single quotes stay as they are; the page puts every escaped text inside double quotes or
    // element content.
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

// "drwxr-xr-x" of a long listing.
std::string modeLetters(mode_t mode)
{
    std::string letters = S_ISDIR(mode)    ? "d"
                          : S_ISLNK(mode)  ? "l"
                          : S_ISCHR(mode)  ? "c"
                          : S_ISBLK(mode)  ? "b"
                          : S_ISFIFO(mode) ? "p"
                          : S_ISSOCK(mode) ? "s"
                                           : "-";
    const char* rwx = "rwxrwxrwx";
    // Bit i of the nine permission bits, from owner read (0400) down to other execute (0001),
    // picks rwx[i]: 0644 on a regular file gives "-rw-r--r--".
    for (int i = 0; i < 9; ++i)
        letters += (mode & (0400 >> i)) ? rwx[i] : '-';
    return letters;
}

std::string groupName(gid_t gid)
{
    group entry;
    group* found = nullptr;
    char buffer[1024];
    // Falls back to the decimal gid when the group is unknown or its entry needs more than 1024
    // bytes.
    if (getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return found->gr_name;
    return std::to_string(static_cast<unsigned long>(gid));
}

// The path without its last component (a final "/" not counting), with its trailing "/".
std::string parentOf(std::string path)
{
    // "/a/b/" loses its final slash and gives "/a/"; "/" stays as it is and gives "/"; a name
    // without a slash gives the empty text.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    return path.substr(0, slash + 1);
}

HttpReply directoryIndex(const std::string& path)
{
    HttpReply reply;
    DIR* folder = opendir(path.c_str());
    if (!folder)
    {
        reply.setError(errno, errorString(errno));
        return reply;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(folder))
    {
        // Skips every name that starts with a dot, which covers "." and ".." as well as hidden
        // entries.
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    }
    closedir(folder);
    // Sorted by byte value, so uppercase names come before lowercase ones.
    std::sort(names.begin(), names.end());

    const std::string shown = htmlEscape(path);
    std::string page = "<HTML><HEAD><TITLE>Index of " + shown +
                       "</TITLE></HEAD>\n<BODY BGCOLOR=\"#99cc99\"><H4>Index of " + shown + "</H4>\n<PRE>\n";
    page += "<A HREF=\"file://" + htmlEscape(parentOf(path)) + "\">Parent Directory</A><P>\n";
    // base ends in a slash, so an entry's path is base plus its name.
    const std::string base = !path.empty() && path.back() == '/' ? path : path + "/";
    for (const std::string& name : names)
    {
        struct stat info;
        // lstat rather than stat, so a symbolic link is listed as itself; an entry that vanished
        // since readdir is left out.
        if (lstat((base + name).c_str(), &info) != 0)
            continue;
        char when[32];
        tm local;
        time_t modified = info.st_mtime;
        localtime_r(&modified, &local);
        std::strftime(when, sizeof when, "%b %e %H:%M", &local);
        char columns[160];
        // snprintf may cut the fixed columns at 159 bytes; the name is appended outside this
        // buffer and is never cut.
        std::snprintf(columns, sizeof columns, "%s %3lu %-8s %10lld %s ", modeLetters(info.st_mode).c_str(),
                      static_cast<unsigned long>(info.st_nlink), groupName(info.st_gid).c_str(),
                      static_cast<long long>(info.st_size), when);
        const std::string escaped = htmlEscape(name);
        page += columns;
        if (S_ISDIR(info.st_mode))
            page += "<A HREF=\"" + escaped + "/\">" + escaped + "/</A>";
        else
            page += "<A HREF=\"" + escaped + "\">" + escaped + "</A>";
        if (S_ISLNK(info.st_mode))
        {
            char target[4096];
            // readlink does not terminate its result, so the byte after it is set here; a failed
            // readlink shows an empty target.
            ssize_t n = readlink((base + name).c_str(), target, sizeof target - 1);
            target[n > 0 ? n : 0] = 0;
            page += "@ -> " + htmlEscape(target);
        }
        else if (S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        {
            page += "*";
        }
        page += "\n";
    }
    page += "</PRE>\n</BODY></HTML>\n";
    // On allocation failure the reply has no data, no error and no status.
    reply.data = zeroTerminatedCopy(reinterpret_cast<const uint8_t*>(page.data()), page.size());
    if (!reply.data)
    {
        std::fprintf(stderr, "ERROR (malloc): (errno = %d = %s)\n", errno, errorString(errno).c_str());
        return reply;
    }
    reply.length = static_cast<int32_t>(page.size());
    return reply;
}

// Reads a regular file whole into a zero-terminated block; the reply's length is the size stat
// reported before the read.
HttpReply readWholeFile(const std::string& path, const struct stat& info)
{
    HttpReply reply;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        reply.setError(errno, errorString(errno));
        return reply;
    }
    // Refusing sizes of 0x7FFFFFFF or more keeps the length within int32_t and keeps size + 1 from
    // overflowing.
    if (info.st_size >= 0x7FFFFFFF)
    {
        close(fd);
        reply.setError(EFBIG, errorString(EFBIG));
        return reply;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    // calloc zeroes the block, so its last byte is already the terminator.
    uint8_t* block = static_cast<uint8_t*>(std::calloc(size + 1, 1));
    if (!block)
    {
        std::fprintf(stderr, "ERROR (malloc): (errno = %d = %s)\n", errno, errorString(errno).c_str());
        close(fd);
        return reply;
    }
    size_t done = 0;
    while (done < size)
    {
        ssize_t n = read(fd, block + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    reply.data = block;
    reply.length = static_cast<int32_t>(size);
    return reply;
}
}

// Splits a URL into scheme, host, port and path: "host:8080/a?b" gives scheme "http", host "host",
// port 8080 and path "/a?b", and a URL without a path gets "/". On failure it returns false with a
// short reason in error.
bool parseUrl(const std::string& url, std::string& scheme, std::string& host, int& port, std::string& path,
              std::string& error)
{
    size_t rest = 0;
    size_t marker = url.find("://");
    if (marker != std::string::npos)
    {
        scheme = url.substr(0, marker);
        rest = marker + 3;
    }
    else
    {
        scheme = "http";
    }
    if (scheme.size() > static_cast<size_t>(HTTP_MAX_SCHEME_BYTES))
    {
        error = "scheme too long";
        return false;
    }
    size_t slash = url.find('/', rest);
    // Everything between the scheme and the first slash is the host part, port included.
    std::string hostPart = url.substr(rest, slash == std::string::npos ? std::string::npos : slash - rest);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    if (hostPart.size() > static_cast<size_t>(HTTP_MAX_HOST_BYTES))
    {
        error = "host name too long";
        return false;
    }
    size_t colon = hostPart.find(':');
    host = hostPart.substr(0, colon);
    port = 80;
    if (colon != std::string::npos)
    {
        std::string digits = hostPart.substr(colon + 1);
        // At most five digits, so value cannot overflow before the range check; "0", "65536" and
        // an empty port are all rejected.
        bool valid = !digits.empty() && digits.size() <= 5;
        long value = 0;
        for (char c : digits)
        {
            if (c < '0' || c > '9')
                valid = false;
            else
                value = value * 10 + (c - '0');
        }
        if (!valid || value < 1 || value > 65535)
        {
            error = "invalid port '" + digits.substr(0, 16) + "'";
            return false;
        }
        port = static_cast<int>(value);
    }
    if (host.empty())
    {
        error = "no host name";
        return false;
    }
    return true;
}

// Returns the first byte after the blank line that ends a header, accepting LF LF or LF CR LF:
// "HTTP/1.0 200 OK\r\n\r\nbody" gives a pointer to "body", at index 19. Returns null when no blank
// line lies within length.
const uint8_t* findHeaderEnd(const uint8_t* bytes, int32_t length)
{
    for (int32_t i = 0; i + 1 < length; ++i)
    {
        if (bytes[i] != '\n')
            continue;
        if (bytes[i + 1] == '\n')
            return bytes + i + 2;
        if (bytes[i + 1] == '\r' && i + 2 < length && bytes[i + 2] == '\n')
            return bytes + i + 3;
    }
    return nullptr;
}

// Searches case-insensitively for a line that starts with name, and copies its value without
// leading blanks up to the line's CR. A value of bufferSize - 1 bytes or more is passed over, and
// the search goes on with later lines.
char* findHeaderValue(const char* header, int32_t length, const char* name, char* buffer, int32_t bufferSize)
{
    if (!header || !name || !buffer || bufferSize < 1)
        return nullptr;
    // A length of 0 or less means the header is zero-terminated.
    const size_t total = length > 0 ? static_cast<size_t>(length) : std::strlen(header);
    const size_t nameLength = std::strlen(name);
    size_t lineStart = 0;
    while (lineStart < total)
    {
        size_t lineEnd = lineStart;
        while (lineEnd < total && header[lineEnd] != '\n')
            ++lineEnd;
        if (lineEnd - lineStart >= nameLength && strncasecmp(header + lineStart, name, nameLength) == 0)
        {
            size_t value = lineStart + nameLength;
            while (value < lineEnd && (header[value] == ' ' || header[value] == '\t'))
                ++value;
            size_t valueEnd = value;
            while (valueEnd < lineEnd && header[valueEnd] != '\r')
                ++valueEnd;
            const size_t count = valueEnd - value;
            if (count < static_cast<size_t>(bufferSize - 1))
            {
                std::memcpy(buffer, header + value, count);
                buffer[count] = 0;
                return buffer;
            }
        }
        lineStart = lineEnd + 1;
    }
    return nullptr;
}

// Reads "HTTP/1.0 200 OK" as status "200", the three bytes after the first blank, and reason "OK",
// from the fifth byte after that blank, at most 31 bytes. "HTTP/1.0 204" gives a status and an
// empty reason.
void parseStatusLine(const uint8_t* header, int32_t length, char status[4], char reason[32])
{
    status[0] = 0;
    reason[0] = 0;
    int32_t lineEnd = 0;
    while (lineEnd < length && header[lineEnd] != '\n')
        ++lineEnd;
    // A CR before the LF is not part of the line, so it never ends up in the reason.
    if (lineEnd > 0 && header[lineEnd - 1] == '\r')
        --lineEnd;
    int32_t blank = 0;
    while (blank < lineEnd && header[blank] != ' ')
        ++blank;
    if (blank >= lineEnd)
        return; // no blank: no status line
    if (blank + 4 <= lineEnd)
    {
        std::memcpy(status, header + blank + 1, 3);
        status[3] = 0;
    }
    const int32_t from = blank + 5;
    if (from <= lineEnd)
    {
        const int32_t count = std::min(lineEnd - from, 31);
        std::memcpy(reason, header + from, static_cast<size_t>(count));
        reason[count] = 0;
    }
}

// Turns a reply's raw bytes into an HttpReply. For HEAD the data is the header itself; otherwise
// it is the body, with a copy of the header as well under HTTP_KEEP_HEADERS.
HttpReply parseHttpReply(const uint8_t* bytes, int32_t length, int kind, int flags)
{
    HttpReply reply;
    if (!bytes || length <= 0)
        return reply;
    const uint8_t* end = findHeaderEnd(bytes, length);
    if (!end)
        return reply; // all header: no status, no body
    // headerLength includes the blank line, so bodyLength counts only the bytes after it.
    const int32_t headerLength = static_cast<int32_t>(end - bytes);
    parseStatusLine(bytes, headerLength, reply.status, reply.reason);
    if (kind == HTTP_HEAD)
    {
        reply.data = zeroTerminatedCopy(bytes, static_cast<size_t>(headerLength));
        reply.length = reply.data ? headerLength : 0;
        return reply;
    }
    if (flags & HTTP_KEEP_HEADERS)
        reply.headers = reinterpret_cast<char*>(zeroTerminatedCopy(bytes, static_cast<size_t>(headerLength)));
    const int32_t bodyLength = length - headerLength;
    const int64_t declared = declaredLength(bytes, headerLength);
    // A missing or unreadable Content-Length (-1) accepts whatever came, and a body longer than
    // declared is kept whole.
    if (declared > bodyLength)
    {
        // The connection ended early: what came is not the reply the server meant to send.
        reply.clear();
        reply.setError(EPROTO, "reply ended after " + std::to_string(bodyLength) + " of " +
                                   std::to_string(declared) + " bytes");
        return reply;
    }
    reply.data = zeroTerminatedCopy(end, static_cast<size_t>(bodyLength));
    if (!reply.data)
    {
        std::fprintf(stderr, "ERROR (realloc): (errno = %d = %s)\n", errno, errorString(errno).c_str());
        return reply;
    }
    reply.length = bodyLength;
    return reply;
}

HttpReply readFileUrl(const char* url)
{
    const std::string path = url && std::strlen(url) >= 7 ? std::string(url + 7) : std::string();
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
    {
        HttpReply reply;
        reply.setError(errno, errorString(errno));
        return reply;
    }
    if (S_ISREG(info.st_mode))
        return readWholeFile(path, info);
    if (S_ISDIR(info.st_mode))
        return directoryIndex(path);
    // Anything other than a regular file or a folder gives an empty reply with no error and no
    // status.
    return HttpReply();
}

HttpReply http_request(const char* url, const HttpPostData* post, int kind, int flags, double timeoutSeconds,
                       double slowestSendRate)
{
    HttpReply reply;
    std::string target = url ? url : "";
    // Any other kind is sent as a GET.
    if (kind != HTTP_HEAD && kind != HTTP_POST)
        kind = HTTP_GET;
    if (kind == HTTP_GET && startsWithNoCase(target, "file://"))
        return readFileUrl(target.c_str());
    // A longer URL is cut, not refused, before parsing.
    if (target.size() > static_cast<size_t>(HTTP_MAX_URL_BYTES))
        target.resize(HTTP_MAX_URL_BYTES);

    std::string scheme, host, path, problem;
    int port = 80;
    if (!parseUrl(target, scheme, host, port, path, problem))
    {
        reply.setError(EINVAL, "invalid URL: " + problem);
        return reply;
    }
    std::string connectHost = host;
    int connectPort = port;
    std::string requestPath = path;
    // When the http_proxy environment variable is set and not empty, the connection goes to that
    // host instead; HTTP_IGNORE_PROXY skips it.
    const char* proxy = (flags & HTTP_IGNORE_PROXY) ? nullptr : std::getenv("http_proxy");
    if (proxy && *proxy)
    {
        std::string proxyScheme, proxyPath;
        if (!parseUrl(proxy, proxyScheme, connectHost, connectPort, proxyPath, problem))
        {
            reply.setError(EINVAL, "invalid http_proxy: " + problem);
            return reply;
        }
        requestPath = target.find("://") == std::string::npos ? "http://" + target : target;
    }
    else if (strcasecmp(scheme.c_str(), "http") != 0)
    {
        // Without a proxy only http works; the reply returned here has no error and no status.
        std::fprintf(stderr, "http_request cannot operate on %s URLs without a proxy\n", scheme.c_str());
        return reply;
    }

    // Two deadlines: sending's grows with the bytes sent (set once the head is known), the
    // reply's starts when the last byte has gone. Each covers its whole phase: a server that
    // trickles a byte now and then must not hold the request open longer than a silent one.
    const double start = getAbsoluteTime();
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(connectPort));
    // The name looked up is the proxy's when one is set. The time taken to resolve it counts
    // against sending's deadline, since start was taken before the lookup.
    if (!lookUp(connectHost, address.sin_addr, problem))
    {
        std::fprintf(stderr, "Unknown host %s\n", connectHost.c_str());
        reply.setError(HTTP_ERROR_UNKNOWN_HOST, problem);
        return reply;
    }

    std::string head;
    if (kind == HTTP_POST)
    {
        // A POST needs a body: null data or a length of 0 or less fails with EINVAL before any
        // connection is made.
        if (!post || !post->data || post->length <= 0)
        {
            reply.setError(EINVAL, "ERROR, invalid URL for POST request");
            std::fprintf(stderr, "ERROR: invalid URL for POST request, no content found\n");
            return reply;
        }
        appendLine(head, "POST " + requestPath + " HTTP/1.0");
        appendLine(head, "Host: " + host);
        appendLine(head, "Content-Length: " + std::to_string(post->length));
        // HTTP_OWN_CONTENT_TYPE leaves the Content-Type to post->header, as the form upload passes
        // its multipart type there.
        if (!(flags & HTTP_OWN_CONTENT_TYPE))
            appendLine(head, "Content-Type: application/x-www-form-urlencoded");
        if (post->header)
            appendLine(head, post->header);
        appendLine(head, "User-Agent: hget/1.2");
    }
    else
    {
        appendLine(head, std::string(kind == HTTP_HEAD ? "HEAD " : "GET ") + requestPath + " HTTP/1.0");
        appendLine(head, "Host: " + host);
        appendLine(head, "User-Agent: hget/1.2");
        if (post && post->header)
            appendLine(head, post->header);
    }
    appendLine(head, "Pragma: no-cache");
    appendLine(head, "Accept: */*");
    // The empty line ends the head with CR LF CR LF.
    appendLine(head, "");
    const double sentBytes =
        static_cast<double>(head.size()) + (kind == HTTP_POST ? static_cast<double>(post->length) : 0.0);
    // Sending's deadline is timeoutSeconds plus the time the head and body take at slowestSendRate
    // bytes per second: 10 s with 100000 bytes at 10000 bytes/s gives 20 s after start. A rate of
    // 0 or less adds nothing.
    double deadline = start + timeoutSeconds + (slowestSendRate > 0.0 ? sentBytes / slowestSendRate : 0.0);

    // SOCK_NONBLOCK makes every step a poll-guarded wait, so no single call blocks past the
    // deadline.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
    {
        reply.setError(errno, errorString(errno));
        return reply;
    }
    // Each step runs only when the one before succeeded, and the first errno met is the one
    // reported.
    int failure = connectBefore(fd, address, deadline);
    if (failure == 0)
        failure = sendAll(fd, reinterpret_cast<const uint8_t*>(head.data()), head.size(), deadline);
    if (failure == 0 && kind == HTTP_POST)
        failure = sendAll(fd, post->data, static_cast<size_t>(post->length), deadline);
    if (failure == 0)
        failure = waitUntilDelivered(fd, deadline);
    if (failure != 0)
    {
        close(fd);
        reply.setError(failure, errorString(failure));
        return reply;
    }

    // A fresh time-out for the reply: the server answers only once the whole body is in.
    deadline = getAbsoluteTime() + timeoutSeconds;
    std::vector<uint8_t> received;
    received.reserve(BUFFER_STEP);
    uint8_t piece[READ_PIECE];
    // The request is HTTP/1.0 with no keep-alive, so the server ends its reply by closing, and
    // reading runs to end of stream.
    for (;;)
    {
        int ready = waitFor(fd, POLLIN, deadline);
        if (ready <= 0)
        {
            failure = ready == 0 ? ETIMEDOUT : errno;
            break;
        }
        ssize_t n = recv(fd, piece, sizeof piece, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            break; // end of stream (or a reset after data): what came is the reply
        // The check comes before the piece is stored, so received never holds more than
        // HTTP_MAX_REPLY_BYTES.
        if (received.size() + static_cast<size_t>(n) > static_cast<size_t>(HTTP_MAX_REPLY_BYTES))
        {
            failure = EFBIG;
            break;
        }
        if (received.size() + static_cast<size_t>(n) > received.capacity())
            received.reserve(received.capacity() + BUFFER_STEP);
        received.insert(received.end(), piece, piece + n);
    }
    close(fd);
    if (failure != 0)
    {
        reply.setError(failure, failure == EFBIG
                                    ? "reply larger than " + std::to_string(HTTP_MAX_REPLY_BYTES) + " bytes"
                                    : errorString(failure));
        return reply;
    }
    // parseHttpReply copies what it keeps into its own blocks, and the vector is freed on return.
    return parseHttpReply(received.data(), static_cast<int32_t>(received.size()), kind, flags);
}
