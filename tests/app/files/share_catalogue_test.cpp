// The share catalogues: the country list, a country's shares, junk and
// hostile lines in both, and a selection saved as a symbol file.
#include "core/program_folder.h"
#include "files/file_routines.h"
#include "files/share_catalogue.h"
#include "message_capture.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }
QString qs(const std::string &text) { return QString::fromStdString(text); }

// Each test gets its own temporary folder as the program folder, which is where the catalogue
// functions look for countries.txt and the .sym files.
class ShareCatalogueTest : public ::testing::Test {
protected:
    // Runs before every test, so files written by one test are never seen by another.
    void SetUp() override { setProgramFolder(qs(home_.str())); }
    QString write(const std::string &name, const std::string &contents) {
        return qs(home_.write(name, contents));
    }
    // Joins each share as symbol|company so a whole list compares in one assertion; a share
    // without a company, such as MMM, gives "MMM|".
    static QStringList symbols(const QList<SymbolLine> &shares) {
        QStringList list;
        for (const SymbolLine &share : shares)
            list << share.symbol + q("|") + share.company;
        return list;
    }
    tqtest::TempDir home_;
};

TEST_F(ShareCatalogueTest, CountriesInFileOrderWithoutJunk) {
    // The file mixes a byte-order mark, CRLF and LF endings, a blank line, a padded name,
    // path-like names, a tab, a 300-character name and a Latin-1 byte; only four names are
    // expected back, trimmed, in file order, with the Latin-1 byte read as Ä.
    write("countries.txt", std::string("\xEF\xBB\xBF") + "Finland\r\n\r\n  France  \n"
                           "../../etc/passwd\nsub/dir\nback\\slash\ntab\there\n" +
                           std::string(300, 'x') + "\nSuomi \xC4\nUnited Kingdom");
    tqtest::MessageCapture messages;
    EXPECT_EQ(readCountryList(), QStringList({q("Finland"), q("France"), q("Suomi \u00c4"),
                                              q("United Kingdom")}));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(countrySymbolFile(q("United Kingdom")), QDir(qs(home_.str())).filePath(q("United Kingdom.sym")));
    // A name that Qt would take for one of its resources stays a file of the folder.
    EXPECT_EQ(countrySymbolFile(q(":res")), qs(home_.str()) + q("/:res.sym"));
    // Empty names, either kind of path separator and control characters give an empty path instead
    // of a file name.
    for (const char *unusable : {"", "a/b", "..\\x", "nul\x01"})
        EXPECT_TRUE(countrySymbolFile(q(unusable)).isEmpty()) << unusable;
    // The length bound: 251 characters plus ".sym" make a 255-character file name and are
    // accepted, while 252 make 256 and are refused.
    EXPECT_TRUE(countrySymbolFile(QString(252, QLatin1Char('x'))).isEmpty());
    EXPECT_FALSE(countrySymbolFile(QString(251, QLatin1Char('x'))).isEmpty());
}

TEST_F(ShareCatalogueTest, AMissingCountryListIsSaidClearly) {
    tqtest::MessageCapture messages;
    EXPECT_TRUE(readCountryList().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, q("Select Shares"));
    EXPECT_TRUE(messages.shown[0].text.contains(q("countries.txt is missing"))) << messages.shown[0].text.toStdString();
}

TEST_F(ShareCatalogueTest, ACountrysSharesInFileOrder) {
    // Five of the eight non-blank lines are expected back: ",no symbol" and "|,only a separator"
    // are dropped, a third field is ignored, a bare symbol keeps an empty company, tabs and bars
    // (the separators ReadSymbolList uses) become spaces, and the 2000-character symbol is cut
    // rather than dropped.
    write("Testland.sym", "ZZZ,Zed Co\r\n\r\nAAA,Ay Co,extra field\n,no symbol\nMMM\n"
                          "T\tAB,Pipe|Name\tand tab\n|,only a separator\n" + std::string(2000, 'L') + ",Long\n");
    tqtest::MessageCapture messages;
    const QList<SymbolLine> shares = readCountryShares(q("Testland"));
    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_EQ(shares.size(), 5);
    EXPECT_EQ(symbols(shares.mid(0, 4)), QStringList({q("ZZZ|Zed Co"), q("AAA|Ay Co"), q("MMM|"),
                                                      q("T AB|Pipe Name and tab")}));
    EXPECT_EQ(shares[4].symbol, QString(kMaxEntryField, QLatin1Char('L')));

    // A country without a symbol file, and a name that is no file name.
    EXPECT_TRUE(readCountryShares(q("Atlantis")).isEmpty());
    // A name climbing out of the folder is refused with its own message, even though Testland.sym
    // exists.
    EXPECT_TRUE(readCountryShares(q("../Testland")).isEmpty());
    // Each of the two failed reads shows exactly one message.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[0].text.contains(q("no share list for Atlantis"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(q("Atlantis.sym")));
    EXPECT_TRUE(messages.shown[1].text.contains(q("cannot be a country")));
}

TEST_F(ShareCatalogueTest, ASavedSelectionReadsBackAsASymbolFile) {
    const QList<SymbolLine> shares = {{q("NOKIA.HE"), q("Nokia Oyj")},
                                      {q(""), q("no symbol")},
                                      {q(" "), q("blank symbol")},
                                      {q("NOKIA.HE"), q("Nokia Oyj")},
                                      {q("SAMPO.HE"), q("Sampo \u00c4")}};
    const QString path = QDir(qs(home_.str())).filePath(q("mine.sym"));
    // Three old lines already in the file show that writing replaces the file rather than
    // appending to it.
    write("mine.sym", "OLD,contents that must go\nOLD2,x\nOLD3,y\n");
    QString error;
    ASSERT_TRUE(writeSymbolFile(path, shares, error)) << error.toStdString();
    // Empty and blank symbols are left out, the duplicate is kept, order is kept, each line ends
    // in LF, and Ä is written as UTF-8.
    EXPECT_EQ(tqtest::readFile(path.toStdString()),
              "NOKIA.HE,Nokia Oyj\nNOKIA.HE,Nokia Oyj\nSAMPO.HE,Sampo \xC3\x84\n");
    // Read back, each share is a symbol, a tab and a company, followed by a bar.
    EXPECT_EQ(ReadSymbolList(path), q("NOKIA.HE\tNokia Oyj|NOKIA.HE\tNokia Oyj|SAMPO.HE\tSampo \u00c4|"));

    // A folder that does not exist makes the write fail and fills error.
    EXPECT_FALSE(writeSymbolFile(QDir(qs(home_.str())).filePath(q("no/such/x.sym")), shares, error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
