// The main window over a temporary program folder: first start, symbol files
// in the quote grid, quotes written into their rows, clicks on the grid.
#include "core/program_folder.h"
#include "core/share_lists.h"
#include "files/app_settings.h"
#include "files/ini_settings.h"
#include "files/program_folder_setup.h"
#include "gui/main_window/main_window.h"
#include "gui/widgets/grid_control.h"
#include "message_capture.h"
#include "platform/desktop.h"
#include "platform/twips.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

QString q(const char *text) { return QString::fromUtf8(text); }
QString qs(const std::string &text) { return QString::fromStdString(text); }

// A program folder of its own, the current folder while the test runs.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = QDir::currentPath();
        setProgramFolder(qs(home_.str()));
        QDir::setCurrent(qs(home_.str()));
    }
    void TearDown() override { QDir::setCurrent(previousFolder_); }

    QString write(const std::string &name, const std::string &contents) {
        return qs(home_.write(name, contents));
    }
    static QStringList column(GridControl &grid, int col) {
        QStringList texts;
        for (int row = 1; row < grid.rows(); ++row)
            texts << grid.textMatrix(row, col);
        return texts;
    }
    // Shows the window and clicks the cell of the quote grid.
    static void clickCell(Heksi &window, int row, int col, Qt::MouseButton button = Qt::LeftButton,
                          bool twice = false) {
        QTableView *table = window.grid().widget();
        const QPoint at = table->visualRect(window.grid().cells().index(row, col)).center();
        if (twice) {
            // As a window system delivers it: a click, then the second press as
            // a double click, then its release.
            QTest::mouseClick(table->viewport(), button, {}, at);
            QTest::mouseDClick(table->viewport(), button, {}, at);
            QTest::mouseRelease(table->viewport(), button, {}, at);
        } else
            QTest::mouseClick(table->viewport(), button, {}, at);
    }
    static void clickHeading(Heksi &window, int col) {
        QHeaderView *header = window.grid().widget()->horizontalHeader();
        const int x = header->sectionViewportPosition(col) + header->sectionSize(col) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    tqtest::TempDir home_;
    QString previousFolder_;
};

TEST_F(MainWindowTest, FirstStartSeedsTheFolderAndLoadsTheStarterFile) {
    tqtest::TempDir resources;
    resources.write("starter.sym", "SAMPO.HE,Sampo Oyj A\nKNEBV.HE,Kone Oyj B\nNOKIA.HE,Nokia Oyj\n");
    resources.write("TXTINFO.TXT", "seeded\n");
    const QString folder = qs(home_.str()) + q("/new/Tarvex");

    const PreparedFolder first = prepareProgramFolder(folder, qs(resources.str()));
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_TRUE(first.firstStart);
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_TRUE(QFile::exists(folder + q("/TXTINFO.TXT")));
    EXPECT_EQ(INIGetSettingString(q("default"), q("symbolfile"), folder + q("/brenvik.ini")),
              q("starter.sym"));

    Heksi window;
    window.startUp(first.firstStart);
    EXPECT_EQ(window.windowTitle(), q("Tarvex Globe - ") + QDir::toNativeSeparators(folder));
    EXPECT_EQ(window.grid().rows(), 4);
    EXPECT_EQ(column(window.grid(), 0), QStringList({q("KNEBV.HE"), q("NOKIA.HE"), q("SAMPO.HE")}));
    EXPECT_EQ(SymbolList, QStringList({q("KNEBV.HE"), q("NOKIA.HE"), q("SAMPO.HE")}));
    EXPECT_EQ(CompanyList, QStringList({q("Kone Oyj B"), q("Nokia Oyj"), q("Sampo Oyj A")}));
    EXPECT_FALSE(window.fraShortCuts->isHidden());

    // The next start is no first start, and seeding never overwrites a file.
    QFile edited(folder + q("/TXTINFO.TXT"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("edited\n");
    edited.close();
    const PreparedFolder second = prepareProgramFolder(folder, qs(resources.str()));
    ASSERT_TRUE(second.ok);
    EXPECT_FALSE(second.firstStart);
    EXPECT_EQ(tqtest::readFile((folder + q("/TXTINFO.TXT")).toStdString()), "edited\n");
    Heksi again;
    again.startUp(second.firstStart);
    EXPECT_TRUE(again.fraShortCuts->isHidden());
}

TEST_F(MainWindowTest, TheWindowAndItsColumnsAreAsTheUserLeftThem) {
    tqtest::TempDir resources;
    resources.write("starter.sym", "SAMPO.HE,Sampo Oyj A\n");
    const QString folder = qs(home_.str()) + q("/kept");
    const PreparedFolder prepared = prepareProgramFolder(folder, qs(resources.str()));
    ASSERT_TRUE(prepared.ok) << prepared.error.toStdString();
    int companyWidth = 0;
    {
        Heksi window;
        window.startUp(prepared.firstStart);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(1000, 700);
        window.grid().setColWidth(1, 4200);
        companyWidth = window.grid().colWidth(1);
        QTest::qWait(20);
        window.close();
    }
    EXPECT_FALSE(readWindowMemory(folder + q("/brenvik.ini")).geometry.isEmpty());

    Heksi again;
    again.startUp(false);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), QSize(1000, 700));
    EXPECT_EQ(again.grid().colWidth(1), companyWidth);
}

