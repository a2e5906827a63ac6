// range_coder.h: a byte-wise range coder for symbols of given frequencies, as the library parts use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace puzzle {

// Each symbol is a slice [cum, cum + freq) of a total below 2^16; it costs about log2(total / freq) bits.
class RangeEncoder {
public:
    explicit RangeEncoder(std::string& out) : out_(out), start_(out.size()) {}

    void Encode(std::uint32_t cum, std::uint32_t freq, std::uint32_t total)
    {
        const std::uint32_t r = range_ / total;
        low_ += static_cast<std::uint64_t>(r) * cum;
        range_ = r * freq;
        while (range_ < kTop) {
            range_ <<= 8;
            ShiftLow();
        }
    }

    // Ends on the value of the last slice with the most trailing zero bits, and leaves out the zero bytes
    // it ends with: the decoder reads zeros past the end.
    void Finish()
    {
        for (int bits = 32; bits > 0; --bits) {
            const std::uint64_t step = std::uint64_t{1} << bits;
            const std::uint64_t rounded = (low_ + step - 1) & ~(step - 1);
            if (rounded < low_ + range_) {
                low_ = rounded;
                break;
            }
        }
        for (int i = 0; i < 5; ++i) ShiftLow();
        while (out_.size() > start_ && out_.back() == '\0') out_.pop_back();
    }

private:
    static constexpr std::uint32_t kTop = 1u << 24;

    // Writes the top byte of `low_`, holding back a run of 0xFF bytes until a carry is settled.
    void ShiftLow()
    {
        if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
            const auto carry = static_cast<std::uint8_t>(low_ >> 32);
            std::uint8_t held = cache_;
            do {
                // The very first byte is always 0: it is left out, and the decoder starts without it.
                if (started_) out_.push_back(static_cast<char>(static_cast<std::uint8_t>(held + carry)));
                started_ = true;
                held = 0xFF;
            } while (--cacheSize_ != 0);
            cache_ = static_cast<std::uint8_t>(low_ >> 24);
        }
        ++cacheSize_;
        low_ = (low_ & 0x00FFFFFFu) << 8;
    }

    std::string& out_;
    std::size_t start_;
    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint8_t cache_ = 0;
    std::uint64_t cacheSize_ = 1;
    bool started_ = false;
};

class RangeDecoder {
public:
    explicit RangeDecoder(std::string_view in) : in_(in)
    {
        for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | NextByte();
    }

    // The slice the next symbol falls in, to be found by the caller and passed to Take.
    std::uint32_t Peek(std::uint32_t total)
    {
        r_ = range_ / total;
        const std::uint32_t v = code_ / r_;
        return v < total ? v : total - 1;
    }

    void Take(std::uint32_t cum, std::uint32_t freq)
    {
        code_ -= r_ * cum;
        range_ = r_ * freq;
        while (range_ < (1u << 24)) {
            code_ = (code_ << 8) | NextByte();
            range_ <<= 8;
        }
    }

    // True when the decoder has read past the data's end further than the encoder's closing bytes go.
    bool Overrun() const { return at_ > in_.size() + 5; }

private:
    std::uint32_t NextByte()
    {
        const std::size_t at = at_++;
        return at < in_.size() ? static_cast<unsigned char>(in_[at]) : 0u;
    }

    std::string_view in_;
    std::size_t at_ = 0;
    std::uint32_t code_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint32_t r_ = 1;
};

}  // namespace puzzle
