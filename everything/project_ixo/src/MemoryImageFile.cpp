/*
 * Decodes TGA and JPEG bytes into RGBA pixels and edits those pixels in place. The static decoders
 * work on any byte buffer. For a file-backed image, unpurge drives them: it takes a prefetched
 * decode when one exists, and otherwise loads the raw bytes through MemoryFile, decodes them and
 * drops the raw bytes again. Code that acquires or releases pixels adjusts
 * residentMemoryImageFileBytes by imageBytes(), so width and height must match the counted pixels
 * at that moment. libjpeg work runs inside setjmp frames through JpegRun, so library errors come
 * back as false returns.
 */
#include "MemoryImageFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "ByteOrder.h"
#include "DecodePrefetch.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "FileStream.h"
#include "Ixo.h"
#include "Logger.h"
#include "ResidentMemory.h"
#include "WideString.h"

namespace
{
// The fixed TGA header length; pixel data is read directly after it.
const int32_t TGA_HEADER_BYTES = 18;

// Why image bytes could not be decoded: the function the fatal report names and its message.
struct DecodeFailure
{
    const char* function = "";
    std::wstring message;
};

// One libjpeg run, reading or writing. Every libjpeg call of a run happens inside a function
// that set the jump buffer first; the error exit and the source manager jump back there with
// the failure recorded here, so a damaged file never ends the process from inside the library
// and nothing is read past the data. The run object lives with the caller of the function that
// calls setjmp, so its members keep their values across the jump.
struct JpegRun
{
    // A standard libjpeg error manager from jpeg_std_error, with error_exit replaced by
    // my_error_exit.
    jpeg_error_mgr errorManager;
    std::jmp_buf jump;
    DecodeFailure error;
};

JpegRun* runOf(j_common_ptr cinfo)
{
    // client_data is set to the JpegRun base before the create call, so this cast holds for both
    // JpegDecode and JpegEncode.
    return static_cast<JpegRun*>(cinfo->client_data);
}

// No object with a destructor may be alive in the frames that the jump leaves, so the message is
// stored before the jump, never carried across it.
[[noreturn]] void jumpBack(j_common_ptr cinfo, const char* function)
{
    JpegRun* run = runOf(cinfo);
    // Any message was stored by the caller; only the function name is set here. Control then
    // returns to the setjmp in runDecode or runEncode with value 1.
    run->error.function = function;
    std::longjmp(run->jump, 1);
}

[[noreturn]] void failRun(j_common_ptr cinfo, const char* function, const wchar_t* message)
{
    runOf(cinfo)->error.message = message;
    jumpBack(cinfo, function);
}

// The library's error exit: its own message, reported as my_error_exit.
void my_error_exit(j_common_ptr cinfo)
{
    // JMSG_LENGTH_MAX is libjpeg's bound on a formatted message, and a plain array has no
    // destructor for the jump to skip.
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    runOf(cinfo)->error.message = utf8ToWide(message);
    jumpBack(cinfo, "my_error_exit");
}

// The source manager over bytes already in memory: the whole file is the buffer from the start,
// so a request for more means the data ran out.
void kb_init_source(j_decompress_ptr) {}

boolean kb_fill_input_buffer(j_decompress_ptr cinfo)
{
    // The source starts with the whole file, so a refill request means the decoder wants bytes
    // past the end; failing stops it there.
    failRun(reinterpret_cast<j_common_ptr>(cinfo), "kb_fill_input_buffer", L"Should not ever be called.");
}

void kb_skip_input_data(j_decompress_ptr cinfo, long count)
{
    // Zero and negative counts skip nothing.
    if (count <= 0)
        return;
    jpeg_source_mgr* source = cinfo->src;
    // A skip past the remaining bytes is reported like running out of data, before the pointer
    // moves, so next_input_byte never passes the buffer's end.
    if (static_cast<unsigned long>(count) > source->bytes_in_buffer)
        failRun(reinterpret_cast<j_common_ptr>(cinfo), "kb_fill_input_buffer", L"Should not ever be called.");
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void kb_term_source(j_decompress_ptr) {}

struct JpegDecode : JpegRun
{
    jpeg_decompress_struct cinfo;
    jpeg_source_mgr source;
    const uint8_t* data;
    size_t size;
    // The upper bound on image_width x image_height, checked before the pixel allocation.
    int64_t maxPixels;
    int32_t width;
    int32_t height;
    uint8_t* pixels; // allocated once the size is known; freed by the caller on failure
};

bool runDecode(JpegDecode& d)
{
    // setjmp returns 0 on the first pass. A longjmp from the error exit or the source manager
    // comes back here with 1; the decompressor and its pools, including the row buffer, are
    // released, and pixels are left for the caller to free.
    if (setjmp(d.jump))
    {
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    jpeg_create_decompress(&d.cinfo);

    // The source points straight into the caller's bytes and nothing is copied, so data must stay
    // alive until runDecode returns.
    d.source.next_input_byte = d.data;
    d.source.bytes_in_buffer = d.size;
    d.source.init_source = kb_init_source;
    d.source.fill_input_buffer = kb_fill_input_buffer;
    d.source.skip_input_data = kb_skip_input_data;
    d.source.resync_to_restart = jpeg_resync_to_restart;
    d.source.term_source = kb_term_source;
    d.cinfo.src = &d.source;

    jpeg_read_header(&d.cinfo, TRUE);
    // The product is taken in 64 bits before any allocation. For example, 40,000 x 20,000 is
    // 800,000,000 pixels, above MAX_PIXELS of 536,870,911, and fails here.
    if (static_cast<int64_t>(d.cinfo.image_width) * d.cinfo.image_height > d.maxPixels)
        failRun(reinterpret_cast<j_common_ptr>(&d.cinfo), "loadJPG", L"JPEG is too large.");

    jpeg_start_decompress(&d.cinfo);
    // Only three-component output is stored; anything else would leave the pixels undefined.
    if (d.cinfo.output_components != 3)
        failRun(reinterpret_cast<j_common_ptr>(&d.cinfo), "loadJPG", L"Not implemented.");
    d.width = static_cast<int32_t>(d.cinfo.output_width);
    d.height = static_cast<int32_t>(d.cinfo.output_height);
    // Four bytes per pixel although libjpeg gives three; the alpha byte is filled in below.
    d.pixels = new uint8_t[static_cast<size_t>(d.width) * static_cast<size_t>(d.height) * 4];
    // One row of three samples per pixel, from the image pool that jpeg_destroy_decompress
    // releases.
    JSAMPARRAY row = (*d.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.cinfo), JPOOL_IMAGE,
                                                  d.cinfo.output_width * 3, 1);
    while (d.cinfo.output_scanline < d.cinfo.output_height)
    {
        // The source never suspends, so every call gives a row or fails; a call that gave none
        // would otherwise repeat for ever.
        if (jpeg_read_scanlines(&d.cinfo, row, 1) != 1)
            failRun(reinterpret_cast<j_common_ptr>(&d.cinfo), "kb_fill_input_buffer",
                    L"Should not ever be called.");
        // output_scanline has already moved past the row just read, hence the minus one: the first
        // row lands at offset 0.
        uint8_t* out = d.pixels + static_cast<size_t>(d.cinfo.output_scanline - 1) * d.width * 4;
        const uint8_t* in = row[0];
        for (int32_t x = 0; x < d.width; ++x)
        {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
            out += 4;
            in += 3;
        }
    }
    // Finishing and destroying also run inside the setjmp frame, so a failure while finishing
    // still ends in the cleanup above and returns false.
    jpeg_finish_decompress(&d.cinfo);
    jpeg_destroy_decompress(&d.cinfo);
    return true;
}

struct JpegEncode : JpegRun
{
    jpeg_compress_struct cinfo;
    FILE* file;
    const MemoryImageFile* image;
    int quality;
    uint8_t* row; // width x 3 bytes, owned by the caller
};

bool runEncode(JpegEncode& e)
{
    // The same pattern as runDecode: an error jumps here, the compressor is destroyed and false is
    // returned, while the caller still owns and closes the file.
    if (setjmp(e.jump))
    {
        jpeg_destroy_compress(&e.cinfo);
        return false;
    }
    jpeg_create_compress(&e.cinfo);
    // libjpeg writes to the stdio FILE; the caller's fclose is where buffered output is flushed
    // and checked.
    jpeg_stdio_dest(&e.cinfo, e.file);
    e.cinfo.image_width = static_cast<JDIMENSION>(e.image->width);
    e.cinfo.image_height = static_cast<JDIMENSION>(e.image->height);
    e.cinfo.input_components = 3;
    e.cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after it, and quality must follow
    // the defaults, which would otherwise overwrite it.
    jpeg_set_defaults(&e.cinfo);
    jpeg_set_quality(&e.cinfo, e.quality, TRUE);
    jpeg_start_compress(&e.cinfo, TRUE);
    while (e.cinfo.next_scanline < e.cinfo.image_height)
    {
        // The start of row next_scanline in the RGBA pixels; its alpha bytes are skipped when
        // packing the RGB row.
        const uint8_t* in =
            e.image->pImageData + static_cast<size_t>(e.cinfo.next_scanline) * e.image->width * 4;
        for (int32_t x = 0; x < e.image->width; ++x)
        {
            e.row[x * 3 + 0] = in[x * 4 + 0];
            e.row[x * 3 + 1] = in[x * 4 + 1];
            e.row[x * 3 + 2] = in[x * 4 + 2];
        }
        JSAMPROW rows[1] = {e.row};
        jpeg_write_scanlines(&e.cinfo, rows, 1);
    }
    jpeg_finish_compress(&e.cinfo);
    jpeg_destroy_compress(&e.cinfo);
    return true;
}

// The JPEG decoder with the function a fatal report names on failure. On failure out is empty.
bool decodeJpeg(const uint8_t* data, size_t size, int64_t maxPixels, MemoryImageFile::DecodedImage& out,
                DecodeFailure& failure)
{
    // out is reset first, so a failure leaves it empty whatever it held before.
    out = MemoryImageFile::DecodedImage();
    JpegDecode d;
    // Fields not assigned below start at zero.
    std::memset(&d.cinfo, 0, sizeof d.cinfo);
    std::memset(&d.source, 0, sizeof d.source);
    d.cinfo.client_data = static_cast<JpegRun*>(&d); // kept by jpeg_create_decompress
    d.cinfo.err = jpeg_std_error(&d.errorManager);
    d.errorManager.error_exit = my_error_exit;
    d.data = data;
    // A null buffer is treated as empty, so the first header read asks for more data and fails
    // through kb_fill_input_buffer.
    d.size = data ? size : 0;
    d.maxPixels = maxPixels;
    d.width = 0;
    d.height = 0;
    d.pixels = nullptr;
    if (!runDecode(d))
    {
        // The jump can come after pixels was allocated, for example on a scanline that gives no
        // row, so it is freed here; delete[] of null does nothing.
        delete[] d.pixels;
        failure = d.error;
        return false;
    }
    out.width = d.width;
    out.height = d.height;
    // Ownership moves to out only on success.
    out.pixels.reset(d.pixels);
    return true;
}

[[noreturn]] void fatalDecode(const DecodeFailure& failure)
{
    // The function name comes from the failure, for example my_error_exit for a library error. The
    // message is passed as the argument to "%s", not as the format.
    ErrorManager::fatal(failure.function, __FILE__, __LINE__, L"%s", failure.message.c_str());
}
}

MemoryImageFile::MemoryImageFile(int32_t w, int32_t h)
    : MemoryFile(std::wstring(), 0), bHasAlpha(true), width(w), height(h), pImageData(nullptr),
      bForeignData(false)
{
    // new[] leaves the pixel bytes uninitialised.
    pImageData = new uint8_t[static_cast<size_t>(width) * static_cast<size_t>(height) * 4];
    // Counted once here and subtracted by the destructor, because purge ignores images without a
    // file name.
    residentMemoryImageFileBytes += imageBytes();
}

// FLAG_OWNER_LOADS stops MemoryFile's constructor from reading the raw bytes; unpurge reads them
// only when there is no prefetched decode.
MemoryImageFile::MemoryImageFile(const std::wstring& name, int flags)
    : MemoryFile(name, flags | FLAG_OWNER_LOADS), bHasAlpha(false), width(0), height(0), pImageData(nullptr),
      sourceFileName(name), bForeignData(false)
{
    Ixo* ixo = getIXO();
    // On the delayed path MemoryFile's constructor has already verified the file, and the pixels
    // wait for the first unpurge.
    if (ixo && ixo->bEnableDelayedLoad && (flags & FLAG_DELAYED_LOAD))
        return;
    unpurge();
}

MemoryImageFile::~MemoryImageFile()
{
    // purge releases pixels only for file-backed images; the branch below handles images made from
    // a size.
    purge();
    if (sourceFileName.empty())
    {
        residentMemoryImageFileBytes -= imageBytes();
        ASSERT(!bForeignData);
        delete[] pImageData;
        pImageData = nullptr;
    }
}

void MemoryImageFile::onIXOmodeChange(int oldMode, int newMode)
{
    MemoryFile::onIXOmodeChange(oldMode, newMode);
    // Only this transition drops the pixels; they come back through unpurge.
    if (oldMode == IXO_MODE_INACTIVE && newMode == IXO_MODE_PRESENTATION_LOST)
        purge();
}

void MemoryImageFile::onMemoryWarning()
{
    // The pixels are dropped before the base class handles the warning.
    purge();
    MemoryFile::onMemoryWarning();
}

MemoryImageFile::Format MemoryImageFile::formatOf(const std::wstring& fileName)
{
    // The tests are case-sensitive and .tga is tested first: "a.tga.jpg" is a TGA, and "A.TGA" is
    // unknown.
    if (fileName.find(L".tga") != std::wstring::npos)
        return FORMAT_TGA;
    if (fileName.find(L".jpg") != std::wstring::npos)
        return FORMAT_JPG;
    return FORMAT_UNKNOWN;
}

void MemoryImageFile::unpurge()
{
    // Nothing to do when the pixels are present or there is no file to decode from.
    if (pImageData || sourceFileName.empty())
        return;
    if (!takePrefetched())
    {
        // load does nothing when the raw bytes are already held; the decoders then read from
        // bytes.
        load();
        switch (formatOf(sourceFileName))
        {
        case FORMAT_TGA:
            loadTGA();
            break;
        case FORMAT_JPG:
            loadJPG();
            break;
        default:
            FATAL_ERROR(L"Unknown image format (%s).", sourceFileName.c_str());
        }
    }
    // The pixels are counted here on both the prefetched and the decoded path.
    residentMemoryImageFileBytes += imageBytes();
    // Only the decoded pixels stay: the raw file bytes are released and their counter reduced.
    // After a prefetch nothing was loaded, so this returns at once.
    MemoryFile::purge();
}

bool MemoryImageFile::takePrefetched()
{
    Ixo* ixo = getIXO();
    FileManager* files = ixo ? ixo->fileManager : nullptr;
    // The prefetch is used only while the file manager reads from the archives, not from disk.
    DecodePrefetch* prefetch = files && !files->bReadFromDisk ? files->decodePrefetch() : nullptr;
    if (!prefetch)
        return false;
    auto found = files->directory.find(sourceFileName);
    DecodedImage decoded;
    // Both the name and its directory entry are handed to takeImage, which fills decoded when it
    // returns true.
    if (found == files->directory.end() || !prefetch->takeImage(sourceFileName, found->second, decoded))
        return false;
    width = decoded.width;
    height = decoded.height;
    pImageData = decoded.pixels.release();
    // A JPEG keeps the constructor's bHasAlpha, false.
    if (formatOf(sourceFileName) == FORMAT_TGA)
        bHasAlpha = true; // as loadTGA
    return true;
}

void MemoryImageFile::purge()
{
    // Images without a file are never purged, since their pixels could not be recreated.
    if (sourceFileName.empty() || !pImageData)
        return;
    residentMemoryImageFileBytes -= imageBytes();
    // A borrowed buffer is only forgotten, never freed.
    if (!bForeignData)
        delete[] pImageData;
    pImageData = nullptr;
}

bool MemoryImageFile::decodeTGA(const uint8_t* data, size_t size, DecodedImage& out, std::wstring& error)
{
    out = DecodedImage();
    // The length check comes first, so every fixed header offset read below, up to 17, is in
    // range.
    if (!data || size < static_cast<size_t>(TGA_HEADER_BYTES))
    {
        error = L"TGA is truncated.";
        return false;
    }
    if (data[2] != 2)
    {
        error = L"TGA is compressed.";
        return false;
    }
    if (data[16] != 32)
    {
        error = L"TGA depth is not 32 bits";
        return false;
    }
    if (data[17] & 0x20)
    {
        error = L"TGA is flipped vertically.";
        return false;
    }
    // Both sides are unsigned 16-bit values, 0 to 65,535; a zero side gives an image that needs no
    // pixel bytes.
    const int32_t w = static_cast<int32_t>(readLE16(data + 12));
    const int32_t h = static_cast<int32_t>(readLE16(data + 14));
    // Two 16-bit sides: the product stays far inside 64 bits.
    const uint64_t pixelBytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
    // size is at least 18 here, so the subtraction cannot wrap. A 2 x 2 image needs 16 pixel
    // bytes, so 34 bytes in all; extra trailing bytes are ignored.
    if (pixelBytes > size - TGA_HEADER_BYTES)
    {
        error = L"TGA is truncated.";
        return false;
    }
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[static_cast<size_t>(pixelBytes)]);
    const uint8_t* in = data + TGA_HEADER_BYTES;
    for (int32_t fileRow = 0; fileRow < h; ++fileRow)
    {
        // File row 0 goes to image row h - 1; in a 2-row image the first file row is written at
        // offset w * 4.
        uint8_t* row = pixels.get() + static_cast<size_t>(h - 1 - fileRow) * w * 4;
        for (int32_t x = 0; x < w; ++x)
        {
            // Each pixel is reordered from B, G, R, A to R, G, B, A.
            row[0] = in[2];
            row[1] = in[1];
            row[2] = in[0];
            row[3] = in[3];
            row += 4;
            in += 4;
        }
    }
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}

