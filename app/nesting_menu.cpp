/*
 * Computes a cutting plan for the open order, writes it out as sheet files and reports the result
 * in one message. The menu action runs NestOrder through the window's Run. During the search a
 * callback feeds the progress dialog, and its return value carries the user's stop request back to
 * the search. Files are written only once the search has ended unstopped, so the stop check has to
 * stay ahead of the writing.
 */
#include "app/nesting_menu.h"

#include <cmath>

#include <QAction>
#include <QMenu>
#include <QProgressDialog>

#include "app/tform1.h"
#include "documents/documents.h"
#include "labour/labour.h"
#include "nesting/order_nest.h"
#include "orders/displays.h"
#include "orders/composition.h"
#include "orders/orders.h"
#include "store/numtext.h"

namespace app {

namespace {

// How long the search for a better plan runs, seconds.
constexpr double kSearchSeconds = 10;

// `v` to the nearest multiple of 1 / `per`, as shown.
std::string Fixed(double v, double per) { return store::FloatToStr(std::round(v * per) / per); }

// Only Cancelled is caught here; another exception leaves the function before the report and
// reaches the Run call that started the command.
void NestOrder(TForm1& w) {
    Form1& core = w.core();
    if (!orders::RequireOrder(core.unit)) return;
    const std::string number = docs::OpenOrderNumber(core.db.ClientDataSet1);
    nesting::Options options;
    options.seconds = kSearchSeconds;
    QProgressDialog progress(QString::fromUtf8("Раскрой заказа № %1…").arg(QString::fromStdString(number)),
                             QString::fromUtf8("Прервать"), 0, 1000, &w);
    // setValue handles events while this function is still running, so the modality is what keeps
    // clicks out of the window until the search ends.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    bool stopped = false;
    std::string phase;
    nesting::OrderNest nest;
    try {
        // The lines are computed on a calculator of their own: the part on
        // screen and the open order stay as they are.
        nest = nesting::NestOrder(
            core.db, core.DataDir(), store::StrToInt(number), options,
            orders::BindDisplays,
            core.unit.pictureDir,
            [&](const std::string& what, double fraction) {
                // The label is rebuilt only when the phase name changes, not on each progress
                // call.
                if (what != phase) {
                    phase = what;
                    progress.setLabelText(QString::fromStdString(what + "…"));
                }
                // setValue of a modal dialog processes the pending events,
                // the press of "Прервать" among them.
                progress.setValue(static_cast<int>(fraction * 1000));
                // Once set, the flag stays set: resetting the dialog clears wasCanceled, and a
                // press already seen must not be lost by that.
                stopped = stopped || progress.wasCanceled();
                return !stopped;
            });
    } catch (const nesting::Cancelled&) {
        stopped = true;
    }
    // Hides the progress dialog before either message box opens.
    progress.reset();
    // Covers both ways of stopping: the search threw Cancelled, or it returned a plan although the
    // button had been pressed.
    if (stopped) {
        core.prompt.Message("Раскрой заказа № " + number + " прерван: планы раскроя не записаны.");
        return;
    }
    const std::string folder = nesting::NestingFolder(core.DataDir());
    nesting::WriteSheets(nest, store::StrToInt(number), options, folder);
    std::string text = "Раскрой заказа № " + number + " на листы " + store::FloatToStr(options.sheetWidth) + " × " +
                       store::FloatToStr(options.sheetLength) + " мм (зазор " + store::FloatToStr(options.gap) +
                       " мм, поле " + store::FloatToStr(options.margin) + " мм):";
    for (const nesting::GaugeResult& g : nest.gauges) {
        // Piece and sheet areas are in mm², hence the division by 1e6: one sheet of 1250 × 2500 is
        // 3125000 mm², shown as 3.125. The coefficient area is printed undivided, so it must
        // already be in m². Utilisation is a fraction: 0.8734 becomes 87.34 and is rounded to
        // 87.3.
        text += "\n" + g.thickness + " мм" + (g.material.empty() ? "" : " " + g.material) + ": листов " +
                std::to_string(g.plan.sheets.size()) + ", деталей " + std::to_string(g.plan.pieces) +
                ", использование " + Fixed(g.plan.utilisation * 100, 10) + " % (детали " +
                Fixed(g.plan.pieceArea / 1e6, 1000) + " м², листы " + Fixed(g.plan.sheetArea / 1e6, 1000) +
                " м²; по коэффициенту " + Fixed(g.coefficientArea, 1000) + " м²)";
    }
    std::size_t files = 0;
    for (const nesting::GaugeResult& g : nest.gauges) files += g.files.size();
    text += "\nЗаписано планов раскроя: " + std::to_string(files) + " в " + folder;
    for (const auto& [line, why] : nest.skipped) text += "\nПропущена " + line + ": " + why;
    core.prompt.Message(text);
}

} // namespace

void AddNestingCommand(TForm1& w, QMenu* menu) {
    QAction* nest = menu->addAction(QString::fromUtf8("Раскрой заказа…"));
    nest->setObjectName("NNestOrder");
    // The window is the connection's context object, so the connection ends with it and the
    // captured reference is not used afterwards.
    QObject::connect(nest, &QAction::triggered, &w, [&w] { w.Run([&w] { NestOrder(w); }); });
}

} // namespace app
