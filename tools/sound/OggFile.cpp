/*
 * Turns float samples into an Ogg Vorbis file and reads such a file back. writeOgg checks the
 * samples, opens a temporary file and hands it to encodeTo, which feeds libvorbis the headers,
 * then the audio in chunks, then an end marker. The packets that come out collect in the Ogg
 * stream held by Encoder, and writePages moves finished pages from there to disk. readOgg shares
 * no state with the writer and appends decoded blocks until the file ends.
 */
#include "OggFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace sound {

namespace {

// Owns the libvorbis encoder state for one file.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once dsp, block and stream are initialised. If the settings are refused before that, the
    // destructor must leave those three alone.
    bool ready = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (ready) {
            // Teardown runs in reverse order of setup; info goes last because dsp keeps a pointer
            // to it.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// Without `flush`, a page comes out only when enough data has gathered; with it, a partly filled
// page is forced out too. Either call returns 0 when it has nothing to give, which ends the loop.
// The page points into the stream's own memory, so it is written before the next call.
bool writePages(ogg_stream_state& stream, std::FILE* file, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, page.header_len, file) != static_cast<size_t>(page.header_len)) return false;
        if (std::fwrite(page.body, 1, page.body_len, file) != static_cast<size_t>(page.body_len)) return false;
    }
    return true;
}

bool encodeTo(std::FILE* file, const Channels& sound, float quality, std::string& error) {
    const int channels = sound.stereo() ? 2 : 1;
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, channels, kSampleRate, quality) != 0) {
        error = "the encoder refused the settings";
        return false;
    }
    vorbis_comment_add_tag(&enc.comment, "ENCODER", "match3-sound");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    // A fixed serial keeps the bytes identical between builds.
    ogg_stream_init(&enc.stream, 0x4D337364);
    enc.ready = true;

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &headerComment);
    ogg_stream_packetin(&enc.stream, &headerCode);
    // Flushing here closes the header page, since Vorbis audio must begin on a fresh page.
    if (!writePages(enc.stream, file, true)) {
        error = "write failed";
        return false;
    }

    constexpr std::size_t kChunk = 4096;  // frames handed to the encoder at a time
    std::size_t done = 0;
    for (;;) {
        // For 10000 frames the passes take 4096, 4096 and 1808, then a last pass with 0 marks the
        // end.
        const std::size_t count = std::min(kChunk, sound.frames() - done);
        if (count == 0) {
            vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
            std::memcpy(buffer[0], sound.left.data() + done, count * sizeof(float));
            if (channels == 2) std::memcpy(buffer[1], sound.right.data() + done, count * sizeof(float));
            vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
            done += count;
        }
        // One chunk may complete no block or several. The null packet argument below leaves the
        // output to the bitrate manager, from which vorbis_bitrate_flushpacket collects it.
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
                ogg_stream_packetin(&enc.stream, &packet);
                if (!writePages(enc.stream, file, false)) {
                    error = "write failed";
                    return false;
                }
            }
        }
        if (count == 0) break;  // the end of stream has been drained
    }
    if (!writePages(enc.stream, file, true)) {
        error = "write failed";
        return false;
    }
    return true;
}

}  // namespace

bool writeOgg(const std::string& path, const Channels& sound, float quality, std::string& error) {
    if (sound.frames() == 0) {
        error = "no samples";
        return false;
    }
    // encodeTo sizes its copies by the left side alone, so a shorter right side would be read past
    // its end.
    if (sound.stereo() && sound.right.size() != sound.left.size()) {
        error = "stereo sides differ in length";
        return false;
    }
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot open " + temporary;
        return false;
    }
    const bool encoded = encodeTo(file, sound, quality, error);
    // Buffered data may reach the disk only at closing, so a failure here counts as a failed
    // write.
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        if (error.empty()) error = "write failed";
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename to " + path;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<Decoded> readOgg(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return std::nullopt;
    Decoded out;
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info ? info->channels : 0;
    out.rate = info ? info->rate : 0;
    // Channels can hold two sides at most; missing stream info counts as 0 channels and is refused
    // too.
    if (out.channels < 1 || out.channels > 2) {
        ov_clear(&vf);
        return std::nullopt;
    }
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&vf, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        // pcm belongs to the decoder and is valid only until the next read, hence the copy. A read
        // may return fewer than 4096 frames.
        out.sound.left.insert(out.sound.left.end(), pcm[0], pcm[0] + frames);
        if (out.channels == 2) out.sound.right.insert(out.sound.right.end(), pcm[1], pcm[1] + frames);
    }
    ov_clear(&vf);
    return out;
}

}  // namespace sound
