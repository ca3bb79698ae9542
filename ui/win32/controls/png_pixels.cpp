/*
 * Turns a PNG in memory into premultiplied BGRA pixels without any system decoder. DecodePng walks
 * the chunks, joins the IDAT bodies into one zlib stream and hands it to Inflate, which reads bits
 * through BitReader and symbols through Huffman tables, either fixed or sent with the block. The
 * inflated rows are then unfiltered in place and converted. Errors travel back as false, -1 or the
 * reader's failed flag, and DecodePng turns them into an empty result, so no half-decoded image
 * gets out.
 */
#include "ui/win32/controls/png_pixels.h"

#include <algorithm>
#include <array>

namespace tintlore::win32 {

namespace {

// ---- Inflate (RFC 1951) ----

class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool failed() const { return failed_; }
    // Bits arrive lowest first: reading 1, 0, 1 gives 5. A count of 0 reads nothing and gives 0,
    // which the length and distance codes without extra bits rely on.
    int bits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) value |= bit() << i;
        return value;
    }
    int bit() {
        if (used_ == 0) {
            if (pos_ >= size_) {
                // Past the end the reader gives zeros and remembers the failure, so callers can
                // read several fields and test failed() once afterwards.
                failed_ = true;
                return 0;
            }
            byte_ = data_[pos_++];
            used_ = 8;
        }
        const int b = byte_ & 1;
        byte_ >>= 1;
        --used_;
        return b;
    }
    void toByte() { used_ = 0; }
    // Takes whole bytes straight from the input, ignoring any bits still held, so the reader must
    // be on a byte boundary; Inflate gets there with toByte and two 16-bit reads.
    bool copy(std::vector<std::uint8_t>& out, std::size_t count) {
        if (size_ - pos_ < count) return false;
        out.insert(out.end(), data_ + pos_, data_ + pos_ + count);
        pos_ += count;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    int byte_ = 0;
    int used_ = 0;
    bool failed_ = false;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
    std::array<std::uint16_t, 16> count{};
    std::array<std::uint16_t, 320> symbol{};

    // Returns false for lengths that claim more codes than the bits can hold: three codes of
    // length 1 leave 2 - 3 = -1. An incomplete set passes, and decode gives -1 for its unused
    // codes. Lengths must be below 16 and n at most 320.
    bool build(const std::uint8_t* lengths, int n) {
        count.fill(0);
        for (int i = 0; i < n; ++i) ++count[lengths[i]];
        count[0] = 0;
        int left = 1;
        for (int len = 1; len < 16; ++len) {
            left = (left << 1) - count[len];
            if (left < 0) return false;
        }
        // next[len] is where the symbols of that length begin, so they end up sorted by length and
        // then by value, the order in which canonical codes are handed out.
        std::array<std::uint16_t, 16> next{};
        for (int len = 1; len < 15; ++len) next[len + 1] = static_cast<std::uint16_t>(next[len] + count[len]);
        for (int i = 0; i < n; ++i)
            if (lengths[i]) symbol[next[lengths[i]]++] = static_cast<std::uint16_t>(i);
        return true;
    }
    int decode(BitReader& in) const {
        // first is the lowest code of the current length and index the place of its symbol. With
        // lengths 1, 2, 2 for symbols 0, 1, 2, the bits 1, 0 miss at length 1 (1 - 0 is not below
        // 1); then first and code are both 2 and symbol[1], which is 1, comes out.
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= in.bit();
            const int n = count[len];
            if (code - first < n) return symbol[index + code - first];
            index += n;
            first = (first + n) << 1;
            code <<= 1;
        }
        return -1;
    }
};

