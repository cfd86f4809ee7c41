// The simulator window: opened from the main window's label, its first
// texts, a run that writes the report and opens it in the editor, the checks
// of the three boxes, the file chooser, failures, stopping a run by closing
// the window, and "Poistu" ending the program through the main window.
#include "chart_fixture.h"
#include "core/program_folder.h"
#include "gui/main_window/main_window.h"
#include "gui/simulator_window/simulator_window.h"
#include "gui/widgets/link_label.h"
#include "message_capture.h"
#include "platform/desktop.h"
#include "platform/file_chooser.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>

using namespace tarvex;
using charttest::qs;

namespace {

// Converts a UTF-8 literal to QString for comparing widget texts.
QString q(const char *text) { return QString::fromUtf8(text); }

// A program folder with a price file under the name the history download
// gives Nokia's, and an editor that only notes what it was asked to open.
class SimulatorWindowTest : public charttest::ChartFolderTest {
protected:
    void SetUp() override {
        ChartFolderTest::SetUp();
        // The price file is written under the default name the window puts in Text1, so Aja works
        // without anything being typed.
        writePrices("NOK1V_HE.txt", 600);
        // The opener records each URL and returns editorStarts, so a test sets that to false to
        // make the editor fail; the previous opener is kept for TearDown.
        previousOpener_ = setUrlOpener([this](const QUrl &url) {
            opened << url;
            return editorStarts;
        });
    }
    void TearDown() override {
        // The opener is global, so it is restored before the folder goes away; otherwise later
        // tests would write into a destroyed fixture's list.
        setUrlOpener(std::move(previousOpener_));
        ChartFolderTest::TearDown();
    }
    // Full path of the report the run writes into the program folder.
    QString report() const { return qs(path("TRADERPT.TXT")); }
    // Runs `during` once the run has started, from inside its event processing.
    static void whileRunning(frmTrade &window, std::function<void()> during) {
        // A zero-delay timer owned by the window is queued before the click. The click then runs
        // the whole simulation, and the callback can only fire inside it if the run processes
        // events; the checked flag in the Aja test proves that it did.
        QTimer::singleShot(0, &window, std::move(during));
        QTest::mouseClick(window.cmdTrade[0], Qt::LeftButton);
    }

    // URLs handed to the editor, in order.
    QList<QUrl> opened;
    // Value the recording opener returns, which stands for whether the editor started.
    bool editorStarts = true;

private:
    UrlOpener previousOpener_;
};

TEST_F(SimulatorWindowTest, TheMainWindowLabelOpensTheWindowWithItsFirstTexts) {
    Heksi main;
    main.show();
    EXPECT_EQ(main.lblSimulator->text(), q("SIMULAATTORI"));
    // The simulator window is created only on the first click of the label; before that the main
    // window holds none.
    EXPECT_EQ(main.simulatorWindow(), nullptr);
    QTest::mouseClick(main.lblSimulator, Qt::LeftButton);
    frmTrade *window = main.simulatorWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), q("Simulaattori"));
    // The default name is shown in upper case, while the fixture file is written as NOK1V_HE.txt.
    EXPECT_EQ(window->Text1->text(), q("NOK1V_HE.TXT"));
    EXPECT_EQ(window->Text2->text(), q("10"));
    EXPECT_EQ(window->Text3->text(), q("20"));
    EXPECT_EQ(window->fraProgress->title(), q("Progress"));
    EXPECT_EQ(window->lblProgress->text(), q(""));
    EXPECT_EQ(window->cmdTrade[0]->text(), q("Aja"));
    EXPECT_EQ(window->cmdTrade[1]->text(), q("Poistu"));
    // A second click shows the same window again.
    window->close();
    QTest::mouseClick(main.lblSimulator, Qt::LeftButton);
    EXPECT_EQ(main.simulatorWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SimulatorWindowTest, PoistuEndsTheProgramThroughTheMainWindowsClosing) {
    Heksi main;
    main.show();
    QTest::mouseClick(main.lblSimulator, Qt::LeftButton);
    frmTrade *window = main.simulatorWindow();
    ASSERT_NE(window, nullptr);
    QSignalSpy closing(&main, &Heksi::closing);
    // Poistu goes through the main window's closing: one closing signal is emitted and both
    // windows end up hidden.
    QTest::mouseClick(window->cmdTrade[1], Qt::LeftButton);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(window->isVisible());
}

