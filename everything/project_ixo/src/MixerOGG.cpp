// Ogg Vorbis data in memory: Ogg pages (each with its own CRC, which libogg checks) carrying a
// Vorbis identification, comment and setup header, then audio packets; possibly several chained
// logical streams. It is handed over as a byte pointer and a length and parsed by vorbisfile
// through the three callbacks below: read copies whole items of what is left after readPosition
// and never reads outside [data, data + dataSize); seek refuses (-1) any position outside
// 0..dataSize and an unknown whence, leaving readPosition as it was; tell gives readPosition.
// What a damaged stream gets:
//   - data that vorbisfile will not open: fatal "ov_open_callbacks(...)==0";
//   - a channel count other than 1 or 2: fatal "Unhandled number of channels: %d";
//   - a decoding error (a negative result from ov_read_float): fatal "result>=0"; a seek that
//     fails (only damaged data makes ov_pcm_seek fail, and libvorbis may divide by zero when it
//     decodes after that): fatal "ov_pcm_seek(&vf,frame)==0";
//   - a declared length (ov_pcm_total) outside what the data can hold is not trusted: the whole
//     decode keeps at most min(declared, (largest block size / 2) x data bytes) frames, because
//     every audio packet takes at least one byte of the file and yields at most half a long
//     block of frames; frames past that limit are not stored, and frames the decoder never
//     delivers stay silent (the buffer is zeroed).

#include "MixerOGG.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "IxoAssert.h"

MixerOGG::MixerOGG(const uint8_t* bytes, int32_t size, bool loop, int32_t maxPlaybacks_, bool fatalErrors,
                   bool bEngineThread)
    : IxoBase(bEngineThread), rate(0), maxPlaybacks(maxPlaybacks_), data(bytes),
      dataSize(bytes ? std::max(size, 0) : 0), bLoop(loop), totalFrames(0), numChannels(0), pFrames(nullptr),
      valuesPerFrame(2), playLength(0), bufferLength(0), readPosition(0), error(ERROR_NONE),
      bFatalErrors(fatalErrors), bOpen(false)
{
    std::memset(&vf, 0, sizeof vf);
    open();
}

MixerOGG::~MixerOGG()
{
    if (bOpen)
        ov_clear(&vf);
    delete[] pFrames;
}

void MixerOGG::open()
{
    // No close callback: the bytes belong to the caller.
    ov_callbacks cb = {read, seek, nullptr, tell};
    if (ov_open_callbacks(this, &vf, nullptr, 0, cb) != 0)
    {
        // vorbisfile has cleared what it built.
        std::memset(&vf, 0, sizeof vf);
        fail(ERROR_OPEN, L"ov_open_callbacks(this, &vf, NULL, 0, cb)==0", "MixerOGG", __LINE__);
        return;
    }
    bOpen = true;

    vorbis_info* info = ov_info(&vf, -1);
    if (info)
    {
        numChannels = info->channels;
        rate = static_cast<int32_t>(std::min<long>(std::max<long>(info->rate, 0), INT32_MAX));
    }

    // Kept to a range in which twice the count still fits a 32-bit value count.
    ogg_int64_t declared = ov_pcm_total(&vf, -1);
    totalFrames =
        static_cast<int32_t>(std::min<ogg_int64_t>(std::max<ogg_int64_t>(declared, 0), INT32_MAX / 2));
}

size_t MixerOGG::read(void* destination, size_t itemSize, size_t itemCount, void* source)
{
    MixerOGG* self = static_cast<MixerOGG*>(source);
    // vorbisfile reads 0 items with errno set as a read error, and 0 with errno clear as the end.
    errno = 0;
    if (itemSize == 0 || !self->data)
        return 0;
    size_t left =
        self->readPosition < self->dataSize ? static_cast<size_t>(self->dataSize - self->readPosition) : 0;
    size_t wanted = itemCount <= SIZE_MAX / itemSize ? itemSize * itemCount : SIZE_MAX;
    size_t n = std::min(wanted, left);
    if (n > 0)
        std::memcpy(destination, self->data + self->readPosition, n);
    self->readPosition += static_cast<int32_t>(n);
    return n / itemSize;
}

int MixerOGG::seek(void* source, ogg_int64_t offset, int whence)
{
    MixerOGG* self = static_cast<MixerOGG*>(source);
    ogg_int64_t target;
    switch (whence)
    {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = self->readPosition + offset;
        break;
    case SEEK_END:
        target = self->dataSize + offset;
        break;
    default:
        return -1;
    }
    // A position outside the file is refused, so readPosition always stays within 0..dataSize.
    if (target < 0 || target > self->dataSize)
        return -1;
    self->readPosition = static_cast<int32_t>(target);
    return 0;
}

long MixerOGG::tell(void* source)
{
    return static_cast<MixerOGG*>(source)->readPosition;
}

bool MixerOGG::storeFrames(float** pcm, int32_t frameCount, int32_t offset)
{
    float* out = pFrames + offset;
    if (numChannels == 1 && valuesPerFrame == 1)
    {
        std::memcpy(out, pcm[0], sizeof(float) * static_cast<size_t>(frameCount));
        return true;
    }
    if (numChannels == 1)
    {
        const float* mono = pcm[0];
        for (int32_t i = 0; i < frameCount; ++i)
        {
            out[2 * i] = mono[i];
            out[2 * i + 1] = mono[i];
        }
        return true;
    }
    if (numChannels == 2)
    {
        const float* left = pcm[0];
        const float* right = pcm[1];
        for (int32_t i = 0; i < frameCount; ++i)
        {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
        return true;
    }
    if (bFatalErrors)
        ErrorManager::fatal("storeFrames", __FILE__, __LINE__, L"Unhandled number of channels: %d",
                            numChannels);
    if (error == ERROR_NONE)
        error = ERROR_CHANNELS;
    return false;
}

void MixerOGG::fail(int32_t fault, const wchar_t* statement, const char* function, int line)
{
    if (bFatalErrors)
        ErrorManager::assertionFailed(L"Assertion failed.", statement, function, __FILE__, line);
    if (error == ERROR_NONE)
        error = fault;
}
