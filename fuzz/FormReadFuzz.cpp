// libFuzzer target: a whole form read from any bytes, with Qt on its offscreen platform. The form
// either comes up and shows, or the read raises the layer's located Exception.
#include "FormReader.h"
#include "FuzzChecks.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPrintDialog.h"
#include "TSavePictureDialog.h"
#include "Unit1Names.h"
#include "qt/TestHooks.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Has the members and handlers TForm1 publishes, bound by the program's own list of names, so
// that the program's form file is a valid input; the handlers do nothing.
class FuzzForm : public TForm {
public:
    explicit FuzzForm(std::string_view text) : TForm(nullptr) {
        ReadForm(*this, fuzzcheck::kFormFileName, text, Unit1Names(*this));
    }

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TSavePictureDialog* SavePictureDialog1 = nullptr;
    TPrintDialog* PrintDialog1 = nullptr;
    void FormCreate(TObject* /*Sender*/) {}
    void Edit1Change(TObject* /*Sender*/) {}
    void MaskEdit1Change(TObject* /*Sender*/) {}
    void FormPaint(TObject* /*Sender*/) {}
    void BitBtn1Click(TObject* /*Sender*/) {}
    void FormMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                       int /*X*/, int /*Y*/) {}
    void FormKeyDown(TObject* /*Sender*/, Word& /*Key*/, TShiftState /*Shift*/) {}
};

[[noreturn]] void Fail(const std::string& failure) {
    std::fprintf(stderr, "ReadForm: %s\n", failure.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Before the application exists: the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    StartHarness("harness");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    try {
        FuzzForm form(text);
        form.Show();
        QCoreApplication::processEvents();
    } catch (const Exception& error) {
        if (std::string failure = fuzzcheck::detail::MessageFailure(error.Message(), lines);
            !failure.empty()) {
            Fail(failure);
        }
    } catch (const std::exception& error) {
        Fail(std::string("threw something other than Exception: ") + error.what());
    } catch (...) {
        Fail("threw something that is not even a std::exception");
    }
    return 0;
}
