#pragma once
// Binds the document commands to the window core's hooks.
namespace app {

class Form1;

// "Ком.предложение", "Счет", "Отпуск товара" (N33Click, N34Click, N35Click),
// the payroll view's buttons "Н/з" (Naryad) and "З/п" (Zarplata), and
// "Сохранить в  xl" (xl1Click). Documents open with the desktop's default
// handler; templates come from templates/ of the data folder, else from
// beside the program.
void WireDocuments(Form1& form);

} // namespace app
