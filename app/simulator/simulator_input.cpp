/*
 * Checks what the simulator is given: a period must be one to four digits within the allowed
 * range, and a price file name is looked up in one folder, first exactly and then by a
 * case-insensitive match that must be unique.
 */
#include "simulator/simulator_input.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tarvex {

std::optional<int16_t> parseSimulatorPeriod(const QString &text) {
    // Allowing four digits at most keeps toInt in range before the bounds check; signs, inner
    // spaces and decimals fail here.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const int value = trimmed.toInt();
    if (value < kMinSimulatorPeriod || value > kMaxSimulatorPeriod)
        return std::nullopt;
    return static_cast<int16_t>(value);
}

QString findPriceFile(const QString &folder, const QString &name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return name;
    QString found;
    // Hidden files are listed too, so the case-insensitive search finds the same files the exact
    // check above could.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        if (file.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!found.isEmpty())
            return QString();  // two files differ only in case: neither is meant more
        found = file;
    }
    return found;
}

}  // namespace tarvex
