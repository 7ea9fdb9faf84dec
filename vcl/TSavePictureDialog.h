// The desktop's dialog for choosing where a picture is saved: the platform's own where there is
// one (through the desktop portal), else Qt's.
#pragma once

#include "String.h"
#include "TComponent.h"

class PropertyReader;

// Its title, filter, filter index, default extension, file name and options come from the form
// file.
class TSavePictureDialog : public TComponent {
public:
    [[nodiscard]] const String& FileName() const { return fileName_; }

    // Shows the dialog over the main form; true when a name was chosen, now in FileName. It
    // opens in the folder of the last name chosen; the first time, in the user's pictures folder,
    // or the home folder where there is none. It offers a name not yet taken there, made from
    // FileName with the chosen filter's extension ("drawing.png", "drawing-2.png"), so that
    // accepting it writes a new file. A name typed without an extension takes the chosen filter's.
    // With the ofOverwritePrompt option, choosing a file that exists asks first.
    bool Execute();

    bool ReadProperty(const PropertyReader& property) override;

private:
    String title_;
    // "Description|*.ext|Description|*.ext", as the original platform writes filters.
    String filter_;
    // Added when a name has no extension and the chosen filter names none.
    String defaultExt_;
    // As designed, then the last name chosen, with its folder.
    String fileName_;
    // The chosen filter, from 1.
    int filterIndex_ = 1;
    bool overwritePrompt_ = false;
};
