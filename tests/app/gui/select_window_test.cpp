// The share selection window over a program folder of its own: countries and
// their shares, adding (duplicates too) and removing, "Ok" into the quote
// table, saving with and without "Open file as default", a cancelled save.
#include "core/cell_table.h"
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/app_settings.h"
#include "files/ini_settings.h"
#include "gui/select_window/select_window.h"
#include "market/quote_table.h"
#include "market/refresh_timer.h"
#include "message_capture.h"
#include "platform/file_chooser.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// Converts a UTF-8 literal to a QString.
QString q(const char *text) { return QString::fromUtf8(text); }
// Converts the temporary folder's path, held as a std::string.
QString qs(const std::string &text) { return QString::fromStdString(text); }

// Returns the list's texts in row order, so order and duplicates are both compared.
QStringList entries(const QListWidget *list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// A double click as a window system delivers it: a click, then the second
// press as a double click, then its release.
void doubleClick(QListWidget *list, int row) {
    // Aiming at the centre of the row's visual rectangle makes the clicks hit that row, whatever
    // the row height.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

class SelectWindowTest : public ::testing::Test {
protected:
    // The program folder and the current folder are both the temporary home. Countries lists
    // Nowhere, which has no .sym file, and Alpha.sym is deliberately out of alphabetical order.
    // The grid starts from old.sym. The countdown is set to 7 so that a reset to 30 can be seen.
    void SetUp() override {
        previousFolder_ = QDir::currentPath();
        setProgramFolder(qs(home_.str()));
        QDir::setCurrent(qs(home_.str()));
        appSettings() = AppSettings{};
        appSettings().path = path("brenvik.ini");
        home_.write("brenvik.ini", "[default]\nsymbolfile=old.sym\n");
        home_.write("countries.txt", "Alpha\nBeta\nNowhere\n");
        home_.write("Alpha.sym", "CCC.HE,Cee Oyj\nAAA.HE,Ay Oyj\nBBB.HE,Bee Oyj\n");
        home_.write("Beta.sym", "ZZ.PA,Zed SA\n");
        home_.write("old.sym", "OLD,Old Co\n");
        LoadSymbolFile(quotes_, q("old.sym"));
        RefreshCountdown = 7;
    }
    void TearDown() override {
        // The save asker is cleared because a test's lambda captures locals that no longer exist
        // after the test ends. The current folder is restored for the next test.
        setSaveFileAsker({});
        QDir::setCurrent(previousFolder_);
    }

    QString path(const char *name) const { return QDir(qs(home_.str())).filePath(q(name)); }
    // Row 0 holds the headers, so only the share rows from row 1 on are collected.
    QStringList quoteColumn(int col) const {
        QStringList texts;
        for (int row = 1; row < quotes_.rows(); ++row)
            texts << quotes_.textMatrix(row, col);
        return texts;
    }
    // The window shown, with a country chosen from the combo's list.
    void open(frmSelect &window, int country) {
        window.show();
        // Waiting for the window to be exposed lets the synthetic mouse clicks reach the lists.
        // Emitting activated stands for the user picking a country from the combo, which changing
        // the index alone would not.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        emit window.cboCountry->activated(country);
    }
    // Only highlights the row. Nothing is added or removed until a button is pressed.
    void select(QListWidget *list, int row) { list->setCurrentRow(row); }

    tqtest::TempDir home_;
    QString previousFolder_;
    CellTable quotes_;
};

// The combo is filled from countries.txt, but no country is chosen yet, so "Select Country" stays
// as its text and both lists are empty.
TEST_F(SelectWindowTest, OpensEmptyAndACountryFillsItsListInFileOrder) {
    frmSelect window(quotes_);
    EXPECT_EQ(window.windowTitle(), q("Select Shares"));
    ASSERT_EQ(window.cboCountry->count(), 3);
    EXPECT_EQ(window.cboCountry->itemText(0), q("Alpha"));
    EXPECT_EQ(window.cboCountry->itemText(2), q("Nowhere"));
    EXPECT_EQ(window.cboCountry->currentText(), q("Select Country"));
    EXPECT_EQ(window.cboCountry->toolTip(), q("Pick country, you get common stocks"));
    EXPECT_EQ(window.lstUnselected->toolTip(), q("Double Click to select a share"));
    EXPECT_EQ(window.lstSelected->toolTip(), q("Double Click to unselect share"));
    EXPECT_EQ(window.chkDefault->toolTip(), q("Using default symbol list"));
    EXPECT_EQ(window.lstUnselected->count() + window.lstSelected->count(), 0);

    open(window, 0);
    EXPECT_EQ(entries(window.lstUnselected),
              QStringList({q("CCC.HE\tCee Oyj"), q("AAA.HE\tAy Oyj"), q("BBB.HE\tBee Oyj")}));

    // A name typed into the combo counts when the typing ends, once.
    window.cboCountry->setEditText(q("Beta"));
    emit window.cboCountry->lineEdit()->editingFinished();
    EXPECT_EQ(entries(window.lstUnselected), QStringList({q("ZZ.PA\tZed SA")}));

    // A listed country without a symbol file is said, and its list is empty.
    tqtest::MessageCapture messages;
    // Nowhere is listed in countries.txt but has no symbol file, which gives the first message.
    // Atlantis, typed and finished twice, gives only the second.
    emit window.cboCountry->activated(2);
    EXPECT_EQ(window.lstUnselected->count(), 0);
    window.cboCountry->setEditText(q("Atlantis"));
    emit window.cboCountry->lineEdit()->editingFinished();
    emit window.cboCountry->lineEdit()->editingFinished();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[0].text.contains(q("Nowhere.sym")));
    EXPECT_TRUE(messages.shown[1].text.contains(q("Atlantis.sym")));
    EXPECT_EQ(messages.shown[1].title, q("Select Shares"));
}

TEST_F(SelectWindowTest, AMissingCountryListIsSaid) {
    QFile::remove(path("countries.txt"));
    tqtest::MessageCapture messages;
    frmSelect window(quotes_);
    EXPECT_EQ(window.cboCountry->count(), 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(q("countries.txt")));
}

// The Alpha list itself is never changed by adding, so its rows keep meaning CCC, AAA and BBB
// throughout. The selection grows to CCC, AAA, CCC, BBB. Removing row 3 (BBB) and then row 1 (AAA)
// leaves CCC, CCC, and adding AAA again gives CCC, CCC, AAA.
TEST_F(SelectWindowTest, AddingTwiceRemovingAndOkShowTheSelection) {
    frmSelect window(quotes_);
    QSignalSpy filled(&window, &frmSelect::quotesFilled);
    open(window, 0);

    // "Ok" with nothing selected, "Remove" and "Add" with nothing highlighted
    // and "Add New Company" change nothing.
    window.cmdOk->click();
    window.cmdRemove->click();
    window.cmdAdd->click();
    window.cmdNewCompany->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.lstSelected->count(), 0);
    EXPECT_EQ(quoteColumn(0), QStringList({q("OLD")}));
    EXPECT_EQ(RefreshCountdown, 7);

    select(window.lstUnselected, 0);
    window.cmdAdd->click();
    doubleClick(window.lstUnselected, 1);
    doubleClick(window.lstUnselected, 0);  // the same share again
    select(window.lstUnselected, 2);
    window.cmdAdd->click();
    EXPECT_EQ(entries(window.lstSelected), QStringList({q("CCC.HE\tCee Oyj"), q("AAA.HE\tAy Oyj"),
                                                        q("CCC.HE\tCee Oyj"), q("BBB.HE\tBee Oyj")}));
    // Removing: the button takes the highlighted entry, a double click the clicked one.
    select(window.lstSelected, 3);
    window.cmdRemove->click();
    doubleClick(window.lstSelected, 1);
    EXPECT_EQ(entries(window.lstSelected), QStringList({q("CCC.HE\tCee Oyj"), q("CCC.HE\tCee Oyj")}));
    select(window.lstUnselected, 1);
    window.cmdAdd->click();

    // Ok sorts the selection into the grid but keeps duplicates: AAA, CCC, CCC. It fires
    // quotesFilled once, resets the countdown from 7 to 30, and leaves AAA.HE, the first row, as
    // the last parsed symbol.
    window.cmdOk->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(filled.count(), 1);
    EXPECT_EQ(RefreshCountdown, 30);
    EXPECT_EQ(quotes_.textMatrix(0, 0), q("Symbol"));
    EXPECT_EQ(quoteColumn(0), QStringList({q("AAA.HE"), q("CCC.HE"), q("CCC.HE")}));
    EXPECT_EQ(quoteColumn(1), QStringList({q("Ay Oyj"), q("Cee Oyj"), q("Cee Oyj")}));
    EXPECT_EQ(SymbolList, quoteColumn(0));
    EXPECT_EQ(CompanyList, quoteColumn(1));
    EXPECT_EQ(LastParsedSymbol, q("AAA.HE"));
    // The default symbol file is untouched.
    EXPECT_EQ(INIGetSettingString(q("default"), q("symbolfile"), appSettings().path), q("old.sym"));
}