bool MemoryImageFile::decodeJPG(const uint8_t* data, size_t size, int64_t maxPixels, DecodedImage& out,
                                std::wstring& error)
{
    // The function name in failure is dropped; only the message reaches error.
    DecodeFailure failure;
    if (decodeJpeg(data, size, maxPixels, out, failure))
        return true;
    error = failure.message;
    return false;
}

void MemoryImageFile::loadTGA()
{
    DecodedImage decoded;
    std::wstring error;
    // Every TGA check is reported from here.
    if (!decodeTGA(bytes.bytes, static_cast<size_t>(bytes.size), decoded, error))
        FATAL_ERROR(L"%s", error.c_str());
    // The decoder's buffer becomes pImageData; unpurge counts its bytes.
    width = decoded.width;
    height = decoded.height;
    pImageData = decoded.pixels.release();
    bHasAlpha = true;
}

void MemoryImageFile::loadJPG()
{
    DecodedImage decoded;
    DecodeFailure failure;
    // fatalDecode names the function recorded by the failing step, such as my_error_exit or
    // kb_fill_input_buffer, rather than loadJPG.
    if (!decodeJpeg(bytes.bytes, static_cast<size_t>(bytes.size), MAX_PIXELS, decoded, failure))
        fatalDecode(failure);
    width = decoded.width;
    height = decoded.height;
    pImageData = decoded.pixels.release();
}

