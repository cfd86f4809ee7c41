// Any settings file: read without a crash, and a key written into it reads
// back after the file is saved and read again.
#include "app_fuzz_support.h"
#include "files/ini_file.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzapp::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString path = fuzzapp::writeFile(QStringLiteral("fuzz.ini"), data, size);
    tarvex::IniFile ini;
    tarvex::IniFile::Error error;
    if (!ini.load(path, error))
        return 0;
    (void)ini.value(QStringLiteral("default"), QStringLiteral("symbolfile"));
    (void)ini.value(QStringLiteral("hosts"), QStringLiteral("quote"));
    if (!ini.setValue(QStringLiteral("fuzz"), QStringLiteral("key"), QStringLiteral("value")))
        std::abort();
    if (!ini.save(path, error))
        return 0;
    tarvex::IniFile again;
    if (!again.load(path, error))
        std::abort();
    if (again.value(QStringLiteral("fuzz"), QStringLiteral("key")) != QStringLiteral("value"))
        std::abort();
    return 0;
}
