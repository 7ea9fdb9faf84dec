// The names the form file may refer to: the form's controls and handlers.
#include "Unit1.h"
#include "Unit1Names.h"

Published TForm1::PublishedNames() {
    return Unit1Names(*this);
}