bool MemoryImageFile::saveJPG(const std::wstring& path, int quality)
{
    // Nothing can be written while the pixels are purged.
    if (!pImageData)
        return false;
    const std::string systemPath = wideToPath(path);
    int error = 0;
    uint32_t refused = 0;
    // openForWriting fills error and refused, which are not used here.
    FILE* file = FileStream::openForWriting(systemPath, error, refused);
    if (!file)
        return false;
    JpegEncode e;
    std::memset(&e.cinfo, 0, sizeof e.cinfo);
    // my_error_exit finds the jump buffer through this pointer.
    e.cinfo.client_data = static_cast<JpegRun*>(&e); // kept by jpeg_create_compress
    e.cinfo.err = jpeg_std_error(&e.errorManager);
    e.errorManager.error_exit = my_error_exit;
    e.file = file;
    e.image = this;
    e.quality = quality;
    // At least 3 bytes even for a zero width, so the row is never a zero-length allocation.
    e.row = new uint8_t[static_cast<size_t>(width > 0 ? width : 1) * 3];
    bool bWritten = runEncode(e);
    delete[] e.row;
    // The library's buffered output reaches the disk only here: a full disk shows up now.
    if (std::fclose(file) != 0)
        bWritten = false;
    // A failed encode or close attempts to remove the partial file.
    if (!bWritten)
        std::remove(systemPath.c_str());
    return bWritten;
}

