#include "paper/paper_window.h"

#include "app/of_decrypt.h"

using namespace runtime;

PaperWindow::PaperWindow(const String &className, long al_minutes, const std::array<Option, 4> &options)
    : Window(className), il_mm(al_minutes), options_(options)
{
}

String &PaperWindow::optionFlag(int ai_option)
{
    String *flags[] = {&is_flag1, &is_flag2, &is_flag3, &is_flag4};
    return *flags[ai_option - 1];
}

PaperWindow::Question PaperWindow::questionAt(const DataStore &dw, long ai_row)
{
    Question q;
    q.tx = dw.GetItemString(ai_row, "tx");
    q.txt = of_decrypt(dw.GetItemString(ai_row, "txt"));
    q.choice1 = of_decrypt(dw.GetItemString(ai_row, "choice1"));
    q.choice2 = of_decrypt(dw.GetItemString(ai_row, "choice2"));
    if (q.tx == "1" || q.tx == "0") {
        q.choice3 = of_decrypt(dw.GetItemString(ai_row, "choice3"));
        q.choice4 = of_decrypt(dw.GetItemString(ai_row, "choice4"));
    }
    q.zdanswer = dw.GetItemString(ai_row, "zdanswer");
    q.pic = dw.GetItemString(ai_row, "pic");
    q.picflag = dw.GetItemString(ai_row, "picflag");
    return q;
}

void PaperWindow::readQuestion(const DataStore &dw, long ai_row)
{
    Question q = questionAt(dw, ai_row);
    is_tx = std::move(q.tx);
    is_txt = std::move(q.txt);
    is_choice1 = std::move(q.choice1);
    is_choice2 = std::move(q.choice2);
    // A true/false question has no C and D: is_choice3 and is_choice4 keep
    // what they held.
    if (is_tx == "1" || is_tx == "0") {
        is_choice3 = std::move(q.choice3);
        is_choice4 = std::move(q.choice4);
    }
    is_zdanswer = std::move(q.zdanswer);
    is_pic = std::move(q.pic);
    is_picflag = std::move(q.picflag);
}

namespace {

// Whether a question's picture flag lets it show a picture, and the name of
// its picture.
bool mayShowPicture(const String &as_picflag) { return as_picflag == "0" || as_picflag == "1"; }
String pictureName(const String &as_pic) { return "images\\" + as_pic; }

} // namespace

bool PaperWindow::showPicture(Picture &p_pic)
{
    p_pic.SetVisible(false);
    if (!mayShowPicture(is_picflag))
        return false;
    p_pic.SetPictureName("");
    if (Trim(is_pic) != "") {
        p_pic.SetVisible(true);
        p_pic.SetPictureName(pictureName(is_pic));
    }
    return true;
}

void PaperWindow::preparePicture(Picture &p_pic, const Question &question)
{
    if (mayShowPicture(question.picflag) && Trim(question.pic) != "")
        p_pic.PreparePicture(pictureName(question.pic));
}

bool PaperWindow::countDown()
{
    il_ss = il_ss - 1;
    if (il_ss == 0) {
        il_ss = 60;
        il_mm = il_mm - 1;
        if (il_mm < 0)
            return false;
    }
    return true;
}
