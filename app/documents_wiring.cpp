/*
 * Fills the document hooks of Form1 with closures that call the document commands on the form's
 * own data.
 */
#include "app/documents_wiring.h"

#include "app/form1.h"
#include "documents/commands.h"

namespace app {

void WireDocuments(Form1& f) {
    const docs::Desk desk{f.db, f.prompt, f.form.DatePicker1};
    docs::Session session;
    session.open = docs::OpenWithDesktop;
    // session.open has to be set before this point, because each closure takes its own copy of
    // desk and session.
    f.hooks.N33Click = [desk, session] { docs::N33Click(desk, session); };
    f.hooks.N34Click = [desk, session] { docs::N34Click(desk, session); };
    f.hooks.N35Click = [desk, session] { docs::N35Click(desk, session); };
    f.hooks.Naryad = [desk, session] { docs::Naryad(desk, session); };
    f.hooks.Zarplata = [desk, session] { docs::Zarplata(desk, session); };
    ui::Button& payroll = f.form.BtnPayroll;
    f.hooks.xl1Click = [&payroll] { docs::xl1Click(payroll); };
}

} // namespace app
