// The desktop's dialog for choosing a printer, or a PDF file to print to, and how to print.
#pragma once

#include "TComponent.h"

class TPrintDialog : public TComponent {
public:
    // Shows the dialog over the main form and sets Printer() up as chosen; true when the user
    // chose to print. With no printer set up, it offers to print to a PDF file not yet taken,
    // in the folder saved to last or the user's pictures folder, so that Enter alone prints.
    bool Execute();
};
