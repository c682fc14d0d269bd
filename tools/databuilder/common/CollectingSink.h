#pragma once
// The packer's DataSink: collects what the producers make in the current pass, encodes
// images (TGA or JPEG) with their packed sprite-sheet records, and at the end compresses
// every entry (in parallel) into a Fragment. Mistakes that would break the program at
// run time (a skin outside its image, an image path whose extension does not match its
// format, the same path twice in one archive and pass) are collected as errors.
#include <string>
#include <vector>

#include "DataSink.h"
#include "Fragment.h"

namespace databuilder
{

class CollectingSink : public DataSink
{
public:
    // The pass that following calls belong to: 1 for scale 1, 2 for scale 2.
    void setPass(int pass) { pass_ = pass; }
    // Names the producer whose calls follow, for messages.
    void setProducer(const std::string& name) { producer_ = name; }

    void addImage(const std::string& archive, const std::string& path, const Image& image,
                  const std::vector<SkinRect>& skins, ImageFormat format) override;
    void addFile(const std::string& archive, const std::string& path, std::vector<uint8_t> bytes) override;

    const std::vector<std::string>& errors() const { return errors_; }

    // Compresses the collected files with the given number of threads ("disk" files stay
    // as they are) and moves them into a fragment, in the order they were added.
    Fragment takeFragment(int threads);

    static constexpr int kJpegQuality = 92;

private:
    struct Raw
    {
        std::string archive;
        std::string path;
        int pass;
        bool bImage;
        std::vector<uint8_t> bytes;
    };
    void add(const std::string& archive, const std::string& path, bool bImage, std::vector<uint8_t> bytes);
    void error(const std::string& message);

    int pass_ = 1;
    std::string producer_;
    std::vector<Raw> raw_;
    std::vector<std::string> errors_;
};

} // namespace databuilder
