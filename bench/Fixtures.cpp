// Building each shared form once, as the benchmark that first needs it asks for it.
#include "Fixtures.h"

#include "Scene.h"
#include "qt/FormWindow.h"
#include "qt/TestHooks.h"

#include <array>
#include <memory>

namespace {

std::array<std::unique_ptr<TForm1>, static_cast<std::size_t>(Fixture::Count)> forms;

std::unique_ptr<TForm1> Build(Fixture fixture) {
    auto form = MakeForm();
    switch (fixture) {
    case Fixture::Repaint:
    case Fixture::PressN100k:
    case Fixture::NaiveN100k:
    case Fixture::Resize100k:
    case Fixture::Undo100k:
        PlaceMixedFigures(*form, kRepaintFigures, kSeed);
        ShowAndSettle(*form);
        break;
    case Fixture::PressN1m:
    case Fixture::Resize1m:
        PlaceMixedFigures(*form, kManyFigures, kSeed);
        ShowAndSettle(*form);
        break;
    case Fixture::PressN0:
    case Fixture::Canvas:
        // Shown, since the drawing area takes the client size only once its window is shown.
        ShowAndSettle(*form);
        break;
    case Fixture::Count:
        break;
    }
    return form;
}

} // namespace

TForm1& FixtureForm(Fixture fixture) {
    auto& slot = forms.at(static_cast<std::size_t>(fixture));
    if (!slot) {
        slot = Build(fixture);
    }
    return *slot;
}

void ReleaseFixtures() {
    for (auto& form : forms) {
        form.reset();
    }
}

void RepaintWhole(TForm1& form) {
    form.Invalidate();
    WindowOf(form).repaint();
}