void MemoryImageFile::saveTGA(const std::wstring&)
{
    FATAL_ERROR(L"Unimplemented");
}

void MemoryImageFile::blit(const MemoryImageFile* source, const PixelRect* sourceRect,
                           const PixelPoint* destPoint)
{
    ASSERT(!bForeignData);
    PixelRect whole;
    whole.bottom = source->height;
    whole.right = source->width;
    if (!sourceRect)
        sourceRect = &whole;
    PixelPoint origin;
    if (!destPoint)
        destPoint = &origin;
    // The rectangles come from sprite-sheet descriptions, which are outside data: both are
    // checked, in 64 bits, before a byte is copied, so a damaged one ends in a report naming the
    // image instead of a read or write outside the pixels.
    const int64_t left = sourceRect->left;
    const int64_t top = sourceRect->top;
    const int64_t rectWidth = static_cast<int64_t>(sourceRect->right) - left;
    const int64_t rectHeight = static_cast<int64_t>(sourceRect->bottom) - top;
    // An empty or reversed rectangle returns before the bounds check: left 10 with right 5 gives
    // width -5 and copies nothing.
    if (rectWidth <= 0 || rectHeight <= 0)
        return;
    // In 64 bits the sums cannot wrap. A 100-pixel-wide source with left 90 and right 110 ends at
    // 110 > 100 and is fatal.
    if (left < 0 || top < 0 || left + rectWidth > source->width || top + rectHeight > source->height)
        FATAL_ERROR(L"Rectangle (%d, %d)-(%d, %d) lies outside the %dx%d image %s.", sourceRect->left,
                    sourceRect->top, sourceRect->right, sourceRect->bottom, source->width, source->height,
                    source->sourceFileName.empty() ? L"in memory" : source->sourceFileName.c_str());
    // The destination is checked only by this assertion.
    ASSERT(destPoint->x >= 0 && destPoint->y >= 0 && destPoint->x + rectWidth <= width &&
           destPoint->y + rectHeight <= height);
    const int32_t rowBytes = static_cast<int32_t>(rectWidth) * 4;
    for (int32_t row = 0; row < sourceRect->height(); ++row)
    {
        const uint8_t* in =
            source->pImageData +
            (static_cast<size_t>(sourceRect->top + row) * source->width + sourceRect->left) * 4;
        uint8_t* out = pImageData + (static_cast<size_t>(destPoint->y + row) * width + destPoint->x) * 4;
        // memmove keeps copies within the same image defined when the rows overlap.
        std::memmove(out, in, static_cast<size_t>(rowBytes));
    }
}

