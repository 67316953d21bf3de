#include "app/conventions.h"

#include <clocale>

#include <QApplication>
#include <QLocale>

#include "app/tform1.h"

namespace app {

void ApplyConventions() {
    // The store's number texts never look at the C locale; it is kept at "C"
    // (Qt sets it from the environment) so that nothing else does either.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own formatting: Russian conventions, decimal comma, "dd.MM.yyyy".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QApplication::setFont(WindowFont());
}

} // namespace app
