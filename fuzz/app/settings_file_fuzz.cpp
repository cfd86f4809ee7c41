// Any settings file: read without a crash, a key written into a new section
// leaves every byte of the file before it as it was (only a missing last line
// end is added), and the key reads back after the file is saved and read again.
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
    // A section no input holds by chance: it is added at the end.
    const QString section = QStringLiteral("fuzz-check-7f3a");
    if (!ini.setValue(section, QStringLiteral("key"), QStringLiteral("value")))
        std::abort();
    if (!ini.bytes().startsWith(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size))))
        std::abort();
    if (!ini.save(path, error))
        return 0;
    tarvex::IniFile again;
    if (!again.load(path, error))
        std::abort();
    if (again.value(section, QStringLiteral("key")) != QStringLiteral("value"))
        std::abort();
    return 0;
}