void MemoryImageFile::clear(const PixelRect* rect, bool bTransparentWhite)
{
    ASSERT(!bForeignData);
    PixelRect whole;
    whole.bottom = height;
    whole.right = width;
    if (!rect)
        rect = &whole;
    // Only the width is tested; a rectangle whose bottom is not below its top runs no rows in the
    // loop.
    if (rect->width() <= 0)
        return;
    for (int32_t y = rect->top; y < rect->bottom; ++y)
    {
        uint8_t* out = pImageData + (static_cast<size_t>(y) * width + rect->left) * 4;
        // Black is all four bytes zero, one memset per row.
        if (!bTransparentWhite)
        {
            std::memset(out, 0, static_cast<size_t>(rect->width()) * 4);
            continue;
        }
        for (int32_t x = 0; x < rect->width(); ++x, out += 4)
        {
            out[0] = 255;
            out[1] = 255;
            out[2] = 255;
            out[3] = 0;
        }
    }
}

void MemoryImageFile::halveSize()
{
    Logger::logFunction(L"halveSize", L"Halving texture size (original size: %dx%d)", width, height);
    ASSERT(!bForeignData);
    // Integer halving drops an odd last row or column: 5 x 3 becomes 2 x 1, reading source rows 0
    // and 1 and columns 0 to 3.
    const int32_t newWidth = width / 2;
    const int32_t newHeight = height / 2;
    uint8_t* halved = new uint8_t[static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4];
    // The stride uses the old width, since the source rows keep their length.
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int32_t y = 0; y < newHeight; ++y)
    {
        const uint8_t* top = pImageData + static_cast<size_t>(2 * y) * stride;
        const uint8_t* below = top + stride;
        uint8_t* out = halved + static_cast<size_t>(y) * newWidth * 4;
        for (int32_t x = 0; x < newWidth; ++x)
            for (int c = 0; c < 4; ++c)
            {
                // at is channel c of the left pixel of the pair, and at + 4 is its right
                // neighbour. Values 10, 11, 12 and 13 sum to 46 and give 11.
                const size_t at = static_cast<size_t>(2 * x) * 4 + c;
                *out++ = static_cast<uint8_t>((top[at] + top[at + 4] + below[at] + below[at + 4]) / 4);
            }
    }
    // The old size is subtracted before width and height change and the new size added after, so
    // the counter follows the reallocation.
    residentMemoryImageFileBytes -= imageBytes();
    delete[] pImageData;
    pImageData = halved;
    width = newWidth;
    height = newHeight;
    residentMemoryImageFileBytes += imageBytes();
}

