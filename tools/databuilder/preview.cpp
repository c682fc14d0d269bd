// databuilder-preview: runs every producer (or those whose registered name contains the
// filter) and writes what they make as PNG files under an output folder, with the skin
// rectangles outlined in a contact sheet per image, so that art can be looked at and
// sounds listened to before and without packing.
//
// usage: databuilder-preview OUTDIR [filter] [scale]
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "CairoImage.h"
#include "DataSink.h"

namespace
{

// Tries every prefix that ends before a '/', then the whole path, so "out/a/b" tries "out",
// "out/a" and "out/a/b". Starting at index 1 skips the empty prefix of an absolute path. mkdir's
// results are not checked, so folders that already exist are simply passed over.
void makeDirs(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
    {
        if (i == path.size() || path[i] == '/')
            mkdir(path.substr(0, i).c_str(), 0755);
    }
}

// Replacing each '/' keeps every output directly in the output folder; e.g. "main" and
// "gfx/gui/theme/gui-invisible.tga" give "main__gfx_gui_theme_gui-invisible.tga".
std::string flatName(const std::string& archive, const std::string& path)
{
    std::string s = archive + "__" + path;
    for (char& c : s)
        if (c == '/')
            c = '_';
    return s;
}

// Writes each image as a PNG plus a contact sheet, and each file as raw bytes, all into the one
// folder given at construction.
class PreviewSink : public databuilder::DataSink
{
public:
    explicit PreviewSink(std::string dir) : dir_(std::move(dir)) {}

    void addImage(const std::string& archive, const std::string& path, const databuilder::Image& image,
                  const std::vector<databuilder::SkinRect>& skins, databuilder::ImageFormat) override
    {
        // base keeps the packed file's extension, so an image is written as e.g. "...tga.png" and
        // "...tga.sheet.png".
        const std::string base = dir_ + "/" + flatName(archive, path);
        databuilder::writePng(image, base + ".png");
        // The sheet: the image over a checkerboard with every skin outlined and numbered.
        cairo_surface_t* s = databuilder::createSurface(image.width, image.height);
        cairo_t* cr = cairo_create(s);
        // An 8 × 8 checkerboard of two greys, so transparent parts of the image stand out against
        // it.
        for (int y = 0; y < image.height; y += 8)
            for (int x = 0; x < image.width; x += 8)
            {
                const double v = ((x / 8 + y / 8) % 2) ? 0.55 : 0.45;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_rectangle(cr, x, y, 8, 8);
                cairo_fill(cr);
            }
        // The image is written to a temporary PNG and read back with cairo to get a surface to
        // paint; the temporary file is deleted as soon as it is loaded.
        databuilder::writePng(image, base + ".tmp.png");
        cairo_surface_t* img = cairo_image_surface_create_from_png((base + ".tmp.png").c_str());
        std::remove((base + ".tmp.png").c_str());
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(img);
        cairo_set_line_width(cr, 1.0);
        int index = 0;
        for (const auto& sk : skins)
        {
            cairo_set_source_rgba(cr, 1, 0, 1, 0.8);
            // The 0.5 offsets centre the 1-unit stroke on pixel rows and columns, and width − 1
            // keeps it inside the skin. Labels count skins in the order they were added, matching
            // their indices.
            cairo_rectangle(cr, sk.left + 0.5, sk.top + 0.5, sk.width - 1, sk.height - 1);
            cairo_stroke(cr);
            char label[16];
            std::snprintf(label, sizeof label, "%d", index++);
            cairo_set_font_size(cr, 9);
            cairo_move_to(cr, sk.left + 2, sk.top + 10);
            cairo_show_text(cr, label);
        }
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, (base + ".sheet.png").c_str());
        cairo_surface_destroy(s);
        std::printf("image %s %s %dx%d skins=%zu\n", archive.c_str(), path.c_str(), image.width, image.height,
                    skins.size());
    }

    void addFile(const std::string& archive, const std::string& path, std::vector<uint8_t> bytes) override
    {
        const std::string name = dir_ + "/" + flatName(archive, path);
        // If the file cannot be opened, nothing is written, but the line below is still printed.
        if (FILE* f = std::fopen(name.c_str(), "wb"))
        {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        std::printf("file %s %s %zu bytes\n", archive.c_str(), path.c_str(), bytes.size());
    }

private:
    std::string dir_;
};

} // namespace

int main(int argc, char** argv)
{
    // Without an output folder, prints the usage and exits with status 2.
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s OUTDIR [filter] [scale]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::string filter = argc > 2 ? argv[2] : "";
    // Defaults to 1 and is passed unchanged to each producer.
    const int scale = argc > 3 ? std::atoi(argv[3]) : 1;
    makeDirs(out);
    PreviewSink sink(out);
    for (const auto& p : databuilder::registeredProducers())
    {
        // An empty filter runs every producer; otherwise a producer runs only if its name contains
        // the filter as a substring.
        if (!filter.empty() && std::strstr(p.name, filter.c_str()) == nullptr)
            continue;
        std::printf("producer %s\n", p.name);
        p.producer(sink, scale);
    }
    return 0;
}
