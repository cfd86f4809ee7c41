// The technical-analysis settings: "tech.ini" written and read back, and the
// settings dialog with its Bollinger coupling and its refusal of bad numbers.
#include "chart/tech_settings.h"
#include "chart_fixture.h"
#include "files/ini_settings.h"
#include "gui/chart_window/tech_settings_dialog.h"
#include "message_capture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

using namespace tarvex;
using charttest::ChartFolderTest;
using charttest::qs;

namespace {

// Converts a UTF-8 literal to QString for texts, names and file paths.
QString q(const char *text) { return QString::fromUtf8(text); }

using TechSettingsTest = ChartFolderTest;

// Mirrors the nine global settings in the order current() reads them. The defaulted == lets one
// EXPECT_EQ compare them all, and operator<< prints them in the same order when a comparison
// fails.
struct Settings {
    int t1, t2, d1, d2, i1, i2, i3, i4, type;
    bool operator==(const Settings &) const = default;
};
// Snapshot of the globals at the moment of the call; PivotDays is not part of it and is checked
// separately.
Settings current() {
    return {Tmadays1, Tmadays2, TIndicator1Days, TIndicator2Days, TIndicator1,
            TIndicator2, TIndicator3, TIndicator4, ChartType};
}
std::ostream &operator<<(std::ostream &out, const Settings &s) {
    return out << s.t1 << ' ' << s.t2 << ' ' << s.d1 << ' ' << s.d2 << ' ' << s.i1 << ' ' << s.i2
               << ' ' << s.i3 << ' ' << s.i4 << ' ' << s.type;
}
// Expected values when nothing has changed them: Tmadays1 20, Tmadays2 50, periods 9 and 14,
// indicators 2, 0, 0, 4, and ChartType 1, for which the dialog checks optCandle.
const Settings kDefaults{20, 50, 9, 14, 2, 0, 0, 4, 1};

TEST_F(TechSettingsTest, WithoutAFileTheDefaultsHold) {
    // With no file, reading leaves every value at its default.
    ReadTechSettings();
    EXPECT_EQ(current(), kDefaults);
}

TEST_F(TechSettingsTest, WrittenInOrderAndReadBack) {
    Tmadays1 = 25;
    Tmadays2 = 60;
    TIndicator1Days = 7;
    TIndicator2Days = 21;
    TIndicator1 = 4;
    TIndicator2 = 4;
    TIndicator3 = 6;
    TIndicator4 = 2;
    ChartType = 0;
    WriteTechSettings();
    // The exact text: a [p] section, then one key per line in a fixed order.
    EXPECT_EQ(tqtest::readFile(path("tech.ini")),
              "[p]\nTmadays1=25\nTmadays2=60\nTIndicator1Days=7\nTIndicator2Days=21\n"
              "TIndicator1=4\nTIndicator2=4\nTIndicator3=6\nTIndicator4=2\nChartType=0\n");
    // Resetting to defaults before reading proves the values come back from the file and not from
    // memory.
    SetDefaultTechSettings();
    ReadTechSettings();
    EXPECT_EQ(current(), (Settings{25, 60, 7, 21, 4, 4, 6, 2, 0}));
}

TEST_F(TechSettingsTest, MissingKeysAndNonNumbersKeepTheCurrentValue) {
    // The section and key are found despite their case and the spaces around '=', so ChartType
    // becomes 2. "abc", "12x" and an empty value each leave their setting unchanged.
    home_.write("tech.ini", "[P]\nchartType = 2\nTmadays1=abc\nTmadays2=12x\nTIndicator3=\n");
    ReadTechSettings();
    Settings expected = kDefaults;
    expected.type = 2;
    EXPECT_EQ(current(), expected);
}

TEST_F(TechSettingsTest, ValuesTheDialogWouldRefuseKeepTheCurrentValue) {
    // Every value here lies outside what the dialog accepts, so all nine keep their defaults.
    home_.write("tech.ini",
                "[p]\nTmadays1=0\nTmadays2=-5\nTIndicator1Days=32767\nTIndicator2Days=3501\n"
                "TIndicator1=99\nTIndicator2=-1\nTIndicator3=8\nTIndicator4=-1\nChartType=3\n");
    ReadTechSettings();
    EXPECT_EQ(current(), kDefaults);
    // The edges the dialog accepts are taken.
    home_.write("tech.ini",
                "[p]\nTmadays1=1\nTmadays2=3500\nTIndicator1Days=1\nTIndicator2Days=3500\n"
                "TIndicator1=4\nTIndicator2=0\nTIndicator3=7\nTIndicator4=0\nChartType=2\n");
    ReadTechSettings();
    EXPECT_EQ(current(), (Settings{1, 3500, 1, 3500, 4, 0, 7, 0, 2}));
}

TEST_F(TechSettingsTest, AFolderThatCannotBeWrittenIsSaidOnce) {
    // The settings file's place is taken by a folder.
    ASSERT_TRUE(QDir(qs(home_.str())).mkdir(q("tech.ini")));
    tqtest::MessageCapture messages;
    WriteTechSettings();
    // WriteTechSettings writes nine keys, yet the failure is reported only once.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, q("INIWriteSetting"));
}

// The dialog over the settings in memory.
class TechDialogTest : public ChartFolderTest {
protected:
    // Opens the dialog through the same routine the program uses; a null result is recorded as a
    // failure but still returned.
    frmSetTech *open() {
        frmSetTech *dialog = openTechSettingsDialog();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
};

// The dialog shows the current values, changed ones included: Tmadays1 33 appears as "33", and
// TIndicator3 5 selects VHF in cboBottom1. The defaults fill the rest, with TIndicator1 2 shown as
// Weighted Average in cboTop1 and TIndicator4 4 as ADX in cboBottom2.
TEST_F(TechDialogTest, OpensOnTheCurrentSettings) {
    Tmadays1 = 33;
    TIndicator3 = 5;
    PivotDays = 12;
    frmSetTech *dialog = open();
    EXPECT_EQ(dialog->windowTitle(), q("Technical Analysis settings"));
    EXPECT_EQ(dialog->txtTop1->text(), q("33"));
    EXPECT_EQ(dialog->txtTop2->text(), q("50"));
    EXPECT_EQ(dialog->txtBottom1->text(), q("9"));
    EXPECT_EQ(dialog->txtBottom2->text(), q("14"));
    EXPECT_EQ(dialog->txtPivotDays->text(), q("12"));
    EXPECT_EQ(dialog->cboTop1->currentText(), q("Weighted Average"));
    EXPECT_EQ(dialog->cboBottom1->currentText(), q("VHF"));
    EXPECT_EQ(dialog->cboBottom2->currentText(), q("ADX"));
    EXPECT_TRUE(dialog->optCandle->isChecked());
    EXPECT_TRUE(dialog->txtTop2->isEnabled());
}

TEST_F(TechDialogTest, BollingerBandsInEitherListChooseThemInBoth) {
    frmSetTech *dialog = open();
    // Choosing bands in the second list also selects them in the first, puts 20 in txtTop1 and
    // disables txtTop2.
    dialog->cboTop2->setCurrentIndex(kBollingerBands);
    EXPECT_EQ(dialog->cboTop1->currentIndex(), kBollingerBands);
    EXPECT_EQ(dialog->txtTop1->text(), q("20"));
    EXPECT_FALSE(dialog->txtTop2->isEnabled());
    // Another kind in the first list frees the second period again.
    dialog->cboTop1->setCurrentIndex(kExponentialAverage);
    EXPECT_TRUE(dialog->txtTop2->isEnabled());
    EXPECT_EQ(dialog->cboTop2->currentIndex(), kBollingerBands);
    // Ok couples them again and stores both as bands.
    ASSERT_TRUE(dialog->cmdOk_Click());
    EXPECT_EQ(TIndicator1, kBollingerBands);
    EXPECT_EQ(TIndicator2, kBollingerBands);
    EXPECT_EQ(INIGetSettingInteger(q("p"), q("TIndicator1"), qs(path("tech.ini"))), 4);
    EXPECT_EQ(INIGetSettingInteger(q("p"), q("TIndicator2"), qs(path("tech.ini"))), 4);
}

TEST_F(TechDialogTest, OkStoresTheTypedPeriodsAndTheChosenDrawing) {
    frmSetTech *dialog = open();
    dialog->txtTop1->setText(q("25"));
    // Spaces around a number are accepted, so " 30 " is stored as 30.
    dialog->txtBottom2->setText(q(" 30 "));
    dialog->txtPivotDays->setText(q("15"));
    dialog->cboBottom1->setCurrentIndex(kCci);
    dialog->optLine->setChecked(true);
    ASSERT_TRUE(dialog->cmdOk_Click());
    // kCci in cboBottom1 is stored as TIndicator3 3, and optLine as ChartType 2; PivotDays is
    // stored in memory alongside.
    EXPECT_EQ(current(), (Settings{25, 50, 9, 30, 2, 0, 3, 4, 2}));
    EXPECT_EQ(PivotDays, 15);
    SetDefaultTechSettings();
    ReadTechSettings();
    // After a reset to defaults, the same values come back from the file, so Ok also wrote them.
    EXPECT_EQ(current(), (Settings{25, 50, 9, 30, 2, 0, 3, 4, 2}));
}

// Each bad text is tried in each of the five period boxes on a freshly opened dialog. Ok returns
// false, one message is shown, nothing is stored, no file is created, and the dialog stays
// registered so the value can be corrected. "99999999999" is refused even though it is all digits.
TEST_F(TechDialogTest, BadPeriodsAreRefusedAndNothingIsStored) {
    const char *bad[] = {"abc", "", "0", "-5", "3501", "2.5", "12x", "99999999999"};
    // Pointers to members let one loop put the bad text into each box in turn.
    QLineEdit *frmSetTech::*boxes[] = {&frmSetTech::txtTop1, &frmSetTech::txtTop2,
                                       &frmSetTech::txtBottom1, &frmSetTech::txtBottom2,
                                       &frmSetTech::txtPivotDays};
    for (auto box : boxes) {
        for (const char *text : bad) {
            frmSetTech *dialog = open();
            (dialog->*box)->setText(q(text));
            // A valid list change made alongside shows that one bad period blocks storing the
            // whole dialog, not just that field.
            dialog->cboBottom1->setCurrentIndex(kCci);
            tqtest::MessageCapture messages;
            EXPECT_FALSE(dialog->cmdOk_Click()) << text;
            ASSERT_EQ(messages.shown.size(), 1) << text;
            EXPECT_TRUE(messages.shown[0].text.contains(q("whole number from 1 to 3500")));
            EXPECT_EQ(current(), kDefaults) << text;
            EXPECT_EQ(PivotDays, 10);
            EXPECT_FALSE(QFile::exists(qs(path("tech.ini"))));
            EXPECT_EQ(techSettingsDialog(), dialog);  // still open to correct it
        }
    }
    // The bounds themselves are accepted.
    frmSetTech *dialog = open();
    dialog->txtTop1->setText(q("1"));
    dialog->txtTop2->setText(q("3500"));
    EXPECT_TRUE(dialog->cmdOk_Click());
    EXPECT_EQ(Tmadays1, 1);
    EXPECT_EQ(Tmadays2, 3500);
}

TEST_F(TechDialogTest, OnReopeningTheCurrentDrawingIsChosen) {
    struct Case {
        QRadioButton *frmSetTech::*option;
        int type;
    } cases[] = {{&frmSetTech::optBar, kBarChart}, {&frmSetTech::optLine, kLineChart},
                 {&frmSetTech::optCandle, kCandleChart}};
    // Each drawing is chosen, stored and shown checked on reopening; a second Ok with the options
    // untouched keeps the same ChartType.
    for (const Case &c : cases) {
        frmSetTech *dialog = open();
        (dialog->*c.option)->setChecked(true);
        ASSERT_TRUE(dialog->cmdOk_Click());
        EXPECT_EQ(ChartType, c.type);
        dialog = open();
        EXPECT_TRUE((dialog->*c.option)->isChecked()) << c.type;
        // Ok without touching the options keeps the drawing.
        ASSERT_TRUE(dialog->cmdOk_Click());
        EXPECT_EQ(ChartType, c.type);
    }
}

TEST_F(TechDialogTest, CancelChangesNothing) {
    frmSetTech *dialog = open();
    dialog->txtTop1->setText(q("77"));
    dialog->cmdCancel_Click();
    // Lets queued events run, so that the closing started by Cancel is finished before the dialog
    // is looked up.
    QCoreApplication::processEvents();
    EXPECT_EQ(current(), kDefaults);
    EXPECT_FALSE(QFile::exists(qs(path("tech.ini"))));
    // Cancel unregisters the dialog, so techSettingsDialog() returns null.
    EXPECT_EQ(techSettingsDialog(), nullptr);
}

}  // namespace