void MemoryImageFile::ditherDiffusion12bpp()
{
    // Keeps the top 4 bits of each channel; the low 4 are the error carried on.
    ditherDiffusion(0xF0, 0x0F);
}

void MemoryImageFile::ditherDiffusion15bpp()
{
    // Keeps the top 5 bits; the low 3 are the error.
    ditherDiffusion(0xF8, 0x07);
}

void MemoryImageFile::ditherDiffusion(uint8_t keptMask, uint8_t errorMask)
{
    ASSERT(!bForeignData);
    // Two rows of R, G, B error bytes; entry k belongs to column k - 1, so entries 0 and
    // width + 1 lie just outside the image. Every byte wraps modulo 256.
    const size_t entries = static_cast<size_t>(width) + 2;
    // Value-initialised with (), so both error rows start at zero.
    uint8_t* current = new uint8_t[entries * 3]();
    uint8_t* next = new uint8_t[entries * 3]();
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* pixel = pImageData + static_cast<size_t>(y) * width * 4;
        for (int32_t x = 0; x < width; ++x, pixel += 4)
            for (int c = 0; c < 3; ++c)
            {
                // The carried error is in sixteenths, since the weights 7, 3, 5 and 1 add up to
                // 16. At 12bpp a pixel of 55 (0x37) with no carry becomes 48 and pushes e = 7, so
                // its right neighbour gets 49 and adds 49 / 16 = 3.
                int v = pixel[c] + current[(x + 1) * 3 + c] / 16;
                // Clamped before masking, so a carry over 255 gives the top level instead of
                // wrapping.
                if (v > 255)
                    v = 255;
                pixel[c] = static_cast<uint8_t>(v & keptMask);
                const int e = v & errorMask;
                current[(x + 2) * 3 + c] = static_cast<uint8_t>(current[(x + 2) * 3 + c] + 7 * e);
                // Index x is column x - 1, below-left; x + 1 is directly below and x + 2 is
                // below-right.
                next[x * 3 + c] = static_cast<uint8_t>(next[x * 3 + c] + 3 * e);
                next[(x + 1) * 3 + c] = static_cast<uint8_t>(next[(x + 1) * 3 + c] + 5 * e);
                next[(x + 2) * 3 + c] = static_cast<uint8_t>(next[(x + 2) * 3 + c] + e);
            }
        // The error pushed past either end of the row lands on the next row's first pixel.
        for (int c = 0; c < 3; ++c)
            next[3 + c] = static_cast<uint8_t>(next[c] + next[3 + c] + current[(width + 1) * 3 + c]);
        // The finished row is cleared and becomes next, while the filled next row becomes current
        // for the following image row.
        std::memset(current, 0, entries * 3);
        uint8_t* swap = current;
        current = next;
        next = swap;
    }
    delete[] current;
    delete[] next;
}

