#pragma once
// The main window without its widgets: the tables, the control models, the
// sketch surface and the calculator, the start-up sequence and the menu
// commands that switch the views. The Qt window (TForm1) mirrors the models
// and calls these methods; tests drive them directly.
#include <functional>
#include <string>
#include <vector>

#include "core/core.h"
#include "ui/ui.h"
#include "orders/order_state.h"
#include "store/catalogue.h"

namespace app {

// The window's core (db, form, canvas, unit) is the calculator's core on a
// catalogue of its own, loaded in the window's way.
class Form1 : private calc::CatalogueHolder, public calc::Core {
public:
    explicit Form1(ui::Prompter& prompt);

    ui::Prompter& prompt;
    orders::OrderState order; // the open order's total and what adding keeps between clicks

    // ---- folders ---------------------------------------------------------------
    // The folder of the table files.
    void SetDataDir(const std::string& dir);
    const std::string& DataDir() const { return db.DataDir(); }
    // Folders searched for pictures, in order (file names matched without case).
    std::vector<std::string> pictureDirs;
    // The path of an existing picture file, or "" when no folder holds it.
    std::string PicturePath(const std::string& name) const;

    // ---- handlers of the subsystems ------------------------------------------------
    // Each hook is named after the handler it stands for; the constructor fills
    // those whose subsystem exists, the others do nothing while empty. For a menu command that also switches the view, the hook is the
    // command's data work (loading, saving, filtering); it runs first, and the
    // view changes only when it did not raise.
    struct Hooks {
        // toolbar
        std::function<void()> AddClik, AddTr, AddIzd, DelTr, DelClik, IzdDel;
        std::function<void()> AddWork, delWork, Zarplata, Naryad, EdtFam;
        std::function<void()> AddWorker, DelWorker, Spisok;
        // form buttons
        std::function<void()> materialClick, profilClick, sostavClick, DetalClick;
        std::function<void()> Button6Click;
        // menu commands without a view part
        std::function<void()> N8Click, N10Click, N13Click, N42Click, xl1Click;
        std::function<void()> N33Click, N34Click, N35Click;
        // data work of the view commands
        std::function<void()> N11Click, N12Click, N15Click, N17Click;
        std::function<void()> N21Click, N22Click, N37Click, N39Click;
        std::function<void()> N18Click, N19Click, N41Click, N43Click;
        std::function<void()> N45Click, StringGrid1Click;
        // grids
        std::function<void()> DBGrid1CellClick, DBGrid2CellClick, DBGrid3CellClick;
        std::function<void()> DBGrid10DblClick, DBGrid15CellClick, DBGrid16TitleClick;
        std::function<void()> StringGrid2Click;
    };
    Hooks hooks;

    // Called at step 1 of FormCreate: the window builds its widgets here.
    std::function<void()> onBuildControls;

    // ---- start-up and painting ----------------------------------------------------
    // The start-up sequence: builds the controls, binds the handlers, loads the
    // thirteen tables, writes the grid headers and the order header, installs
    // the start state of the calculator and the product filters.
    void FormCreate();
    // Runs DrawProduct; does nothing while none is installed.
    void FormPaint();

    // ---- menu commands ----------------------------------------------------------------
    void N8Click();   // Файл / Открыть заказ / Новый
    void ClClick();   // Существующий: shows the orders grid
    void N10Click();  // Все заказы
    void N31Click();  // Скрыть: hides the orders grid
    void N5Click();   // Правка / Добаить: clicks BtnAdd
    void N6Click();   // Правка / Удалить: clicks BtnDel
    void N11Click();  // материал / добавить: materials view
    void N13Click();  // материал / сохранить
    void N12Click();  // материал / скрыть
    void N15Click();  // изделие / добавить: products view
    void N16Click();  // изделие / сохранить: clicks BtnAddProduct, Detal, sostav
    void N17Click();  // изделие / скрыть
    void N21Click();  // Список Рабочих / Редактировать
    void N23Click();  // Список Рабочих / Сохранить: clicks BtnAddWorker
    void N22Click();  // Список Рабочих / Сохранить и закрыть
    void N37Click();  // Список ИТР / Редактировать
    void N38Click();  // Список ИТР / Сохранить: clicks BtnAddWorker
    void N39Click();  // Список ИТР / Сохранить и закрыть
    void N18Click();  // Зарплата / Начислить: payroll view
    void N26Click();  // Зарплата / Сохранить: clicks BtnAddWork
    void N19Click();  // Зарплата / Сохранить и закрыть
    void xl1Click();  // Зарплата / Сохранить в  xl
    void N41Click();  // Трудоемкость / Редактировать
    void N42Click();  // Трудоемкость / Сохранить
    void N43Click();  // Трудоемкость / Закрыть
    void N45Click();  // Итого материалов / показать
    void N46Click();  // Итого материалов / скрыть
    void N33Click();  // Действие / Ком.предложение
    void N34Click();  // Действие / Счет
    void N35Click();  // Действие / Отпуск товара

    // ---- grid events ----------------------------------------------------------------
    void DBGrid1CellClick();
    void DBGrid2CellClick();
    void DBGrid2TitleClick();  // hides the orders grid
    void DBGrid3CellClick();
    void DBGrid10DblClick();
    void DBGrid15CellClick();
    void DBGrid16TitleClick();
    void StringGrid1Click();   // shows the materials summary over the labour summary
    void StringGrid2Click();

private:
    // Fills the hooks with the handlers of orders, composition and labour.
    void WireSubsystems();
    void BuildControls();
    void BindButtons();
    void ShowOrderHeader();
};

// "Заказ № " + the order number + " \"" + the firm + "\"" of the current row of
// the orders table.
std::string OrderHeaderText(store::Table& orders);

} // namespace app
