// The conventions the program sets at start-up, whatever the machine's.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include <QApplication>
#include <QDate>
#include <QFont>
#include <QLocale>

#include "app/conventions.h"
#include "store/error.h"
#include "store/numtext.h"

namespace app_test {
namespace {

TEST(Conventions, DecimalCommaAndDayMonthYearWhateverTheMachine) {
    // A machine set up with other conventions.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    app::ApplyConventions();

    const QLocale locale;
    EXPECT_EQ(locale.decimalPoint(), ",");
    EXPECT_EQ(locale.toString(27.5), "27,5");
    EXPECT_EQ(locale.dateFormat(QLocale::ShortFormat), "dd.MM.yyyy");
    EXPECT_EQ(locale.toString(QDate(2024, 3, 5), QLocale::ShortFormat), "05.03.2024");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // The store reads and writes numbers with the comma and refuses the point.
    EXPECT_EQ(store::FloatToStr(0.55), "0,55");
    EXPECT_EQ(store::StrToFloat("1,2"), 1.2);
    EXPECT_THROW(store::StrToFloat("1.5"), store::ConversionError);
    EXPECT_EQ(QApplication::font().pixelSize(), 11);
}

} // namespace
} // namespace app_test