// Symbols 257 to 285 index these tables less 257: 266 is entry 9, so its length is 13 plus one
// extra bit, 13 or 14.
constexpr std::array<std::uint16_t, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool InflateBlock(BitReader& in, std::vector<std::uint8_t>& out, const Huffman& lengths,
                  const Huffman& distances) {
    for (;;) {
        int symbol = lengths.decode(in);
        if (symbol < 0 || in.failed()) return false;
        if (symbol < 256) {
            out.push_back(static_cast<std::uint8_t>(symbol));
        } else if (symbol == 256) {
            return true;
        } else {
            symbol -= 257;
            if (symbol >= 29) return false;
            const std::size_t length = LengthBase[symbol] + in.bits(LengthExtra[symbol]);
            const int d = distances.decode(in);
            if (d < 0 || d >= 30) return false;
            const std::size_t distance = DistanceBase[d] + in.bits(DistanceExtra[d]);
            // A distance reaching back before the first output byte is refused, which keeps the
            // copy below inside out.
            if (in.failed() || distance > out.size()) return false;
            // Byte by byte, because a copy may overlap what it writes: distance 1 and length 5
            // repeat the last byte five times.
            for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
        }
    }
}

bool DynamicCodes(BitReader& in, Huffman& lengths, Huffman& distances) {
    static constexpr std::array<int, 19> Order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                  11, 4,  12, 3, 13, 2, 14, 1, 15};
    const int nlen = in.bits(5) + 257;
    const int ndist = in.bits(5) + 1;
    const int ncode = in.bits(4) + 4;
    if (nlen > 286 || ndist > 30) return false;
    std::array<std::uint8_t, 320> code{};
    for (int i = 0; i < ncode; ++i) code[Order[i]] = static_cast<std::uint8_t>(in.bits(3));
    Huffman codeLengths;
    if (!codeLengths.build(code.data(), 19)) return false;
    // Literal and distance lengths form one run, as a repeat may cross from one table into the
    // other; at most 286 + 30 = 316 entries go into the 320.
    std::array<std::uint8_t, 320> len{};
    for (int i = 0; i < nlen + ndist;) {
        const int symbol = codeLengths.decode(in);
        if (symbol < 0 || in.failed()) return false;
        if (symbol < 16) {
            len[i++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        int repeat = 0;
        if (symbol == 16) {
            if (i == 0) return false;
            value = len[i - 1];
            repeat = 3 + in.bits(2);
        } else if (symbol == 17) {
            repeat = 3 + in.bits(3);
        } else {
            repeat = 11 + in.bits(7);
        }
        if (i + repeat > nlen + ndist) return false;
        while (repeat--) len[i++] = value;
    }
    return lengths.build(len.data(), nlen) && distances.build(len.data() + nlen, ndist);
}

// A zlib stream's data; the checksum is not checked (the files are our own, compiled in).
bool Inflate(const std::vector<std::uint8_t>& zlib, std::vector<std::uint8_t>& out) {
    // Asks for the deflate method, a header that divides by 31 and no preset dictionary: 0x78 0x9C
    // passes, as 30876 is 31 times 996.
    if (zlib.size() < 2 || (zlib[0] & 0x0F) != 8 || ((zlib[0] << 8) | zlib[1]) % 31 != 0 || (zlib[1] & 0x20))
        return false;
    BitReader in(zlib.data() + 2, zlib.size() - 2);
    Huffman fixedLengths, fixedDistances;
    {
        std::array<std::uint8_t, 288> l{};
        for (int i = 0; i < 288; ++i) l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        fixedLengths.build(l.data(), 288);
        std::array<std::uint8_t, 30> d{};
        d.fill(5);
        fixedDistances.build(d.data(), 30);
    }
    for (bool last = false; !last;) {
        last = in.bit() != 0;
        const int type = in.bits(2);
        if (in.failed()) return false;
        if (type == 0) {
            in.toByte();
            const int length = in.bits(16);
            const int complement = in.bits(16);
            if (in.failed() || (length ^ 0xFFFF) != complement ||
                !in.copy(out, static_cast<std::size_t>(length)))
                return false;
        } else if (type == 1) {
            if (!InflateBlock(in, out, fixedLengths, fixedDistances)) return false;
        } else if (type == 2) {
            Huffman lengths, distances;
            if (!DynamicCodes(in, lengths, distances) || !InflateBlock(in, out, lengths, distances))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// ---- PNG ----

std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    // The nearest of left, above and upper-left to a + b - c wins, and ties go in that order;
    // another order would restore different bytes than were filtered.
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

} // namespace

PngPixels DecodePng(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || !std::equal(Signature, Signature + 8, data)) return {};
    std::uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<std::uint8_t> compressed;
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::uint32_t length = BigEndian(data + at);
        // Compared by subtraction, which the loop condition keeps from wrapping, so a huge length
        // cannot overflow a sum. The 12 bytes are the length, the type and the checksum, which is
        // not verified.
        if (length > size - at - 12) return {};
        const std::uint8_t* type = data + at + 4;
        const std::uint8_t* body = data + at + 8;
        if (std::equal(type, type + 4, "IHDR")) {
            if (length < 13) return {};
            width = BigEndian(body);
            height = BigEndian(body + 4);
            // 8 bits a sample, RGB or RGBA, standard compression and filters, not interlaced.
            if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] || body[11] || body[12]) return {};
            channels = body[9] == 6 ? 4 : 3;
        } else if (std::equal(type, type + 4, "IDAT")) {
            compressed.insert(compressed.end(), body, body + length);
        } else if (std::equal(type, type + 4, "IEND")) {
            break;
        }
        at += 12 + length;
    }
    // Without a header chunk channels is still 0. The size limit holds the reservation below to
    // about 67 MB and keeps its products from overflowing.
    if (!channels || width == 0 || height == 0 || width > 4096 || height > 4096) return {};
    const std::size_t stride = width * channels;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * height);
    if (!Inflate(compressed, raw) || raw.size() < (stride + 1) * height) return {};

    // Undo each row's filter in place, each row against the one above.
    for (std::size_t y = 0; y < height; ++y) {
        // Each row has its filter number in front: a 2-pixel RGB row takes 7 bytes, and row points
        // at the second.
        std::uint8_t* row = raw.data() + y * (stride + 1) + 1;
        const std::uint8_t* above = y ? row - (stride + 1) : nullptr;
        const int filter = row[-1];
        for (std::size_t x = 0; x < stride; ++x) {
            // The neighbours are the same channel of the pixels to the left, above and upper-left,
            // already restored, and 0 outside the image.
            const int a = x >= static_cast<std::size_t>(channels) ? row[x - channels] : 0;
            const int b = above ? above[x] : 0;
            const int c = above && x >= static_cast<std::size_t>(channels) ? above[x - channels] : 0;
            switch (filter) {
            case 0: break;
            case 1: row[x] = static_cast<std::uint8_t>(row[x] + a); break;
            case 2: row[x] = static_cast<std::uint8_t>(row[x] + b); break;
            case 3: row[x] = static_cast<std::uint8_t>(row[x] + (a + b) / 2); break;
            case 4: row[x] = static_cast<std::uint8_t>(row[x] + Paeth(a, b, c)); break;
            default: return {};
            }
        }
    }

    PngPixels pixels;
    pixels.width = static_cast<int>(width);
    pixels.height = static_cast<int>(height);
    pixels.bgra.resize(std::size_t{width} * height * 4);
    std::uint8_t* out = pixels.bgra.data();
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = raw.data() + y * (stride + 1) + 1;
        for (std::size_t x = 0; x < width; ++x, in += channels, out += 4) {
            const int alpha = channels == 4 ? in[3] : 255;
            // Red and blue change places, and the colour is scaled by alpha with rounding: 200 at
            // alpha 128 gives (25600 + 127) / 255 = 100.
            for (int c = 0; c < 3; ++c)
                out[c] =
                    static_cast<std::uint8_t>(alpha == 255 ? in[2 - c] : (in[2 - c] * alpha + 127) / 255);
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return pixels;
}

} // namespace tintlore::win32