void MemoryImageFile::ditherOrdered12bpp()
{
    static const uint8_t thresholds[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    // Below the limit the threshold is added before masking; at or above it the value is only
    // masked, so 250 becomes 240.
    ditherOrdered(thresholds, 0xF0, 240);
}

void MemoryImageFile::ditherOrdered15bpp()
{
    static const uint8_t thresholds[16] = {0, 4, 1, 5, 6, 2, 7, 3, 1, 5, 0, 4, 7, 3, 6, 2};
    // The same scheme at 5 bits: values of 248 and above are only masked.
    ditherOrdered(thresholds, 0xF8, 248);
}

void MemoryImageFile::ditherOrdered(const uint8_t* thresholds, uint8_t keptMask, int limit)
{
    ASSERT(!bForeignData);
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* pixel = pImageData + static_cast<size_t>(y) * width * 4;
        for (int32_t x = 0; x < width; ++x, pixel += 4)
        {
            // x picks the group of four entries and y the entry within it, both modulo 4, so the
            // pattern repeats every 4 pixels each way; alpha, channel 3, is never touched.
            const int t = thresholds[(x % 4) * 4 + (y % 4)];
            for (int c = 0; c < 3; ++c)
                pixel[c] =
                    static_cast<uint8_t>(pixel[c] < limit ? (pixel[c] + t) & keptMask : pixel[c] & keptMask);
        }
    }
}