TEST_F(MainWindowTest, ProgramFolderChoice) {
    const QString home = QDir::homePath();
    struct Case {
        const char *option, *environment, *xdg;
        QString expected;
    } cases[] = {
        {"/opt/a", "/opt/b", "/opt/c", q("/opt/a")},
        {"", "/opt/b", "/opt/c", q("/opt/b")},
        {"", "", "/opt/c", q("/opt/c/Tarvex")},
        {"", "", "", home + q("/.local/share/Tarvex")},
        {"", "", "relative", home + q("/.local/share/Tarvex")},
    };
    const QByteArray savedHome = qgetenv("TARVEX_HOME");
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    for (const Case &c : cases) {
        qputenv("TARVEX_HOME", c.environment);
        qputenv("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(chooseProgramFolder(q(c.option)), c.expected) << c.option << c.environment << c.xdg;
    }
    qputenv("TARVEX_HOME", savedHome);
    qputenv("XDG_DATA_HOME", savedXdg);
}

TEST_F(MainWindowTest, SymbolFileLinesBecomeSortedRows) {
    write("three.sym", "MSFT,Microsoft,ignored\r\n\r\nAAPL,Apple\nIBM\n");
    Heksi window;
    window.LoadSymbolFile(q("three.sym"));  // no folder: read from the program folder
    GridControl &grid = window.grid();
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.textMatrix(0, 8), q("Volume"));
    EXPECT_EQ(column(grid, 0), QStringList({q("AAPL"), q("IBM"), q("MSFT")}));
    EXPECT_EQ(column(grid, 1), QStringList({q("Apple"), q(""), q("Microsoft")}));
    EXPECT_EQ(column(grid, 2), QStringList({q(""), q(""), q("")}));
    EXPECT_EQ(LastParsedSymbol, q("IBM"));
    EXPECT_EQ(SymbolList.size(), 3);

    // A path with a folder is used as it stands.
    tqtest::TempDir elsewhere;
    window.LoadSymbolFile(qs(elsewhere.write("x.sym", "ZZ,Zed\n")));
    EXPECT_EQ(column(grid, 0), QStringList({q("ZZ")}));

    // ".sym", the name a cancelled file dialog leaves, changes nothing.
    window.LoadSymbolFile(q(".sym"));
    EXPECT_EQ(column(grid, 0), QStringList({q("ZZ")}));
}

TEST_F(MainWindowTest, AtMostTenThousandLinesAreLoaded) {
    std::string lines;
    for (int i = 0; i < 10005; ++i)
        lines += "S" + std::to_string(100000 + i) + ",Company " + std::to_string(i) + "\n";
    write("big.sym", lines);
    Heksi window;
    window.LoadSymbolFile(q("big.sym"));
    EXPECT_EQ(window.grid().rows(), 10001);
    EXPECT_EQ(SymbolList.size(), 10000);
    EXPECT_EQ(window.grid().textMatrix(10000, 0), q("S109999"));
}