// The loop runs once without and once with the default box ticked. Each time the shares are picked
// as BBB (row 2), then CCC (row 0). Only the ticked run changes symbolfile in the ini.
TEST_F(SelectWindowTest, SavingWritesTheFileAndLoadsItTheDefaultOnlyWhenTicked) {
    for (const bool asDefault : {false, true}) {
        const QString saved = path(asDefault ? "default.sym" : "plain.sym");
        QList<OpenFileRequest> asked;
        // Records each request and answers with the chosen path, so the dialog's settings and its
        // number of calls can both be checked.
        setSaveFileAsker([&](QWidget *, const OpenFileRequest &request) {
            asked << request;
            return saved;
        });
        frmSelect window(quotes_);
        QSignalSpy filled(&window, &frmSelect::quotesFilled);
        open(window, 0);
        doubleClick(window.lstUnselected, 2);
        doubleClick(window.lstUnselected, 0);
        window.chkDefault->setChecked(asDefault);
        window.cmdSave->click();

        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].folder, programFolder());
        EXPECT_EQ(asked[0].fileName, q(".sym"));
        EXPECT_EQ(asked[0].defaultSuffix, q("sym"));
        EXPECT_EQ(asked[0].filter, q("Symboli tiedostot (*.sym);;Kaikki Tiedostot (*)"));
        // The file holds one "symbol,name" line per share, ending in LF only.
        EXPECT_EQ(tqtest::readFile(saved.toStdString()), "BBB.HE,Bee Oyj\nCCC.HE,Cee Oyj\n");
        EXPECT_EQ(INIGetSettingString(q("default"), q("symbolfile"), appSettings().path),
                  asDefault ? saved : q("old.sym"));
        // Loaded into the grid at once, sorted, and the window closed.
        EXPECT_EQ(quoteColumn(0), QStringList({q("BBB.HE"), q("CCC.HE")}));
        EXPECT_EQ(SymbolList, QStringList({q("BBB.HE"), q("CCC.HE")}));
        EXPECT_EQ(filled.count(), 1);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(SelectWindowTest, ACancelledSaveWritesNothingAndStaysOpen) {
    // Cancelled: no name, or the dialog's first name ".sym" left as it was.
    for (const QString &answer : {QString(), path(".sym")}) {
        setSaveFileAsker([&](QWidget *, const OpenFileRequest &) { return answer; });
        frmSelect window(quotes_);
        open(window, 0);
        doubleClick(window.lstUnselected, 0);
        window.chkDefault->setChecked(true);
        window.cmdSave->click();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.lstSelected->count(), 1);
        EXPECT_EQ(QDir(qs(home_.str())).entryList({q("*.sym")}, QDir::Files | QDir::Hidden),
                  QStringList({q("Alpha.sym"), q("Beta.sym"), q("old.sym")}));
        EXPECT_EQ(INIGetSettingString(q("default"), q("symbolfile"), appSettings().path), q("old.sym"));
        EXPECT_EQ(quoteColumn(0), QStringList({q("OLD")}));
    }
}

TEST_F(SelectWindowTest, AFileThatCannotBeWrittenIsSaidAndChangesNothing) {
    // The folder does not exist, so writing fails even with the default box ticked. The failure
    // must leave the ini, the grid and the open window as they were.
    setSaveFileAsker([&](QWidget *, const OpenFileRequest &) { return path("no/such/folder/x.sym"); });
    frmSelect window(quotes_);
    open(window, 0);
    doubleClick(window.lstUnselected, 0);
    window.chkDefault->setChecked(true);
    tqtest::MessageCapture messages;
    window.cmdSave->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(q("not saved")));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(INIGetSettingString(q("default"), q("symbolfile"), appSettings().path), q("old.sym"));
    EXPECT_EQ(quoteColumn(0), QStringList({q("OLD")}));
}

}  // namespace
