// Feeds arbitrary bytes to the RTF reader, with the "{\rtf" header put in
// front when it is missing so that the parser itself is explored, then
// writes what was read and reads that again. Nothing may crash, hang or
// read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/document/PlainText.hpp"
#include "core/document/RtfReader.hpp"
#include "core/document/RtfWriter.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!pelora::RtfReader::isRtf(bytes)) {
        // Plain text is what the other files become.
        (void)pelora::PlainText::decode(bytes);
        bytes.insert(0, "{\\rtf1");
    }
    const pelora::RichDocument doc = pelora::RtfReader::read(bytes);
    const std::string written = pelora::RtfWriter::write(doc);
    (void)pelora::RtfReader::read(written);
    return 0;
}