TEST_F(MainWindowTest, AFileThatCannotBeReadLeavesTheHeadingAndIsNamed) {
    write("a.sym", "AAPL,Apple\n");
    Heksi window;
    window.LoadSymbolFile(q("a.sym"));
    tqtest::MessageCapture messages;
    window.LoadSymbolFile(q("missing.sym"));
    EXPECT_EQ(window.grid().rows(), 1);
    EXPECT_EQ(window.grid().textMatrix(0, 0), q("Symbol"));
    EXPECT_TRUE(SymbolList.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, q("LoadSymbolFile"));
    EXPECT_TRUE(messages.shown[0].text.contains(q("missing.sym")));

    // An empty default symbol file setting names no file: heading only, no message.
    window.LoadSymbolFile(QString());
    EXPECT_EQ(window.grid().rows(), 1);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(MainWindowTest, FindrowWritesTheQuoteIntoTheSharesRow) {
    write("q.sym", "NOKIA.HE,Nokia\nAAPL,Apple\nMSFT,Microsoft\n");
    Heksi window;
    window.LoadSymbolFile(q("q.sym"));
    GridControl &grid = window.grid();
    const QColor darkRed(192, 0, 0);

    //                symbol      change     bid     ask     high    low     last    volume
    window.findrow(q("MSFT"), q("-1.25 %"), q("10.1"), q("10.2"), q("10.9"), q("9.8"), q("10.15"), q("12345"));
    EXPECT_EQ(grid.row(), 2);
    QStringList row;
    for (int col = 0; col < 9; ++col)
        row << grid.textMatrix(2, col);
    EXPECT_EQ(row, QStringList({q("MSFT"), q("Microsoft"), q("-1.25 %"), q("10.15"), q("10.1"), q("10.2"),
                                q("10.9"), q("9.8"), q("12345")}));
    EXPECT_EQ(grid.cells().foreColor(2, 0), darkRed);

    // A rise later keeps the colour until the grid is filled again.
    window.findrow(q("MSFT"), q("0.50 %"), q("1"), q("1"), q("1"), q("1"), q("1"), q("1"));
    EXPECT_EQ(grid.cells().foreColor(2, 0), darkRed);
    window.findrow(q("AAPL"), q("2.00 %"), q("1"), q("1"), q("1"), q("1"), q("1"), q("1"));
    EXPECT_NE(grid.cells().foreColor(1, 0), darkRed);

    // A symbol the grid does not hold changes nothing.
    window.findrow(q("IBM"), q("-9 %"), q("1"), q("1"), q("1"), q("1"), q("1"), q("1"));
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(column(grid, 2), QStringList({q("2.00 %"), q("0.50 %"), q("")}));

    window.LoadSymbolFile(q("q.sym"));
    EXPECT_NE(grid.cells().foreColor(2, 0), darkRed);
}

TEST_F(MainWindowTest, CellClicksChooseAShareAndHeadingClicksSort) {
    write("c.sym", "AAA,Zeta\nBBB,Alpha\nCCC,Mid\n");
    Heksi window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.LoadSymbolFile(q("c.sym"));
    window.findrow(q("AAA"), q("1.00 %"), q("1"), q("1"), q("1"), q("1"), q("1"), q("1"));
    window.findrow(q("BBB"), q("-3.00 %"), q("1"), q("1"), q("1"), q("1"), q("1"), q("1"));
    window.findrow(q("CCC"), q("12.00 %"), q("1"), q("1"), q("1"), q("1"), q("1"), q("1"));
    GridControl &grid = window.grid();
    EXPECT_FALSE(grid.toolTipText().isEmpty());

    // A click on any cell, the first row included, only chooses its share.
    for (const int row : {2, 1}) {
        clickCell(window, row, 0);
        EXPECT_EQ(column(grid, 0), QStringList({q("AAA"), q("BBB"), q("CCC")}));
    }
    clickCell(window, 2, 2);
    EXPECT_EQ(column(grid, 0), QStringList({q("AAA"), q("BBB"), q("CCC")}));
    EXPECT_EQ(CurrentSymbol, q("BBB"));
    EXPECT_EQ(CurrentCompany, q("Alpha"));
    EXPECT_TRUE(grid.toolTipText().isEmpty());

    // A heading sorts by its column; the chosen share stays chosen and its row
    // stays the current one wherever it moved.
    struct Case {
        int heading;
        QStringList symbols;
    } cases[] = {{1, {q("BBB"), q("CCC"), q("AAA")}},   // company, A to Z
                 {2, {q("CCC"), q("AAA"), q("BBB")}},   // change, largest first
                 {0, {q("AAA"), q("BBB"), q("CCC")}}};  // symbol, A to Z
    for (const Case &c : cases) {
        clickHeading(window, c.heading);
        EXPECT_EQ(column(grid, 0), c.symbols) << c.heading;
        EXPECT_EQ(CurrentSymbol, q("BBB"));
        EXPECT_EQ(grid.textMatrix(grid.row(), 0), q("BBB")) << c.heading;
    }

    // A quote still reaches its own share's row after the rows were re-sorted.
    clickHeading(window, 2);
    window.findrow(q("AAA"), q("-0.10 %"), q("2"), q("2"), q("2"), q("2"), q("7.77"), q("2"));
    EXPECT_EQ(grid.textMatrix(2, 0), q("AAA"));
    EXPECT_EQ(grid.textMatrix(2, 3), q("7.77"));
    EXPECT_EQ(grid.cells().foreColor(2, 0), QColor(192, 0, 0));
}

TEST_F(MainWindowTest, ADoubleClickAfterASortOpensTheShareUnderThePointer) {
    write("s.sym", "AAA,Zeta\nBBB,Alpha\nCCC,Mid\n");
    Heksi window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.LoadSymbolFile(q("s.sym"));
    QStringList charted;
    QObject::connect(&window, &Heksi::chartRequested, [&] { charted << CurrentSymbol; });
    tqtest::MessageCapture messages;  // no price files: the chart window says so

    clickHeading(window, 1);  // by company: BBB, CCC, AAA
    // The same place twice, and once on the first row's other column: always
    // the share drawn there, and the rows never move meanwhile.
    clickCell(window, 1, 0, Qt::LeftButton, true);
    clickCell(window, 1, 0, Qt::LeftButton, true);
    clickCell(window, 1, 2, Qt::LeftButton, true);
    clickCell(window, 3, 1, Qt::LeftButton, true);
    EXPECT_EQ(charted, QStringList({q("BBB"), q("BBB"), q("BBB"), q("AAA")}));
    EXPECT_EQ(column(window.grid(), 0), QStringList({q("BBB"), q("CCC"), q("AAA")}));
}

TEST_F(MainWindowTest, DoubleClickAsksForTheChartOfThatShare) {
    write("d.sym", "AAPL,Apple\nMSFT,Microsoft\n");
    Heksi window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.LoadSymbolFile(q("d.sym"));
    QString charted;
    QObject::connect(&window, &Heksi::chartRequested, [&] { charted = CurrentSymbol + q("|") + CurrentCompany; });
    // The chart window answers too; without a price file it says so.
    tqtest::MessageCapture messages;
    clickCell(window, 2, 1, Qt::LeftButton, true);
    EXPECT_EQ(charted, q("MSFT|Microsoft"));
}

TEST_F(MainWindowTest, TheRightButtonOpensTheListOfWebPages) {
    write("p.sym", "AAPL,Apple\nMSFT,Microsoft\n");
    Heksi window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.LoadSymbolFile(q("p.sym"));
    QSignalSpy pages(&window, &Heksi::webPageRequested);
    // The chosen page is handed to the browser seam, not to a browser.
    CurrentSymbol = q("AAPL");
    const UrlOpener previous = setUrlOpener([](const QUrl &) { return true; });

    clickCell(window, 1, 1, Qt::RightButton);
    ASSERT_TRUE(window.List1->isVisible());
    QStringList items;
    for (int i = 0; i < window.List1->count(); ++i)
        items << window.List1->item(i)->text();
    EXPECT_EQ(items, QStringList({q("News"), q("Profile"), q("Fundamentals"), q("Industry"), q("Options")}));
    const QPoint placed = window.List1->pos();

    // A second press while the list is shown does nothing.
    clickCell(window, 2, 2, Qt::RightButton);
    EXPECT_EQ(window.List1->pos(), placed);

    QTest::keyClick(window.List1, Qt::Key_Escape);
    EXPECT_FALSE(window.List1->isVisible());

    clickCell(window, 1, 1, Qt::RightButton);
    QTest::keyClick(window.List1, Qt::Key_Return);
    EXPECT_FALSE(window.List1->isVisible());

    clickCell(window, 1, 1, Qt::RightButton);
    const QRect item = window.List1->visualItemRect(window.List1->item(2));
    QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages[0][0].toInt(), 2);
    EXPECT_FALSE(window.List1->isVisible());

    // The picture button opens the same list without a click on the grid.
    window.cmdPopUp->click();
    ASSERT_TRUE(window.List1->isVisible());
    EXPECT_EQ(window.List1->count(), 5);
    QTest::keyClick(window.List1, Qt::Key_Escape);

    // A click on the grid hides the list too.
    clickCell(window, 1, 1, Qt::RightButton);
    clickCell(window, 2, 3);
    EXPECT_FALSE(window.List1->isVisible());
    setUrlOpener(previous);
}

