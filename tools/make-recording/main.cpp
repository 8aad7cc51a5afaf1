// make-recording: writes "DL" and "PT" recordings for tests, samples and benchmarks.
#include "HeaderFields.h"
#include "Options.h"
#include "SignalGenerator.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Writes at most `limit` bytes in total (limit < 0: no limit); reports write errors.
class LimitedWriter {
public:
    // A negative limit means no limit; truncateTo is -1 unless --truncate is given.
    LimitedWriter(std::FILE *file, int64_t limit) : m_file(file), m_left(limit) {}

    bool full() const { return m_left == 0; }

    void write(const void *data, int64_t size)
    {
        // Clips each write to what is left, e.g. with --truncate 10 the header write is cut to 10
        // bytes, m_left reaches 0 and all later writes become empty.
        if (m_left >= 0 && size > m_left) {
            size = m_left;
        }
        if (size > 0 && std::fwrite(data, 1, static_cast<size_t>(size), m_file) != static_cast<size_t>(size)) {
            throw std::runtime_error("write failed");
        }
        if (m_left >= 0) {
            m_left -= size;
        }
    }

private:
    std::FILE *m_file;
    int64_t m_left;
};

int run(const mkrec::Options &o)
{
    // Built before the file is opened, so an exception from it leaves no file behind.
    const std::string header = mkrec::buildHeader(o.kind, o.fields);

    std::FILE *file = std::fopen(o.out.c_str(), "wb");
    if (!file) {
        std::perror(o.out.c_str());
        return 1;
    }
    // Closes the file on any exception; released below so the final fclose, which flushes buffered
    // data and can fail, is checked.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> guard(file, &std::fclose);
    std::vector<char> streamBuffer(1 << 20);
    std::setvbuf(file, streamBuffer.data(), _IOFBF, streamBuffer.size());

    LimitedWriter out(file, o.truncateTo);
    out.write(header.data(), static_cast<int64_t>(header.size()));

    mkrec::SignalGenerator gen1(o.signal[0]);
    mkrec::SignalGenerator gen2(o.signal[1]);
    // Pairs per block; ch1 fills even bytes and ch2 odd bytes through stride 2, e.g. 3000000
    // samples go out as 1048576, 1048576 and 902848 pairs.
    constexpr int64_t kBlockPairs = 1 << 20;
    std::vector<uint8_t> block(static_cast<size_t>(2 * kBlockPairs));
    // Stops generating once the byte limit is reached.
    for (int64_t first = 0; first < o.samples && !out.full(); first += kBlockPairs) {
        const int64_t n = std::min(kBlockPairs, o.samples - first);
        gen1.fill(first, n, block.data(), 2);
        gen2.fill(first, n, block.data() + 1, 2);
        out.write(block.data(), 2 * n);
    }
    if (o.oddByte) {
        const uint8_t odd = 0x5A;
        out.write(&odd, 1);
    }
    guard.release();
    if (std::fclose(file) != 0) {
        std::perror(o.out.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const mkrec::Options o = mkrec::parseOptions(argc, argv);
        if (o.help) {
            std::fputs(mkrec::helpText(), stdout);
            return 0;
        }
        return run(o);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make-recording: %s\n(see make-recording --help)\n", e.what());
        return 2;
    }
}