// During the run, the window reports running, Aja is disabled, the wait cursor is set, progress
// ends with a percent sign, and nothing has been opened yet. Afterwards, every one of these is
// undone, progress reads Done, and the report is opened once as a local file URL.
TEST_F(SimulatorWindowTest, AjaRunsTheTestAndOpensTheReportInTheEditor) {
    frmTrade window;
    window.show();
    bool checked = false;
    whileRunning(window, [&] {
        checked = true;
        EXPECT_TRUE(window.isRunning());
        EXPECT_FALSE(window.cmdTrade[0]->isEnabled());  // no second run meanwhile
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_TRUE(window.lblProgress->text().endsWith(QLatin1Char('%'))) << window.lblProgress->text().toStdString();
        EXPECT_TRUE(opened.isEmpty());
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(window.isRunning());
    EXPECT_TRUE(window.cmdTrade[0]->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.lblProgress->text(), q("Done"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(report())});
    const std::string text = tqtest::readFile(path("TRADERPT.TXT"));
    // rfind from position 0 can only match at the very start, so this checks the first line of the
    // report.
    EXPECT_EQ(text.rfind(" Trade Summary  MA Cross System\n", 0), 0u);
    EXPECT_NE(text.find("                                 NET         LONG        SHORT\n"), std::string::npos);
    EXPECT_NE(text.find(" long entry "), std::string::npos);
}

// Each case yields exactly one message titled Simulaattori and no run. The file must lie directly
// in the program folder: a copy in a subfolder, a path going up with .., and a folder name are all
// refused. Both periods must be whole numbers from 1 to 3500, so 0, words, 2.5, an empty field,
// -20 and 3501 are refused.
TEST_F(SimulatorWindowTest, BadValuesAreSaidAndNothingRuns) {
    // OTHER.txt exists, so the period cases fail on their periods alone, not on the file.
    writePrices("OTHER.txt", 100);
    QDir().mkdir(qs(path("sub")));
    writePrices("sub/NOK1V_HE.txt", 100);
    const struct {
        const char *file, *fast, *slow;
        const char *said;  // a piece of the message
    } cases[] = {
        {"", "10", "20", "Give the name of a price file"},
        {"   ", "10", "20", "Give the name of a price file"},
        {"NOPE.TXT", "10", "20", "There is no price file NOPE.TXT"},
        {"sub/NOK1V_HE.txt", "10", "20", "There is no price file sub/NOK1V_HE.txt"},
        {"../NOK1V_HE.txt", "10", "20", "There is no price file"},
        {"sub", "10", "20", "There is no price file sub"},
        {"OTHER.txt", "0", "20", "short average must be a whole number of bars from 1 to 3500"},
        {"OTHER.txt", "ten", "20", "short average"},
        {"OTHER.txt", "2.5", "20", "short average"},
        {"OTHER.txt", "10", "3501", "long average must be a whole number of bars from 1 to 3500"},
        {"OTHER.txt", "10", "", "long average"},
        {"OTHER.txt", "10", "-20", "long average"},
    };
    // One window serves every case, which also shows that a refused run leaves it ready for the
    // next click.
    frmTrade window;
    window.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.fast + " " + c.slow);
        window.Text1->setText(q(c.file));
        window.Text2->setText(q(c.fast));
        window.Text3->setText(q(c.slow));
        // A new capture for each case, so the count of one covers only that click.
        tqtest::MessageCapture messages;
        QTest::mouseClick(window.cmdTrade[0], Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.contains(q(c.said))) << messages.shown[0].text.toStdString();
        EXPECT_EQ(messages.shown[0].title, q("Simulaattori"));
    }
    // After all twelve refusals, no report exists, progress is still empty and Aja is still
    // enabled.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(report()));
    EXPECT_EQ(window.lblProgress->text(), q(""));
    EXPECT_TRUE(window.cmdTrade[0]->isEnabled());
}