TEST_F(MainWindowTest, TheGridFollowsTheWindowSizeUnlessTheWindowIsTooLow) {
    Heksi window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(700, 500);
    QTest::qWait(20);
    const QRect face = window.centralWidget()->rect();
    const QRect grid = window.grid().widget()->geometry();
    // 500 twips to the right and 1000 twips below the grid stay free.
    EXPECT_NEAR(face.width() - grid.right() - 1, twipsToPixels(500), 2);
    EXPECT_NEAR(face.height() - grid.bottom() - 1, twipsToPixels(1000), 2);

    // Lower than 1000 twips (as when minimised): the layout stays as it was.
    window.resize(700, twipsToPixels(900));
    QTest::qWait(20);
    EXPECT_EQ(window.grid().widget()->geometry(), grid);

    // The window can grow (and be maximised) well beyond its old 800 by 763
    // pixels; the grid grows with it.
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window.resize(1600, 1100);
    QTest::qWait(20);
    EXPECT_EQ(window.size(), QSize(1600, 1100));
    const QRect wide = window.grid().widget()->geometry();
    EXPECT_NEAR(window.centralWidget()->width() - wide.right() - 1, twipsToPixels(500), 2);
    EXPECT_NEAR(window.centralWidget()->height() - wide.bottom() - 1, twipsToPixels(1000), 2);
}

}  // namespace
