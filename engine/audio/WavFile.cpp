/*
 * Converts 16-bit PCM samples to and from WAV bytes, with file access layered on top of the byte
 * conversion. Encoding writes a fixed 44-byte header and then the samples. Decoding walks the
 * chunks, skips unknown ones and returns at the first data chunk, which must follow a format
 * chunk. Numbers are assembled byte by byte, low byte first, whatever the machine's own order.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace eng {

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // The value 300, which is 0x12C, goes out as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does no bounds check, like the two readers below; callers make sure the bytes are there.
std::uint32_t Get32(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Get16(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool Tag(const std::vector<std::uint8_t>& b, size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

}  // namespace

double WavFile::length() const {
  if (sampleRate <= 0 || channels <= 0) return 0.0;
  // Samples of all channels are counted together: 44100 samples in 2 channels at 22050 Hz last 1
  // second.
  return static_cast<double>(samples.size()) / channels / sampleRate;
}

std::vector<std::uint8_t> WavFile::Encode() const {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, so it is 8 less than the 44 header bytes
  // plus data.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second: 22050 Hz mono gives 44100. The next field is the bytes of one sample across
  // all channels.
  Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

void WavFile::Write(const std::filesystem::path& file) const {
  const auto bytes = Encode();
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

WavFile WavFile::Decode(const std::vector<std::uint8_t>& b) {
  if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) throw std::runtime_error("not a WAV file");
  WavFile w;
  bool haveFormat = false;
  // Each round needs a full 8-byte chunk header; fewer leftover bytes end the walk.
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = Get32(b, at + 4);
    const size_t body = at + 8;
    if (body + size > b.size()) throw std::runtime_error("truncated WAV chunk");
    if (Tag(b, at, "fmt ")) {
      // The size test comes first so that the format fields read here and below lie inside the
      // chunk.
      if (size < 16 || Get16(b, body) != 1 || Get16(b, body + 14) != 16)
        throw std::runtime_error("only 16-bit PCM WAV is supported");
      w.channels = Get16(b, body + 2);
      w.sampleRate = static_cast<int>(Get32(b, body + 4));
      haveFormat = true;
    } else if (Tag(b, at, "data")) {
      if (!haveFormat) throw std::runtime_error("WAV data before its format");
      // An odd last byte is dropped: 5 bytes give 2 samples.
      w.samples.resize(size / 2);
      for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<std::int16_t>(Get16(b, body + 2 * i));
      return w;
    }
    // Chunks are padded to even length without counting the pad, so a size of 5 moves on by 6.
    at = body + size + (size & 1);
  }
  throw std::runtime_error("WAV file without data");
}

WavFile WavFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  // One read of the whole file where its size is known: a copy byte by byte through the stream costs
  // every level load with its sound controller dearly in the checked builds.
  std::vector<std::uint8_t> bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size >= 0 && in) {
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // Keeps just the bytes that really arrived, should the read come up short.
    bytes.resize(static_cast<size_t>(in.gcount()));
  } else {
    // A failed seek leaves the stream in a failed state, which would make the fallback read
    // nothing.
    in.clear();
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  try {
    return Decode(bytes);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

}  // namespace eng