// The chooser is asked to start in the program folder with Text1's name. A file chosen inside the
// folder is put in Text1 as a bare name, an empty answer (cancel) changes nothing, and a file
// outside the folder is refused with a message.
TEST_F(SimulatorWindowTest, TheFileChooserPicksAPriceFileOfTheProgramFolder) {
    writePrices("DEMO1_HE.txt", 100);
    tqtest::TempDir elsewhere;
    elsewhere.write("FAR.txt", "x");
    QString answer;
    OpenFileRequest asked;
    // The asker records the request and returns whatever answer holds at the time of the click;
    // the previous asker is kept for restoring.
    const OpenFileAsker previous = setOpenFileAsker([&](QWidget *, const OpenFileRequest &request) {
        asked = request;
        return answer;
    });
    frmTrade window;
    window.show();

    answer = qs(path("DEMO1_HE.txt"));
    QTest::mouseClick(window.cmdChooseFile, Qt::LeftButton);
    EXPECT_EQ(asked.folder, programFolder());
    EXPECT_EQ(asked.fileName, q("NOK1V_HE.TXT"));
    // The chooser returns a full path, yet Text1 receives only the file name.
    EXPECT_EQ(window.Text1->text(), q("DEMO1_HE.txt"));

    answer = QString();  // cancelled
    QTest::mouseClick(window.cmdChooseFile, Qt::LeftButton);
    EXPECT_EQ(window.Text1->text(), q("DEMO1_HE.txt"));
    {
        answer = qs(elsewhere.str() + "/FAR.txt");
        tqtest::MessageCapture messages;
        QTest::mouseClick(window.cmdChooseFile, Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.startsWith(q("Choose a price file of the program folder")));
        EXPECT_EQ(window.Text1->text(), q("DEMO1_HE.txt"));
    }
    // Restored before the run, so nothing after this point goes through the recording asker.
    setOpenFileAsker(previous);

    // The chosen file is the one tested.
    QTest::mouseClick(window.cmdTrade[0], Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_NE(tqtest::readFile(path("TRADERPT.TXT")).find("MA Cross System"), std::string::npos);
}

TEST_F(SimulatorWindowTest, AFailedRunShowsTheLibraryMessageAndOpensNothing) {
    // Without TXTINFO.TXT the library call fails, and its own message text is shown under the
    // window's title.
    QFile::remove(qs(path("TXTINFO.TXT")));
    frmTrade window;
    window.show();
    tqtest::MessageCapture messages;
    QTest::mouseClick(window.cmdTrade[0], Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, q("File Open Error in tqFILEread"));
    EXPECT_EQ(messages.shown[0].title, q("Simulaattori"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(report()));
    // The cursor and Aja are restored on this failure path as well, not only after a successful
    // run.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window.cmdTrade[0]->isEnabled());
}

TEST_F(SimulatorWindowTest, AReportTheEditorCannotOpenIsNamed) {
    editorStarts = false;
    frmTrade window;
    window.show();
    tqtest::MessageCapture messages;
    QTest::mouseClick(window.cmdTrade[0], Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1);
    // When the editor does not start, the message names the report in native separators, and the
    // report itself is still kept.
    EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(report())));
    EXPECT_TRUE(QFile::exists(report()));
}

TEST_F(SimulatorWindowTest, ClosingTheWindowStopsTheRunWithoutAReport) {
    // A larger price file than the fixture's keeps the run going long enough for the window to be
    // closed from inside it.
    writePrices("NOK1V_HE.txt", 3000);
    frmTrade window;
    window.show();
    // Closing while running stops the run: no report is left, the editor is not called, the cursor
    // is restored and progress is cleared.
    whileRunning(window, [&] { window.close(); });
    EXPECT_FALSE(window.isRunning());
    EXPECT_TRUE(window.cmdTrade[0]->isEnabled());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(report()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.lblProgress->text(), q(""));

    // Shown again, it runs whole.
    window.show();
    // The stop leaves no stale state behind, so the next Aja runs to the end and opens exactly one
    // report.
    QTest::mouseClick(window.cmdTrade[0], Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);
}

}  // namespace
