/*
 * Turns interleaved float PCM into a complete Ogg Vorbis byte stream in memory, using libvorbis
 * for encoding and libogg for paging. The three header packets go in first and are flushed to
 * pages of their own. Audio is then fed in chunks of up to kBlockFrames frames, and every block
 * libvorbis has ready is drained through analysis, bitrate management and page output before the
 * next chunk goes in. Once the input runs out, an end-of-stream write is made, and the loop
 * repeats until a page carrying the end-of-stream flag has been appended.
 */
#include "OggVorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>
#include <string>

namespace databuilder
{

namespace
{

// Frames handed to libvorbis per buffer request; a 10000-frame input goes in as 4096, 4096 and
// then 1808.
const int kBlockFrames = 4096;

// A page is stored as its header bytes followed by its body bytes, the layout an Ogg file uses.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> OggVorbisEncoder::encode(const std::vector<float>& samples, int channels, int rate,
                                              float quality, int serial)
{
    // Any fixed serial: a random one would change the bytes.
    if (channels < 1)
        throw std::runtime_error("OggVorbisEncoder: no channels");
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A non-zero result means libvorbis has no mode for this channel count, rate and quality; only
    // vi exists at this point, so it alone is cleared before throwing.
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0)
    {
        vorbis_info_clear(&vi);
        throw std::runtime_error("OggVorbisEncoder: no encoder setup for " + std::to_string(channels) +
                                 " channels at " + std::to_string(rate) + " Hz");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::vector<uint8_t> out;
    ogg_page page;
    ogg_packet header, headerComments, headerCodebooks;
    // Produces the identification, comment and codebook packets; vc has had no user tags added.
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComments, &headerCodebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComments);
    ogg_stream_packetin(&os, &headerCodebooks);
    // The audio must start on a fresh page (the decoder's setup reads whole header pages).
    while (ogg_stream_flush(&os, &page) != 0)
        appendPage(out, page);

    // A trailing partial frame, when the sample count is not a multiple of channels, is dropped.
    const size_t frames = samples.size() / size_t(channels);
    size_t done = 0;
    bool endSignalled = false;
    bool finished = false;
    while (!finished)
    {
        if (done < frames)
        {
            const int n = int(frames - done < size_t(kBlockFrames) ? frames - done : size_t(kBlockFrames));
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
            {
                for (int c = 0; c < channels; ++c)
                {
                    float v = samples[(done + size_t(i)) * size_t(channels) + size_t(c)];
                    // Deinterleaves into one plane per channel and clamps each value to -1..1.
                    buffer[c][i] = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
                }
            }
            vorbis_analysis_wrote(&vd, n);
            done += size_t(n);
        }
        else
        {
            // A zero-frame write tells libvorbis the input is over, so it can emit the final
            // blocks and mark the last packet as end of stream.
            vorbis_analysis_wrote(&vd, 0); // end of stream
            endSignalled = true;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1)
            {
                ogg_stream_packetin(&os, &packet);
                // pageout returns a page only once enough data has gathered, so one packet may
                // yield no page or several.
                while (ogg_stream_pageout(&os, &page) != 0)
                {
                    appendPage(out, page);
                    // The page flagged end-of-stream is the last one; seeing it ends the outer
                    // loop after this pass.
                    if (ogg_page_eos(&page))
                        finished = true;
                }
            }
        }
        if (endSignalled && !finished)
        {
            // All input given: whatever is left in the stream goes out now.
            while (ogg_stream_flush(&os, &page) != 0)
            {
                appendPage(out, page);
                if (ogg_page_eos(&page))
                    finished = true;
            }
        }
    }

    // Teardown runs in the reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace databuilder
