#pragma once
// The seam between the data builder's producers (art, fonts, sounds, music) and its
// packer. A producer draws or synthesises its files and hands them to a DataSink; the
// packer turns them into the program's archives and files. Producers never write
// files themselves, so the whole data set stays deterministic and in one place.
#include <cstdint>
#include <string>
#include <vector>

namespace databuilder
{

// 32-bit RGBA image, bytes R, G, B, A, top row first (the engine's memory-image layout).
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
};

// One skin of a sprite sheet, in image pixels (the packed ".ini.preload" entry).
struct SkinRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t originAdjustX = 0; // image pixels, positive to the right
    int32_t originAdjustY = 0; // image pixels, positive downward
};

enum class ImageFormat
{
    Tga,  // uncompressed 32-bit TGA, keeps the alpha channel
    Jpeg, // 3-component JPEG, for opaque pictures (backgrounds, intro and ending art)
};

// Archive keys. Each names one archive of the program's folder; the packer adds the
// ".hq2x" twin for scale 2 itself.
//   "main"        BrenqWelkodemo.dat
//   "language"    BrenqWelkodemo.dat.language.v2
//   "font.1252"   BrenqWelkodemo.dat.1252 (likewise "font.1250", "font.Japanese", "font.Korean")
//   "disk"        a loose file in the program's folder (static configuration, icon)
class DataSink
{
public:
    virtual ~DataSink() = default;

    // An image with its sprite-sheet description. Skin rectangles are in this image's
    // pixels: a producer called with scale 2 draws at twice the size and passes doubled
    // rectangles. An empty skin list means one skin over the whole image.
    virtual void addImage(const std::string& archive, const std::string& path, const Image& image,
                          const std::vector<SkinRect>& skins, ImageFormat format) = 0;

    // Any other file (Ogg sounds and music, code-point tables, ini files). Files that do
    // not depend on the resolution are added only in the scale-1 pass; the packer copies
    // them into the ".hq2x" archives as well.
    virtual void addFile(const std::string& archive, const std::string& path, std::vector<uint8_t> bytes) = 0;
};

// A producer is called once per resolution: scale 1 (normal) and scale 2 (hq2x).
using Producer = void (*)(DataSink& sink, int scale);

struct ProducerRegistration
{
    ProducerRegistration(const char* name, Producer producer);
};

struct RegisteredProducer
{
    const char* name;
    Producer producer;
};
// Every registered producer, sorted by name so that the output order never depends on
// link order.
std::vector<RegisteredProducer> registeredProducers();

} // namespace databuilder

// Registers a producer before main; module libraries are linked whole so that these
// registrations are kept.
#define DATABUILDER_PRODUCER(id, fn)                                                                         \
    static ::databuilder::ProducerRegistration databuilderProducer_##id(#id, fn)
