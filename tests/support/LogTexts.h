#ifndef LOGTEXTS_H
#define LOGTEXTS_H

#include <string>
#include <vector>

// The texts of a log file's lines ("+%lu\t%s" or "\t%s"), each without what precedes its first
// tab; a byte-order mark at the start and a line left unended are passed over.
inline std::vector<std::string> logTextsOf(const std::string& log)
{
    std::vector<std::string> texts;
    size_t start = log.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    size_t end;
    while ((end = log.find('\n', start)) != std::string::npos)
    {
        const std::string line = log.substr(start, end - start);
        texts.push_back(line.substr(line.find('\t') + 1));
        start = end + 1;
    }
    return texts;
}

#endif
