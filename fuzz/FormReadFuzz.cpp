// libFuzzer target: a whole form read from any bytes, with Qt on its offscreen platform. The form
// either comes up and shows, or the read raises the layer's located Exception.
#include "FormReader.h"
#include "FuzzChecks.h"
#include "TApplication.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Publishes what TForm1 publishes, so that the program's own form file is a valid input.
class FuzzForm : public TForm {
public:
    explicit FuzzForm(std::string_view text) : TForm(nullptr) {
        ReadForm(*this, fuzzcheck::kFormFileName, text, Names());
    }

private:
    Published Names() {
        const TNotifyEvent notify = [](TObject*) {};
        const TMouseEvent mouse = [](TObject*, TMouseButton, TShiftState, int, int) {};
        Published names("TForm1");
        names.Field("Label1", label1_)
            .Field("Label2", label2_)
            .Field("Edit1", edit1_)
            .Field("Edit2", edit2_)
            .Field("BitBtn1", button_)
            .Handler("FormCreate", notify)
            .Handler("Edit1Change", notify)
            .Handler("MaskEdit1Change", notify)
            .Handler("FormPaint", notify)
            .Handler("BitBtn1Click", notify)
            .Handler("FormMouseDown", mouse);
        return names;
    }

    TLabel* label1_ = nullptr;
    TLabel* label2_ = nullptr;
    TEdit* edit1_ = nullptr;
    TEdit* edit2_ = nullptr;
    TBitBtn* button_ = nullptr;
};

[[noreturn]] void Fail(const std::string& failure) {
    std::fprintf(stderr, "ReadForm: %s\n", failure.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Before the application exists: the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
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
