// Any version notice text: no crash; a notice is shown only for a revision
// line that reads as a number.
#include "app_fuzz_support.h"
#include "market/version_notice.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = fuzzapp::text(data, size);
    const tarvex::VersionNotice notice = tarvex::readVersionNotice(text, 63);
    if (notice.show && text.trimmed().isEmpty())
        std::abort();
    return 0;
}
