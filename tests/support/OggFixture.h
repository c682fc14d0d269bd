#ifndef OGGFIXTURE_H
#define OGGFIXTURE_H

// Ogg Vorbis fixtures made at run time with libvorbisenc (link vorbisenc): test tones and
// other signals encoded into memory, for the audio tests, the audio fuzz target's seeds and the
// mixer benchmark.

#include <cmath>
#include <cstdint>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace oggfixture
{
// Interleaved frames (channels values each), nominally -1..1, encoded with VBR quality.
inline std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate,
                                   float quality = 0.4f, int serial = 0x41554449)
{
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0)
    {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0)
        append(page);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool finished = false;
    while (!finished)
    {
        if (done < frames)
        {
            int n = static_cast<int>(std::min<size_t>(frames - done, 4096));
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&vd, n);
            done += n;
        }
        else
        {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1)
            {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0)
                {
                    append(page);
                    if (ogg_page_eos(&page))
                        finished = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// A sine of hz at amplitude, frames long, the same on every channel.
inline std::vector<float> sine(int frames, int channels, int rate, double hz, float amplitude)
{
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
    {
        float v = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * i / rate));
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] = v;
    }
    return samples;
}

// A constant level, frames long, per channel (left, right, ...).
inline std::vector<float> constant(int frames, const std::vector<float>& levels)
{
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(frames) * levels.size());
    for (int i = 0; i < frames; ++i)
        samples.insert(samples.end(), levels.begin(), levels.end());
    return samples;
}

// White noise at amplitude from a fixed generator; it compresses badly, so its Ogg data spans
// many pages.
inline std::vector<float> noise(int frames, int channels, float amplitude)
{
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    uint32_t state = 1;
    for (float& v : samples)
    {
        state = state * 1103515245u + 12345u;
        v = amplitude * (static_cast<float>((state >> 16) & 0x7fff) / 16384.0f - 1.0f);
    }
    return samples;
}

inline std::vector<uint8_t> sineOgg(int frames, int channels, int rate, double hz, float amplitude)
{
    return encode(sine(frames, channels, rate, hz, amplitude), channels, rate);
}
}

#endif
