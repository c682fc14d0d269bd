/*
 * Implements the packer's sink. Each add call checks the name or image, then queues a Raw record
 * tagged with the current pass and producer state. takeFragment later compresses the queue into
 * fragment entries. Problems are recorded as messages prefixed with the producer's name rather
 * than stopping the run. setPass and setProducer must therefore be called before a producer's
 * calls, because add and error read them.
 */
#include "CollectingSink.h"

#include <atomic>
#include <thread>

#include "ImageCodec.h"
#include "WadArchive.h"
#include "WadWriter.h"

namespace databuilder
{

namespace
{
bool endsWith(const std::string& s, const char* suffix)
{
    // A suffix longer than the string gives false before compare is reached.
    const size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}
} // namespace

void CollectingSink::error(const std::string& message)
{
    errors_.push_back(producer_ + ": " + message);
}

void CollectingSink::add(const std::string& archive, const std::string& path, bool bImage,
                         std::vector<uint8_t> bytes)
{
    // Entries for "disk" are loose files, so only archive entries go through the archive name
    // check.
    if (archive != "disk")
    {
        const std::string problem = WadArchive::checkName(path);
        // Returning the void error call reports the problem and drops the entry.
        if (!problem.empty())
            return error(problem);
    }
    raw_.push_back({archive, path, pass_, bImage, std::move(bytes)});
}

void CollectingSink::addImage(const std::string& archive, const std::string& path, const Image& image,
                              const std::vector<SkinRect>& skins, ImageFormat format)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return error(path + ": image has no pixels or a wrong buffer size");
    const bool bTga = format == ImageFormat::Tga;
    // The program picks its decoder by the extension inside the name.
    if (bTga ? !endsWith(path, ".tga") : !endsWith(path, ".jpg"))
        return error(path + ": name does not end in " + (bTga ? ".tga" : ".jpg"));
    // Copied so that the default whole-image skin can be added without touching the caller's list.
    std::vector<SkinRect> sheet = skins;
    if (sheet.empty())
        sheet.push_back({0, 0, image.width, image.height, 0, 0});
    const std::string problem = ImageCodec::checkSkins(image.width, image.height, sheet);
    if (!problem.empty())
        return error(path + ": " + problem);

    std::vector<uint8_t> encoded;
    const bool ok =
        bTga ? ImageCodec::encodeTga(image, encoded) : ImageCodec::encodeJpeg(image, kJpegQuality, encoded);
    if (!ok)
        return error(path + ": cannot encode the image");
    // The encoded image and its sprite-sheet record are queued one after the other under path and
    // path + ".ini.preload". Both are flagged as images, that is, made per resolution.
    add(archive, path, true, std::move(encoded));
    add(archive, path + ".ini.preload", true,
        ImageCodec::encodeSpriteSheet(image.width, image.height, bTga, sheet));
}

void CollectingSink::addFile(const std::string& archive, const std::string& path, std::vector<uint8_t> bytes)
{
    add(archive, path, false, std::move(bytes));
}

Fragment CollectingSink::takeFragment(int threads)
{
    Fragment fragment;
    fragment.entries.resize(raw_.size());
    // Workers claim indices from a shared atomic counter, and each writes only the entry slot it
    // claimed. Entries therefore keep raw_'s order whichever thread finishes first.
    std::atomic<size_t> next{0};
    auto work = [&]()
    {
        for (size_t i; (i = next++) < raw_.size();)
        {
            Raw& r = raw_[i];
            FragmentEntry& e = fragment.entries[i];
            e.archive = r.archive;
            e.path = r.path;
            e.pass = uint8_t(r.pass);
            e.bImage = r.bImage;
            WadWriter::PreparedEntry prepared =
                WadWriter::prepare(r.path, std::move(r.bytes), r.archive != "disk");
            e.size = prepared.size;
            e.stored = std::move(prepared.stored);
        }
    };
    std::vector<std::thread> pool;
    // Starts threads - 1 extra workers and runs one on the calling thread; a count of 1 or less
    // does all the work on the caller.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    // The records' bytes were moved out, so the queue is emptied for the next batch.
    raw_.clear();
    return fragment;
}

} // namespace databuilder
