// The desktop's dialog for choosing where a picture is saved: the platform's own where there is
// one (through the desktop portal), else Qt's.
#pragma once

#include "String.h"
#include "TComponent.h"

class PropertyReader;

class TSavePictureDialog : public TComponent {
public:
    [[nodiscard]] const String& Title() const { return title_; }
    void SetTitle(const String& title) { title_ = title; }
    // "Description|*.ext|Description|*.ext", as the original platform writes filters.
    [[nodiscard]] const String& Filter() const { return filter_; }
    void SetFilter(const String& filter) { filter_ = filter; }
    // The chosen filter, from 1.
    [[nodiscard]] int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    // Added when a name has no extension and the chosen filter names none.
    [[nodiscard]] const String& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const String& extension) { defaultExt_ = extension; }
    [[nodiscard]] const String& FileName() const { return fileName_; }
    void SetFileName(const String& name) { fileName_ = name; }

    // Shows the dialog over the main form; true when a name was chosen, now in FileName. A name
    // typed without an extension takes the chosen filter's. With the ofOverwritePrompt option,
    // choosing a file that exists asks first.
    bool Execute();

    bool ReadProperty(const PropertyReader& property) override;

private:
    String title_;
    String filter_;
    String defaultExt_;
    String fileName_;
    int filterIndex_ = 1;
    bool overwritePrompt_ = false;
};
