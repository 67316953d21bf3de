#include "app/documents_wiring.h"

#include "app/form1.h"
#include "documents/commands.h"

namespace app {

void WireDocuments(Form1& f) {
    calc::Unit1& u = f.unit;
    docs::Session session;
    session.open = docs::OpenWithDesktop;
    f.hooks.N33Click = [&u, session] { docs::N33Click(u, session); };
    f.hooks.N34Click = [&u, session] { docs::N34Click(u, session); };
    f.hooks.N35Click = [&u, session] { docs::N35Click(u, session); };
    f.hooks.Naryad = [&u, session] { docs::Naryad(u, session); };
    f.hooks.Zarplata = [&u, session] { docs::Zarplata(u, session); };
    f.hooks.xl1Click = [&u] { docs::xl1Click(u); };
}

} // namespace app
